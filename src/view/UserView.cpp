/*
 * Turns service replies into compact JSON strings for QML and tells QML when they change. A
 * property setter first checks which thread it is on; from a foreign one it queues a copy of the
 * call and returns, and the queued call then stores the value and emits. The game and carousel
 * calls go straight to the two list models instead. The page spinner is counted under a lock on
 * the calling thread, and the count travels to the view's thread with a sequence number, where a
 * timer clears it if it is left raised.
 */
#include "view/UserView.h"

#include "view/vanstore/CarouselModel.h"
#include "view/vanstore/HomeGameItemModel.h"
#include "view/vanstore/SimpleMarkup.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>

#include <algorithm>

Q_LOGGING_CATEGORY(lcUserView, "View.User")

namespace Core::View {

namespace {

// Indent -1 puts everything on one line. The replace handler turns invalid UTF-8 into the
// replacement character, where the default handler would throw out of a setter.
QString compact(const nlohmann::json& json)
{
    return QString::fromStdString(json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Tests only that the key exists: a "data" of null or of another type still passes, so callers
// check the type before looking inside.
bool hasData(const nlohmann::json& json)
{
    return json.is_object() && json.contains("data");
}

} // namespace

UserView::UserView(QObject* parent)
    : QObject(parent),
      _games(new Vanstore::HomeGameItemModel(this)),
      _carousel(new Vanstore::CarouselModel(this))
{
    emit carouselModelChanged(_carousel);
    emit homeGamesModelChanged(_games);
    connect(_games, &Vanstore::HomeGameItemModel::needMore, this, &UserView::needMoreGames);
    _spinnerTimer.setSingleShot(true);
    connect(&_spinnerTimer, &QTimer::timeout, this, &UserView::_onSpinnerTimeout);
    // The signal carries the start to the view's thread, since a QTimer may be started only from
    // its own. The time-out is read at each start, so a new value counts from the next start on.
    connect(this, &UserView::startSpinnerTimeoutTimer, this, [this] { _spinnerTimer.start(_spinnerTimeoutMs.load()); });
}

template <typename Fn>
bool UserView::_postedElsewhere(Fn&& fn)
{
    // False tells the caller to carry on with the work itself; after true it must return at once,
    // because the same setter will run again on the view's thread.
    if (QThread::currentThread() == thread())
        return false;
    // Queued calls from one thread run in the order they were posted, and those still waiting when
    // the view is destroyed are dropped.
    QMetaObject::invokeMethod(this, std::forward<Fn>(fn), Qt::QueuedConnection);
    return true;
}

QAbstractItemModel* UserView::homeGamesModel() const
{
    return _games;
}

QAbstractItemModel* UserView::carouselModel() const
{
    return _carousel;
}

void UserView::setJsonCurrentGame(const QString& value)
{
    // The lambda captures the value by copy, as the caller's reference may be gone by the time the
    // queued call runs.
    if (_postedElsewhere([this, value] { setJsonCurrentGame(value); }))
        return;
    _jsonCurrentGame = value;
    emit jsonCurrentGameChanged(value);
}

void UserView::setSessionID(const QString& value)
{
    if (_postedElsewhere([this, value] { setSessionID(value); }))
        return;
    _sessionID = value;
    emit sessionIDChanged(value);
}

void UserView::setSessionHost(const QString& value)
{
    if (_postedElsewhere([this, value] { setSessionHost(value); }))
        return;
    _sessionHost = value;
    emit sessionHostChanged(value);
}

void UserView::setResendError(const QString& value)
{
    if (_postedElsewhere([this, value] { setResendError(value); }))
        return;
    _resendError = value;
    emit resendErrorChanged(value);
}

void UserView::setRemainingTime(const QString& value)
{
    if (_postedElsewhere([this, value] { setRemainingTime(value); }))
        return;
    _remainingTime = value;
    emit remainingTimeChanged(value);
}

void UserView::setRepeatTimeout(int value)
{
    if (_postedElsewhere([this, value] { setRepeatTimeout(value); }))
        return;
    _repeatTimeout = value;
    emit repeatTimeoutChanged(value);
}

void UserView::setRemainingNotified(bool value)
{
    if (_postedElsewhere([this, value] { setRemainingNotified(value); }))
        return;
    _remainingNotified = value;
    emit remainingNotifiedChanged(value);
}

void UserView::setGetTheGameLink(const QString& value)
{
    if (_postedElsewhere([this, value] { setGetTheGameLink(value); }))
        return;
    _getTheGameLink = value;
    emit getTheGameLinkChanged(value);
}

void UserView::setFrom(const nlohmann::json& json)
{
    if (_postedElsewhere([this, json] { setFrom(json); }))
        return;
    // A reply without "data" leaves the previous user and e-mail in place.
    if (!hasData(json)) {
        qCWarning(lcUserView) << "Failed to set up user from json, cant find data field";
        return;
    }
    const nlohmann::json& data = json["data"];
    // Anything but an object counts as having no e-mail: {"data": []} empties the e-mail and
    // publishes "[]" as jsonUser.
    const auto email = data.is_object() ? data.find("email") : data.end();
    {
        // The block frees the lock before the signal goes out, so a slot that calls email() does
        // not block on this non-recursive mutex.
        std::lock_guard<std::mutex> guard(_emailLock);
        _email = email != data.end() && email->is_string()
                     ? QString::fromStdString(email->get_ref<const std::string&>())
                     : QString();
    }
    _jsonUser = compact(data);
    emit jsonUserChanged(_jsonUser);
}

QString UserView::email() const
{
    std::lock_guard<std::mutex> guard(_emailLock);
    return _email;
}

void UserView::setSessions(const nlohmann::json& json)
{
    if (_postedElsewhere([this, json] { setSessions(json); }))
        return;
    if (!hasData(json)) {
        qCWarning(lcUserView) << "Failed to set sessions from json, cant find data field";
        return;
    }
    _jsonSessions = compact(json["data"]);
    emit jsonSessionsChanged(_jsonSessions);
}

void UserView::setSubscriptions(const nlohmann::json& json)
{
    if (_postedElsewhere([this, json] { setSubscriptions(json); }))
        return;
    if (!hasData(json)) {
        qCWarning(lcUserView) << "Failed to set subscriptions from json, cant find data field";
        return;
    }
    _jsonSubscriptions = compact(json["data"]);
    emit jsonSubscriptionsChanged(_jsonSubscriptions);
}

// Not posted like the property setters: the model gets the JSON on the caller's thread, as it does
// in the other game list calls below.
void UserView::setGamesFrom(const nlohmann::json& json)
{
    _games->setFrom(json);
}

void UserView::appendGamesFrom(const nlohmann::json& json)
{
    _games->appendFrom(json);
}

bool UserView::updateGame(const nlohmann::json& json)
{
    return _games->updateGame(json);
}

void UserView::addGame(const nlohmann::json& json)
{
    _games->addGame(json);
}

bool UserView::removeGameFromList(int id)
{
    return _games->remove(id);
}

void UserView::clearGames()
{
    _games->clear();
}

bool UserView::hasGames() const
{
    return _games->rowCount() > 0;
}

void UserView::setCurrentGame(const nlohmann::json& json)
{
    if (_postedElsewhere([this, json] { setCurrentGame(json); }))
        return;
    // Works on a copy because the description is rewritten below. Anything but an object becomes
    // an empty one, which publishes "{}" and clears the link.
    nlohmann::json game = json.is_object() ? json : nlohmann::json::object();
    // Cleared first, so a game without a usable store does not keep the link of the game before
    // it. This runs at once, as the thread check has already passed.
    setGetTheGameLink(QString());
    // A missing or non-integer id leaves the cached one as it was; platform and launch limit below
    // follow the same rule.
    const auto id = game.find("id");
    if (id != game.end() && id->is_number_integer())
        _currentGameId.store(id->get<int>());
    const auto description = game.find("description");
    if (description != game.end() && description->is_string()) {
        // Line ends become breaks before the markup pass, so "a\r\nb" turns into "a<br/>b". A
        // carriage return on its own disappears without a break.
        std::string text = description->get<std::string>();
        std::string shown;
        shown.reserve(text.size());
        for (const char c : text) {
            if (c == '\r')
                continue;
            if (c == '\n')
                shown += "<br/>";
            else
                shown += c;
        }
        // The service's text reaches styled text: simple markup only, the rest shows as typed.
        *description = Vanstore::simpleMarkup(shown);
    }
    // Only the first entry counts: [3, 5] stores 3.
    const auto platform = game.find("platform");
    if (platform != game.end() && platform->is_array() && !platform->empty() && platform->front().is_number_integer())
        _currentGamePlatform.store(platform->front().get<int>());
    const auto launchLimit = game.find("launchLimit");
    if (launchLimit != game.end() && launchLimit->is_boolean())
        _currentGameLaunchLimit.store(launchLimit->get<bool>());
    // The first store not skipped wins: {"fanatical": 1, "other": 2} gives the link "2", and [7,
    // 8] gives "7".
    const auto stores = game.find("stores");
    if (stores != game.end() && (stores->is_object() || stores->is_array())) {
        // An object's members come in ascending key order, an array's with their index as key.
        for (auto it = stores->begin(); it != stores->end(); ++it) {
            // The object test has to come first, since key() throws on an array's iterator.
            if (stores->is_object() && it.key() == "fanatical")
                continue;
            // The whole value is serialised, so a store given as a plain string keeps its JSON
            // quotes in the link.
            setGetTheGameLink(compact(it.value()));
            break;
        }
    }
    _jsonCurrentGame = compact(game);
    emit jsonCurrentGameChanged(_jsonCurrentGame);
    // Passes the rewritten copy, not the reply, so the card gets the same description that was
    // just published.
    _games->updateGame(game);
}

void UserView::setCarousel(const nlohmann::json& json)
{
    _carousel->updateFrom(json);
}

// Published whole, with no "data" wrapper expected; search results are handled the same way.
void UserView::setCollections(const nlohmann::json& json)
{
    if (_postedElsewhere([this, json] { setCollections(json); }))
        return;
    _jsonCollections = compact(json);
    emit jsonCollectionsChanged(_jsonCollections);
}

void UserView::resetCollections()
{
    if (_postedElsewhere([this] { resetCollections(); }))
        return;
    _jsonCollections.clear();
    emit jsonCollectionsChanged(_jsonCollections);
}

// Serialises on the calling thread, so only the finished text has to be posted. The genres
// overload does likewise.
void UserView::setPlatformsFrom(const nlohmann::json& json)
{
    setPlatformsFrom(compact(json));
}

void UserView::setPlatformsFrom(const QString& text)
{
    if (_postedElsewhere([this, text] { setPlatformsFrom(text); }))
        return;
    _jsonPlatforms = text;
    emit jsonPlatformsChanged(text);
}

void UserView::setGenresFrom(const nlohmann::json& json)
{
    setGenresFrom(compact(json));
}

void UserView::setGenresFrom(const QString& text)
{
    if (_postedElsewhere([this, text] { setGenresFrom(text); }))
        return;
    _jsonGenres = text;
    emit jsonGenresChanged(text);
}

void UserView::setSearchStatus(SearchStatus status)
{
    if (_postedElsewhere([this, status] { setSearchStatus(status); }))
        return;
    _searchStatus = status;
    emit searchStatusChanged(status);
}

void UserView::setSearchResults(const nlohmann::json& json)
{
    if (_postedElsewhere([this, json] { setSearchResults(json); }))
        return;
    _searchResults = compact(json);
    emit searchResultsChanged(_searchResults);
}

// Each call counts as a change, even a release at 0. Two raises and one release leave 1; one more
// release gives 0, and a further one stays there.
void UserView::enablePageSpinner(bool enable)
{
    int next = 0;
    quint64 change = 0;
    {
        // Count and sequence number move together under the lock, so a higher number always
        // belongs to a later count.
        std::lock_guard<std::mutex> guard(_spinnerLock);
        next = enable ? _spinnerCount.load() + 1 : std::max(_spinnerCount.load() - 1, 0);
        _spinnerCount.store(next);
        change = ++_spinnerChanges;
    }
    qCDebug(lcUserView) << "Page spinner:" << next;
    _setPageSpinnerVisible(next, change);
    // Sent for releases as well as raises, and starting a running timer restarts it, so the
    // time-out is measured from the last change.
    emit startSpinnerTimeoutTimer();
}

// Changes made on several threads may arrive here out of order: an older one is dropped.
void UserView::_setPageSpinnerVisible(int value, quint64 change)
{
    if (_postedElsewhere([this, value, change] { _setPageSpinnerVisible(value, change); }))
        return;
    // If change 5 (count 1) and change 6 (count 0) arrive in reverse, 6 is shown and 5 is then
    // dropped; without this the spinner would stay up with nothing requesting it.
    if (change <= _spinnerChangeShown)
        return;
    _spinnerChangeShown = change;
    _pageSpinnerVisible = value;
    emit pageSpinnerVisibleChanged(value);
}

void UserView::_onSpinnerTimeout()
{
    _spinnerTimer.stop();
    // Every request was released in time, so there is nothing to clear or report.
    if (_spinnerCount.load() == 0)
        return;
    qCWarning(lcUserView) << "Spinner timeout!";
    quint64 change = 0;
    {
        std::lock_guard<std::mutex> guard(_spinnerLock);
        _spinnerCount.exchange(0);
        // The reset takes a number of its own, so changes numbered before it that are still queued
        // cannot bring the old count back.
        change = ++_spinnerChanges;
    }
    _setPageSpinnerVisible(0, change);
}

} // namespace Core::View
