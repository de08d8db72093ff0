/*
 * Keeps the paged game cards behind one recursive mutex and tells the views about each change to
 * the rows. setFrom replaces the list with a page and appendFrom adds a further one; both also
 * take over the paging counters, which canFetchMore compares. fetchMore marks a fetch as running
 * and emits needMore; the reply clears the mark. Calls from other threads reach the model's thread
 * as queued calls or signals, so the private slots look a row up again instead of relying on a row
 * found earlier.
 */
#include "view/vanstore/HomeGameItemModel.h"

#include "view/vanstore/JsonFields.h"

#include <QThread>

#include <algorithm>

namespace Core::View::Vanstore {

namespace {

// Callers check this before reading reply["meta"], because operator[] on a const json must not be
// given an absent key.
bool hasMeta(const nlohmann::json& reply)
{
    return reply.is_object() && reply.contains("meta");
}

// The paging record's numbers are the service's: each is kept to a range in which the
// model's sums of them cannot overflow.
constexpr int cMaxCount = 1 << 28;

int pagingNumber(const nlohmann::json& meta, const char* key)
{
    return std::clamp(jsonInt(meta, key, 0), -cMaxCount, cMaxCount);
}

// Two clamped numbers add up to at most 1 << 29 in size, which an int holds, so the sum is formed
// first and clamped afterwards.
int sumOf(int a, int b)
{
    return std::clamp(a + b, -cMaxCount, cMaxCount);
}

// The rows a page says it holds.
int pageRows(const nlohmann::json& meta)
{
    // Both ends count: "from" 21 and "to" 40 give 40 - 21 + 1 = 20 rows.
    return sumOf(pagingNumber(meta, "to") - pagingNumber(meta, "from"), 1);
}

// The result refers into reply, or to a shared empty array when "data" is missing or not an array,
// so reply must outlive it.
const nlohmann::json& games(const nlohmann::json& reply)
{
    static const nlohmann::json cNone = nlohmann::json::array();
    const auto it = reply.find("data");
    return it != reply.end() && it->is_array() ? *it : cNone;
}

} // namespace

HomeGameItemModel::HomeGameItemModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // A queued needAddGame has to copy its json argument, which Qt can do only for a registered
    // type.
    qRegisterMetaType<nlohmann::json>();
    // These automatic connections run the slot at once when the signal is emitted on the model's
    // thread and queue it to that thread otherwise.
    connect(this, &HomeGameItemModel::needClear, this, &HomeGameItemModel::_onClear);
    connect(this, &HomeGameItemModel::needAddGame, this, &HomeGameItemModel::_onAddGame);
    connect(this, &HomeGameItemModel::needRemoveGame, this, &HomeGameItemModel::_onRemoveGame);
}

bool HomeGameItemModel::_onOwnThread() const
{
    return QThread::currentThread() == thread();
}

int HomeGameItemModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a row has no children.
    if (parent.isValid())
        return 0;
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return static_cast<int>(_rows.size());
}

QVariant HomeGameItemModel::data(const QModelIndex& index, int role) const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    // The mutex is recursive, so a view that reads from inside a model notification on the same
    // thread gets past the lock; the flag is what gives it an empty value then.
    if (_resetting.load() || !index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(_rows.size()))
        return {};
    const HomeGameItem& item = _rows[static_cast<size_t>(index.row())];
    switch (role) {
    case IconRole:
        return item.icon;
    case InstalledRole:
        return item.installed;
    case MaintenanceRole:
        return item.maintenance;
    case MonetizationRole:
        return item.monetization;
    case NameRole:
        return item.name;
    case PublisherRole:
        return item.publisher;
    case DescriptionUrlRole:
        return item.descriptionUrl;
    case IdRole:
        return item.id;
    case PlatformRole:
        // Only the first platform id is exposed: [3, 5] gives 3, an empty list gives -1.
        // hasPlatform looks at the whole list.
        return item.platform.isEmpty() ? -1 : item.platform.first();
    case UnderEulaRole:
        return item.underEula;
    case LaunchLimitRole:
        return item.launchLimit;
    case StorePromoRole:
        return item.storePromo;
    case UnavailableRole:
        return item.unavailable;
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeGameItemModel::roleNames() const
{
    return {
        {IconRole, "icon"},
        {InstalledRole, "installed"},
        {MaintenanceRole, "maintenance"},
        {MonetizationRole, "monetization"},
        {NameRole, "name"},
        {PublisherRole, "publisher"},
        {DescriptionUrlRole, "descriptionUrl"},
        {IdRole, "id"},
        {PlatformRole, "platform"},
        {UnderEulaRole, "underEula"},
        {LaunchLimitRole, "launchLimit"},
        {StorePromoRole, "storePromo"},
        {UnavailableRole, "unavailable"},
    };
}

bool HomeGameItemModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid())
        return false;
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    // The service's counters decide here, not the size of _rows. With 20 loaded of 50 more can be
    // fetched, but not while a request is still running.
    return !_fetching && _loaded < _total;
}

void HomeGameItemModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    int page = 0;
    {
        // The lock ends with this block, so the slots of needMore run without it. _fetching is set
        // before the signal, so a reply handled inside the emit can clear it again.
        std::lock_guard<std::recursive_mutex> guard(_mutex);
        page = _currentPage;
        _fetching = true;
    }
    qCDebug(lcVanstoreModels) << "Requested fetching more from" << page;
    emit needMore(page);
}

void HomeGameItemModel::setFrom(const nlohmann::json& reply)
{
    if (!hasMeta(reply)) {
        qCWarning(lcVanstoreModels) << "HomeGameItemModel: not contains [meta]";
        return;
    }
    // The queued lambda owns a copy of the reply and calls setFrom again on the model's thread,
    // where the work below is done.
    if (!_onOwnThread()) {
        QMetaObject::invokeMethod(
            this, [this, reply] { setFrom(reply); }, Qt::QueuedConnection);
        return;
    }
    const nlohmann::json& meta = reply["meta"];
    // The guard's destructor ends the reset after the counters below are set, so views that ask
    // canFetchMore during endResetModel get the new values.
    ModelResetGuard<HomeGameItemModel> guard(this, _resetting, nullptr);
    _rows.clear();
    for (const nlohmann::json& game : games(reply))
        _rows.emplace_back(game);
    _loaded = pageRows(meta);
    _total = pagingNumber(meta, "total");
    _currentPage = jsonInt(meta, "current_page", 0);
    _fetching = false;
}

void HomeGameItemModel::appendFrom(const nlohmann::json& reply)
{
    if (!hasMeta(reply))
        return;
    if (!_onOwnThread()) {
        QMetaObject::invokeMethod(
            this, [this, reply] { appendFrom(reply); }, Qt::QueuedConnection);
        return;
    }
    const nlohmann::json& meta = reply["meta"];
    const nlohmann::json& page = games(reply);
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    // New rows go at the end: with 20 rows held and a page of 20, rows 20 to 39 are announced. An
    // empty page announces nothing, as its last row would lie before its first, but the counters
    // are still updated.
    const int first = static_cast<int>(_rows.size());
    // Only the rows really appended are announced, whatever the paging record says.
    if (!page.empty())
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(page.size()) - 1);
    for (const nlohmann::json& game : page)
        _rows.emplace_back(game);
    // The counters change before endInsertRows, because views may ask canFetchMore as soon as they
    // hear of the new rows.
    _loaded = sumOf(_loaded, pageRows(meta));
    _total = pagingNumber(meta, "total");
    _currentPage = jsonInt(meta, "current_page", 0);
    _fetching = false;
    if (!page.empty())
        endInsertRows();
}

// The caller must hold _mutex, and the row stays valid only while it is held. The search is linear
// and the first match wins; -1 means no such id.
int HomeGameItemModel::_rowOf(int id) const
{
    for (size_t row = 0; row < _rows.size(); ++row) {
        if (_rows[row].id == id)
            return static_cast<int>(row);
    }
    return -1;
}

// True means that the id was in the list at the time of the call. From another thread the change
// itself follows later, and _updateRow does nothing if the row has gone by then.
bool HomeGameItemModel::updateGame(const nlohmann::json& game)
{
    if (!game.is_object() || !game.contains("id"))
        return false;
    const int id = jsonInt(game, "id", 0);
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    if (_rowOf(id) < 0)
        return false;
    if (_onOwnThread())
        _updateRow(id, game);
    else
        QMetaObject::invokeMethod(
            this, [this, id, game] { _updateRow(id, game); }, Qt::QueuedConnection);
    return true;
}

void HomeGameItemModel::_updateRow(int id, const nlohmann::json& game)
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    const int row = _rowOf(id);
    if (row < 0)
        return;
    // The whole card is replaced, not merged: a member missing from game falls back to its
    // default, so the caller has to pass a complete record.
    _rows[static_cast<size_t>(row)] = HomeGameItem(game);
    const QModelIndex changed = index(row);
    // Without a list of roles, the signal tells views that every role of the row may have changed.
    emit dataChanged(changed, changed);
}

void HomeGameItemModel::addGame(const nlohmann::json& game)
{
    if (!game.is_object() || !game.contains("id")) {
        qCWarning(lcVanstoreModels) << "HomeGameItemModel: not contains [id]";
        return;
    }
    emit needAddGame(game);
}

// Puts the game in front as row 0, which moves the other rows down by one.
void HomeGameItemModel::_onAddGame(const nlohmann::json& game)
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    _resetting.exchange(true);
    beginInsertRows(QModelIndex(), 0, 0);
    _rows.insert(_rows.begin(), HomeGameItem(game));
    _resetting.exchange(false);
    _fetching = false;
    // Both counters grow together, so 20 loaded of 50 becomes 21 of 51 and the number still to
    // fetch stays 30.
    _total = sumOf(_total, 1);
    _loaded = sumOf(_loaded, 1);
    endInsertRows();
}

bool HomeGameItemModel::remove(int id)
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    if (_rowOf(id) < 0)
        return false;
    // On the model's own thread the slot runs inside this emit and takes the mutex a second time,
    // which needs the recursive kind.
    emit needRemoveGame(id);
    return true;
}

void HomeGameItemModel::_onRemoveGame(int id)
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    // The row is looked up again because a queued removal may arrive after the list has changed.
    const int row = _rowOf(id);
    if (row < 0)
        return;
    _resetting.exchange(true);
    beginRemoveRows(QModelIndex(), row, row);
    _rows.erase(_rows.begin() + row);
    _resetting.exchange(false);
    // The counters shrink together, for the same reason that _onAddGame raises both.
    _total = sumOf(_total, -1);
    _loaded = sumOf(_loaded, -1);
    endRemoveRows();
}

void HomeGameItemModel::clear()
{
    emit needClear();
}

void HomeGameItemModel::_onClear()
{
    ModelResetGuard<HomeGameItemModel> guard(this, _resetting, "HomeGameItemModel");
    _rows.clear();
}

// The row must exist: at() throws std::out_of_range otherwise, also for a negative row, which
// turns into a huge size_t. The same holds for the three getters below.
bool HomeGameItemModel::hasPlatform(int row, int platformId) const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _rows.at(static_cast<size_t>(row)).hasPlatform(platformId);
}

bool HomeGameItemModel::hasGenre(int row, int genreId) const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _rows.at(static_cast<size_t>(row)).hasGenre(genreId);
}

bool HomeGameItemModel::isFree(int row) const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _rows.at(static_cast<size_t>(row)).monetization == QLatin1String("free");
}

bool HomeGameItemModel::isInstalled(int row) const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _rows.at(static_cast<size_t>(row)).installed;
}

int HomeGameItemModel::currentPage() const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _currentPage;
}

int HomeGameItemModel::total() const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _total;
}

int HomeGameItemModel::loaded() const
{
    std::lock_guard<std::recursive_mutex> guard(_mutex);
    return _loaded;
}

} // namespace Core::View::Vanstore
