/*
 * Collects named pings into a flat list kept sorted by ping. addPing only emits a signal; its
 * queued connection brings the values to _addPing on the thread the model lives in, where the rows
 * change. That thread therefore needs a running event loop, and a new row is not yet there when
 * addPing returns.
 */
#include "view/PingsModel.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPings, "View.Pings")

namespace Core::View {

PingsModel::PingsModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Queued although sender and receiver are the same object: a direct connection would run
    // _addPing on the caller's thread and change rows while a view reads them.
    connect(this, &PingsModel::needAddPing, this, &PingsModel::_addPing, Qt::QueuedConnection);
}

int PingsModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant PingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(_rows.size()))
        return {};
    const PingItem& row = _rows[static_cast<size_t>(index.row())];
    switch (role) {
    case NameRole:
        return row.name;
    case PingRole:
        return row.ping;
    case ValueRole:
        return row.value;
    default:
        return {};
    }
}

QHash<int, QByteArray> PingsModel::roleNames() const
{
    // QML delegates use these names, so renaming one breaks the delegates that read it.
    return {{NameRole, "name"}, {PingRole, "ping"}, {ValueRole, "value"}};
}

void PingsModel::addPing(const QString& name, unsigned ping, float value)
{
    emit needAddPing(name, ping, value);
}

// A place measured twice keeps its better ping.
void PingsModel::_addPing(const QString& name, unsigned ping, float value)
{
    // Sorting can move any row, so the model resets as a whole, even when the new ping is no
    // better and nothing changes.
    beginResetModel();
    const auto same = std::find_if(_rows.begin(), _rows.end(), [&](const PingItem& row) { return row.name == name; });
    if (same != _rows.end()) {
        // With A at 20 and B at 40, adding B at 10 gives B 10, A 20; adding B at 50 or again at 40
        // leaves both its ping and its value as they were.
        if (ping < same->ping) {
            same->ping = ping;
            same->value = value;
        }
    } else {
        qCDebug(lcPings) << "\tAdding new ping:" << name << ping << value;
        _rows.push_back({name, ping, value});
    }
    std::sort(_rows.begin(), _rows.end(), [](const PingItem& a, const PingItem& b) { return a.ping < b.ping; });
    _count = static_cast<int>(_rows.size());
    emit countChanged(_count);
    endResetModel();
}

void PingsModel::clear()
{
    // Runs directly, not through the queue: an addPing still waiting there is delivered afterwards
    // and adds its row to the emptied list.
    beginResetModel();
    _rows.clear();
    _count = 0;
    emit countChanged(_count);
    endResetModel();
}

} // namespace Core::View
