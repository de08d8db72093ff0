/*
 * Offers QML one object whose properties hold JSON as text, next to two list models for the games
 * and the carousel. Values arrive through setters that end in a change signal, so bindings follow
 * without polling. Most fields are plain and belong to the view's thread; the e-mail has a lock,
 * and the current game's id, platform and launch limit are atomics, so that C++ code can read them
 * from elsewhere. The spinner keeps a requested count, changed at once by the caller, apart from
 * the shown count, which follows on the view's thread.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <mutex>

namespace Core::View {

namespace Vanstore {
// Only declared here, so members that need the full model types, such as the conversion to
// QAbstractItemModel*, are defined in the source file.
class CarouselModel;
class HomeGameItemModel;
} // namespace Vanstore

// What QML sees of the signed-in user and the catalogue ("theUser"). Its properties change
// only on the thread that built it (the GUI thread): a call from elsewhere is posted there
// with a copy of its argument. Every setter emits, changed or not.
class UserView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString jsonUser READ jsonUser NOTIFY jsonUserChanged)
    Q_PROPERTY(QString jsonSessions READ jsonSessions NOTIFY jsonSessionsChanged)
    Q_PROPERTY(QString jsonSubscriptions READ jsonSubscriptions NOTIFY jsonSubscriptionsChanged)
    Q_PROPERTY(QString jsonCurrentGame READ jsonCurrentGame WRITE setJsonCurrentGame NOTIFY jsonCurrentGameChanged)
    Q_PROPERTY(QAbstractItemModel* homeGamesModel READ homeGamesModel NOTIFY homeGamesModelChanged)
    Q_PROPERTY(QString jsonPlatforms READ jsonPlatforms NOTIFY jsonPlatformsChanged)
    Q_PROPERTY(QString jsonGenres READ jsonGenres NOTIFY jsonGenresChanged)
    Q_PROPERTY(QString jsonCollections READ jsonCollections NOTIFY jsonCollectionsChanged)
    Q_PROPERTY(QAbstractItemModel* carouselModel READ carouselModel NOTIFY carouselModelChanged)
    Q_PROPERTY(QString searchResults READ searchResults NOTIFY searchResultsChanged)
    Q_PROPERTY(QString sessionID READ sessionID WRITE setSessionID NOTIFY sessionIDChanged)
    Q_PROPERTY(QString sessionHost READ sessionHost WRITE setSessionHost NOTIFY sessionHostChanged)
    Q_PROPERTY(QString resendError READ resendError WRITE setResendError NOTIFY resendErrorChanged)
    Q_PROPERTY(QString remainingTime READ remainingTime WRITE setRemainingTime NOTIFY remainingTimeChanged)
    Q_PROPERTY(int searchStatus READ searchStatus NOTIFY searchStatusChanged)
    Q_PROPERTY(int repeatTimeout READ repeatTimeout WRITE setRepeatTimeout NOTIFY repeatTimeoutChanged)
    Q_PROPERTY(int pageSpinnerVisible READ pageSpinnerVisible NOTIFY pageSpinnerVisibleChanged)
    Q_PROPERTY(bool remainingNotified READ remainingNotified WRITE setRemainingNotified NOTIFY remainingNotifiedChanged)
    Q_PROPERTY(QString getTheGameLink READ getTheGameLink WRITE setGetTheGameLink NOTIFY getTheGameLinkChanged)
public:
    // QML receives these through an int property and the enum is not registered with the
    // meta-object system, so scripts depend on the numbers and they must stay as they are.
    enum SearchStatus { NoSearch = 0, Searching = 1, ResultsReady = 2 };

    // The constructing thread becomes the view's thread, unless the object is moved later.
    explicit UserView(QObject* parent = nullptr);

    // This and the other plain getters take no lock, so they are meant for the view's thread,
    // where the fields are written.
    QString jsonUser() const { return _jsonUser; }
    QString jsonSessions() const { return _jsonSessions; }
    QString jsonSubscriptions() const { return _jsonSubscriptions; }
    QString jsonCurrentGame() const { return _jsonCurrentGame; }
    QAbstractItemModel* homeGamesModel() const;
    QString jsonPlatforms() const { return _jsonPlatforms; }
    QString jsonGenres() const { return _jsonGenres; }
    QString jsonCollections() const { return _jsonCollections; }
    QAbstractItemModel* carouselModel() const;
    QString searchResults() const { return _searchResults; }
    QString sessionID() const { return _sessionID; }
    QString sessionHost() const { return _sessionHost; }
    QString resendError() const { return _resendError; }
    QString remainingTime() const { return _remainingTime; }
    int searchStatus() const { return _searchStatus; }
    int repeatTimeout() const { return _repeatTimeout; }
    int pageSpinnerVisible() const { return _pageSpinnerVisible; }
    bool remainingNotified() const { return _remainingNotified; }
    QString getTheGameLink() const { return _getTheGameLink; }

    // Replaces the text only; the cached id, platform and launch limit change through
    // setCurrentGame().
    void setJsonCurrentGame(const QString& value);
    void setSessionID(const QString& value);
    void setSessionHost(const QString& value);
    void setResendError(const QString& value);
    void setRemainingTime(const QString& value);
    void setRepeatTimeout(int value);
    void setRemainingNotified(bool value);
    void setGetTheGameLink(const QString& value);

    // The account-info reply; the e-mail is cached from its "data".
    void setFrom(const nlohmann::json& json);
    // Returns a copy taken under a lock, so it can be called from any thread; it is empty if the
    // last accepted reply had no e-mail string.
    QString email() const;
    void setSessions(const nlohmann::json& json);
    void setSubscriptions(const nlohmann::json& json);

    void setGamesFrom(const nlohmann::json& json);
    void appendGamesFrom(const nlohmann::json& json);
    // The answer comes straight from the games model, and so does that of removeGameFromList().
    bool updateGame(const nlohmann::json& json);
    void addGame(const nlohmann::json& json);
    bool removeGameFromList(int id);
    void clearGames();
    bool hasGames() const;
    // The view keeps ownership; the pointer is good for as long as the view lives.
    Vanstore::HomeGameItemModel* games() const { return _games; }
    Vanstore::CarouselModel* carousel() const { return _carousel; }

    // The "data" of a game-details reply: published with its text made displayable and its
    // store link picked, and the listed card brought to the same state.
    void setCurrentGame(const nlohmann::json& json);
    // Stays 0 until a game with an integer id has been set.
    int currentGamePK() const { return _currentGameId.load(); }
    int currentGamePlatform() const { return _currentGamePlatform.load(); }
    bool currentGameLaunchLimit() const { return _currentGameLaunchLimit.load(); }

    void setCarousel(const nlohmann::json& json);
    void setCollections(const nlohmann::json& json);
    // Publishes an empty string, where setCollections() with an empty array would publish "[]".
    void resetCollections();
    void setPlatformsFrom(const nlohmann::json& json);
    void setPlatformsFrom(const QString& text);
    void setGenresFrom(const nlohmann::json& json);
    void setGenresFrom(const QString& text);
    void setSearchStatus(SearchStatus status);
    void setSearchResults(const nlohmann::json& json);

    // Raised and lowered from any thread; never below 0. A count left over is cleared when
    // no change came for the spinner time-out (15 s).
    void enablePageSpinner(bool enable);
    // The requested count, which can be ahead of pageSpinnerVisible while a change from another
    // thread is still queued.
    int pageSpinner() const { return _spinnerCount.load(); }
    // Does not touch a timer already running; the new length applies when the next spinner change
    // starts it again.
    void setSpinnerTimeout(int ms) { _spinnerTimeoutMs.store(ms); }

signals:
    void jsonUserChanged(const QString& value);
    void jsonSessionsChanged(const QString& value);
    void jsonSubscriptionsChanged(const QString& value);
    void jsonCurrentGameChanged(const QString& value);
    void homeGamesModelChanged(QAbstractItemModel* value);
    void jsonPlatformsChanged(const QString& value);
    void jsonGenresChanged(const QString& value);
    void jsonCollectionsChanged(const QString& value);
    void carouselModelChanged(QAbstractItemModel* value);
    void searchResultsChanged(const QString& value);
    void sessionIDChanged(const QString& value);
    void sessionHostChanged(const QString& value);
    void resendErrorChanged(const QString& value);
    void remainingTimeChanged(const QString& value);
    void searchStatusChanged(int value);
    void repeatTimeoutChanged(int value);
    void pageSpinnerVisibleChanged(int value);
    void remainingNotifiedChanged(bool value);
    void getTheGameLinkChanged(const QString& value);

    // Passed on unchanged from the games model's needMore signal.
    void needMoreGames(int curr_page);
    // Connected to the view itself: emitting it from another thread queues the timer start on the
    // view's own thread.
    void startSpinnerTimeoutTimer();

private:
    // Posts fn to the view's thread and answers true when called from another one.
    template <typename Fn>
    bool _postedElsewhere(Fn&& fn);
    // The change number orders the calls: one that is not newer than the last shown is ignored.
    void _setPageSpinnerVisible(int value, quint64 change);
    void _onSpinnerTimeout();

    QString _jsonUser;
    QString _jsonSessions;
    QString _jsonSubscriptions;
    QString _jsonCurrentGame;
    QString _jsonPlatforms;
    QString _jsonGenres;
    QString _jsonCollections;
    QString _searchResults;
    QString _sessionID;
    QString _sessionHost;
    QString _resendError;
    QString _remainingTime;
    // Held as int to match the property type; setSearchStatus() is what limits it to the enum's
    // values.
    int _searchStatus = NoSearch;
    int _repeatTimeout = 0;
    int _pageSpinnerVisible = 0;
    // Starts true, so the notice counts as already given until someone sets it to false.
    bool _remainingNotified = true;
    QString _getTheGameLink;

    mutable std::mutex _emailLock;
    QString _email;
    // Guards the count and its sequence number as a pair; the shown values are left out, as they
    // change on the view's thread only.
    std::mutex _spinnerLock;
    // Atomic as well as guarded, so that pageSpinner() can read it without the lock while writers
    // still hold it.
    std::atomic<int> _spinnerCount{0};
    // Goes up by one with each spinner change, time-outs included, and is never reset.
    quint64 _spinnerChanges = 0;
    // Starts at 0 and the first change is numbered 1, so the first one is always shown.
    quint64 _spinnerChangeShown = 0;
    std::atomic<int> _spinnerTimeoutMs{15000};
    QTimer _spinnerTimer;
    Vanstore::HomeGameItemModel* _games;
    Vanstore::CarouselModel* _carousel;
    std::atomic<int> _currentGameId{0};
    std::atomic<int> _currentGamePlatform{0};
    std::atomic<bool> _currentGameLaunchLimit{false};
};

} // namespace Core::View
