/*
 * Gathers the state of one signed-in session in two places: a UserView that QML can read, and
 * plain strings and id tables that stay on the C++ side. Many setters here are one-line forwards
 * to the view, which does its own parsing and change signals. The stream address, session ids,
 * query string, refresh token and session host are kept in this class itself, as are the platform
 * names and icons.
 */
#pragma once

#include "view/UserView.h"

#include <nlohmann/json.hpp>

#include <QMap>
#include <QString>

#include <mutex>
#include <string>

namespace Core {

// The signed-in user's session state, with its QML view embedded. Controllers write it from
// the GUI thread and from pool tasks: the strings and tables are behind one lock and read as
// copies, and the view carries its own changes to the GUI thread.
class User
{
public:
    // The session id that marks that no game session is open.
    static const std::string cFakeSessionID;

    // Builds the embedded view too, so the thread that constructs the User becomes the one on
    // which the view's properties change.
    User() = default;
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // The view is a member, so the pointer is valid exactly as long as this User and must not be
    // deleted by the caller.
    View::UserView* view() { return &_view; }

    void setUserInfo(const nlohmann::json& json) { _view.setFrom(json); }
    // Reads the copy the view keeps under its own lock, not under _lock.
    QString userEmail() const { return _view.email(); }
    void setCloudSessions(const nlohmann::json& json) { _view.setSessions(json); }
    void setSubscriptions(const nlohmann::json& json) { _view.setSubscriptions(json); }

    void setGames(const nlohmann::json& json);
    void appendGames(const nlohmann::json& json);
    void setCurrentGame(const nlohmann::json& json) { _view.setCurrentGame(json); }
    bool updateGame(const nlohmann::json& json) { return _view.updateGame(json); }
    void addGame(const nlohmann::json& json) { _view.addGame(json); }
    bool removeGameFromList(int id) { return _view.removeGameFromList(id); }
    bool hasGames() const { return _view.hasGames(); }
    void clearGames() { _view.clearGames(); }
    void setCarousel(const nlohmann::json& json);
    void setCollections(const nlohmann::json& json);
    void setSearchStatus(View::UserView::SearchStatus status) { _view.setSearchStatus(status); }
    void setSearchResults(const nlohmann::json& json);
    // The text form is published as given, while the JSON form is first serialised to one line;
    // both end in the same view property.
    void setPlatforms(const QString& text) { _view.setPlatformsFrom(text); }
    void setPlatforms(const nlohmann::json& json) { _view.setPlatformsFrom(json); }
    void setGenres(const QString& text) { _view.setGenresFrom(text); }
    void setGenres(const nlohmann::json& json) { _view.setGenresFrom(json); }
    void setPlatformIcons(const QMap<int, QString>& icons);
    void setPlatformsNames(const QMap<int, QString>& names);
    QString platformIcon(int id) const;
    QString platformName(int id) const;
    // An atomic read, callable from any thread. After setCurrentGame() from a pool task it may
    // still give the previous game until the posted call has run.
    int currentGamePK() const { return _view.currentGamePK(); }
    int currentGamePlatform() const { return _view.currentGamePlatform(); }
    bool currentGameLaunchLimit() const { return _view.currentGameLaunchLimit(); }

    // The page spinner's request count: any thread; never below 0.
    void enablePageSpinner(bool enable) { _view.enablePageSpinner(enable); }
    int pageSpinner() const { return _view.pageSpinner(); }

    void setStreamInfo(const std::string& address, const std::string& sessionId);
    std::string streamAddress() const;
    std::string streamSessionID() const;
    std::string lastStreamSessionID() const;
    void resetSessionID();
    void setQueryString(const std::string& queryString);
    std::string queryString() const;
    void setRefreshToken(const std::string& token);
    std::string refreshToken() const;
    void setSessionHost(const std::string& host);
    std::string sessionHost() const;
    void setRemainigTime(const QString& time) { _view.setRemainingTime(time); }
    void setRemainigNotified(bool notified) { _view.setRemainingNotified(notified); }
    void setRepeatTimeout(int seconds) { _view.setRepeatTimeout(seconds); }
    void setResendError(const QString& error) { _view.setResendError(error); }

private:
    View::UserView _view;
    // Mutable so that the const getters can lock it too.
    mutable std::mutex _lock;
    std::string _streamAddress;
    // Starts at the marker, so a new User counts as having no game session open.
    std::string _streamSessionID = cFakeSessionID;
    std::string _lastStreamSessionID;
    std::string _queryString;
    std::string _refreshToken;
    std::string _sessionHost;
    QMap<int, QString> _platformIcons;
    QMap<int, QString> _platformNames;
};

} // namespace Core
