#pragma once

#include "view/CLItem.h"
#include "view/vanstore/ModelResetGuard.h"

#include <QAbstractListModel>

#include <atomic>
#include <mutex>
#include <vector>

namespace VtrlUI {

// The changelog lines of the changelog dialog. Filled from any thread; the shown lines are
// swapped in on the model's own thread in one reset.
class CLModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { TextRole = Qt::UserRole + 1, IsTitleRole };

    explicit CLModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const std::vector<CLItem>& lines);

signals:
    void needUpdateData();

private:
    friend class Core::View::Vanstore::ModelResetGuard<CLModel>;

    void _swap();

    std::vector<CLItem> _shown;
    std::vector<CLItem> _pending;
    std::mutex _mutex;
    std::atomic<bool> _resetting{false};
};

} // namespace VtrlUI
