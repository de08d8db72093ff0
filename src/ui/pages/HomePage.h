#pragma once

#include "ui/Page.h"
#include "ui/pages/GameFilters.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>

Q_DECLARE_LOGGING_CATEGORY(lcHomePage)

namespace VtrlUI {

namespace Pages {

// The home page's object ("cppPage" of home.qml): the list tabs, the filters with their
// saved form, the paged game list and the catalogue actions of the cards. Its properties
// change on the GUI thread only. The refresh of a show, the list loads and the library
// changes run on serial pools of the page's own, so a new one queues behind the running one
// instead of holding up the GUI thread; a list load that a newer first page overtook is
// skipped.
class HomePage : public Page
{
    Q_OBJECT
    Q_PROPERTY(int gameListMode READ gameListMode NOTIFY gameListModeChanged)
    Q_PROPERTY(bool showFree READ showFree NOTIFY showFreeChanged)
    Q_PROPERTY(bool showController READ showController NOTIFY showControllerChanged)
    Q_PROPERTY(int activePlatform READ activePlatform NOTIFY activePlatformChanged)
    Q_PROPERTY(int activeGenre READ activeGenre NOTIFY activeGenreChanged)
    Q_PROPERTY(int activeSorting READ activeSorting NOTIFY activeSortingChanged)
public:
    HomePage(PageManager* manager, const PageData& data);
    // Waits for the page's tasks.
    ~HomePage() override;

    int gameListMode() const { return _gameListMode; }
    bool showFree() const { return _filters.free; }
    bool showController() const { return _filters.controller; }
    int activePlatform() const { return _filters.platform; }
    int activeGenre() const { return _filters.genre; }
    int activeSorting() const { return _filters.sorting; }
    int collectionId() const { return _collectionId; }

    // The saved filters of the selected list, then its first page. GUI thread.
    void restoreFilters();
    // Blocks until every task started so far has ended: for tests and the end.
    void waitForTasks();

    Q_INVOKABLE void gamesListTypeClicked(int index, int id);
    Q_INVOKABLE void freeClicked();
    Q_INVOKABLE void controllerClicked();
    Q_INVOKABLE void platformFilterClicked(int id);
    Q_INVOKABLE void genreFilterClicked(int id);
    Q_INVOKABLE void sortingClicked(int index);
    Q_INVOKABLE void gameClicked(uint pk);
    Q_INVOKABLE void carouselClicked(int id);
    Q_INVOKABLE void searchClicked(int id);
    Q_INVOKABLE void playClicked(int id, int platformId, bool launchLimit);
    Q_INVOKABLE bool addGameClicked(int pk);
    Q_INVOKABLE bool removeGameClicked(int pk);
    Q_INVOKABLE void searchChanged(const QString& text);
    Q_INVOKABLE void searchCanceled();
    Q_INVOKABLE void speedTestClicked();
    Q_INVOKABLE void userInfoClicked();
    Q_INVOKABLE void checkUpdates(bool isAutoCheck);
    Q_INVOKABLE void powerOff();
    // Banner and card links: only http and https addresses reach the browser.
    Q_INVOKABLE bool openLink(const QString& link) const;

    // The order key of a sort index on a list.
    static QString sortKey(int sorting, bool myGames);

    // The tray's first three entries show the page on that list tab.
    void onSysTrayAction(Controllers::SysTrayAction action) override;

signals:
    void gameListModeChanged(int value);
    void showFreeChanged(bool value);
    void showControllerChanged(bool value);
    void activePlatformChanged(int value);
    void activeGenreChanged(int value);
    void activeSortingChanged(int value);
    // The game start flow takes it from here.
    void startRequested(int id, int platformId, bool launchLimit);
    // A list load ended; ok tells whether the store answered.
    void gamesFetched(int page, bool ok);

protected:
    // The page hook before it is shown.
    void beforeShowImpl() override;

private:
    void _setFilters(const GameFilters& filters);
    void _filterChanged();
    void _fetchGames(int page);
    void _fetchCarouselAndPG();
    void _selectNavigationMode();
    int _collectionIdAt(int index) const;
    void _showNoConnectionIfOffline();
    void _showWarning(int textId, int height);

    int _gameListMode = 0;
    GameFilters _filters;
    int _collectionId = -1;
    bool _firstShowDone = false;
    bool _returnedFromGame = false;
    QDateTime _lastUpdateCheck = QDateTime::currentDateTimeUtc();
    // A list load runs only while no newer first page was asked for.
    std::atomic<quint64> _fetchSerial{0};
    QThreadPool _showPool;
    QThreadPool _fetchPool;
    QThreadPool _actionPool;
};

} // namespace Pages
} // namespace VtrlUI
