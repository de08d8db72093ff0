#pragma once

#include "view/PingItem.h"

#include <QAbstractListModel>

#include <vector>

namespace Core::View {

// The gateway pings of the connection test: one row per place, lowest ping first. Pings may
// be added from any thread; the rows change on the model's own.
class PingsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { NameRole = Qt::UserRole + 1, PingRole, ValueRole };

    explicit PingsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return _count; }

    void addPing(const QString& name, unsigned ping, float value);
    // GUI thread.
    void clear();

signals:
    void countChanged(int count);
    void needAddPing(const QString& name, unsigned ping, float value);

private:
    void _addPing(const QString& name, unsigned ping, float value);

    std::vector<PingItem> _rows;
    int _count = 0;
};

} // namespace Core::View
