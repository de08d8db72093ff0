#pragma once

#include "view/vanstore/CarouselItem.h"
#include "view/vanstore/ModelResetGuard.h"

#include <nlohmann/json.hpp>

#include <QAbstractListModel>

#include <atomic>
#include <mutex>
#include <vector>

namespace Core::View::Vanstore {

// The banners of the home page. Filled from any thread; the rows change on the model's own.
class CarouselModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        SubtitleColorRole,
        BackgroundImageRole,
        BackgroundColorRole,
        LogoRole,
        MobileImageRole,
        ButtonTextRole,
        ExternalRole,
        UrlRole,
        AppIdRole,
    };

    explicit CarouselModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Any thread: an array replaces every banner; anything else is refused.
    void updateFrom(const nlohmann::json& json);
    void clear();

signals:
    void needUpdateData();
    void needClear();

private:
    friend class ModelResetGuard<CarouselModel>;

    void _onUpdateData();
    void _onClear();

    std::vector<CarouselItem> _items;
    std::atomic<bool> _resetting{false};
    std::mutex _mutex;
    nlohmann::json _pending;
};

} // namespace Core::View::Vanstore
