/*
 * Keeps the user's session data and hands catalogue data to the view. Games, carousel, collections
 * and search results go straight to _view without the lock. Stream, token, query and platform data
 * sit in fields guarded by _lock, and their getters return copies, so a caller holds no reference
 * into guarded state.
 */
#include "view/User.h"

namespace Core {

const std::string User::cFakeSessionID = "00000000-0000-0000-0000-000000000000";

namespace {

// The setters call this before json["data"], because reading a missing key of a const json object
// is undefined in nlohmann::json. A key whose value is null passes, so the view has to cope with
// that.
bool hasData(const nlohmann::json& json)
{
    return json.is_object() && json.contains("data");
}

} // namespace

void User::setGames(const nlohmann::json& json)
{
    // A reply without data leaves the games as they are. The view gets the whole reply here, while
    // the carousel, collections and search setters pass only the data part.
    if (hasData(json))
        _view.setGamesFrom(json);
}

void User::appendGames(const nlohmann::json& json)
{
    if (hasData(json))
        _view.appendGamesFrom(json);
}

void User::setCarousel(const nlohmann::json& json)
{
    if (hasData(json))
        _view.setCarousel(json["data"]);
}

void User::setCollections(const nlohmann::json& json)
{
    if (hasData(json))
        _view.setCollections(json["data"]);
    else
        _view.resetCollections();
}

void User::setSearchResults(const nlohmann::json& json)
{
    if (hasData(json))
        _view.setSearchResults(json["data"]);
}

void User::setPlatformIcons(const QMap<int, QString>& icons)
{
    std::lock_guard<std::mutex> guard(_lock);
    _platformIcons = icons;
}

void User::setPlatformsNames(const QMap<int, QString>& names)
{
    std::lock_guard<std::mutex> guard(_lock);
    _platformNames = names;
}

QString User::platformIcon(int id) const
{
    std::lock_guard<std::mutex> guard(_lock);
    // An unknown id gives a null QString, and the map is not changed.
    return _platformIcons.value(id);
}

QString User::platformName(int id) const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _platformNames.value(id);
}

void User::setStreamInfo(const std::string& address, const std::string& sessionId)
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        _streamAddress = address;
        _streamSessionID = sessionId;
        _lastStreamSessionID = sessionId;
    }
    // Called after the lock is released: std::mutex is not recursive, so a listener that called
    // streamSessionID() from here would otherwise block itself.
    _view.setSessionID(QString::fromStdString(sessionId));
}

std::string User::streamAddress() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _streamAddress;
}

std::string User::streamSessionID() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _streamSessionID;
}

std::string User::lastStreamSessionID() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _lastStreamSessionID;
}

void User::resetSessionID()
{
    std::lock_guard<std::mutex> guard(_lock);
    // lastStreamSessionID() still returns the ID from the latest setStreamInfo, so the ended
    // session can be named afterwards.
    _streamSessionID = cFakeSessionID;
}

void User::setQueryString(const std::string& queryString)
{
    std::lock_guard<std::mutex> guard(_lock);
    _queryString = queryString;
}

std::string User::queryString() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _queryString;
}

void User::setRefreshToken(const std::string& token)
{
    std::lock_guard<std::mutex> guard(_lock);
    _refreshToken = token;
}

std::string User::refreshToken() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _refreshToken;
}

// Read back from pool tasks: kept beside the view's property, which only the GUI thread reads.
void User::setSessionHost(const std::string& host)
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        _sessionHost = host;
    }
    _view.setSessionHost(QString::fromStdString(host));
}

std::string User::sessionHost() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _sessionHost;
}

} // namespace Core
