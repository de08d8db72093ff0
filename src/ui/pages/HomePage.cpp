/*
 * Drives the home page's game list: a tab, filter or sort change updates the page's state, tells
 * QML and loads page 1 from the store. A show refreshes the account, the carousel and the
 * collections on a pool thread and then restores the filters on the GUI thread, except on the way
 * back from a game to a collection. Tasks run on three one-thread pools and hand results back
 * through queued calls. A serial number lets waiting list loads drop out once a newer first page
 * is asked for.
 */
#include "ui/pages/HomePage.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "base/ThreadName.h"
#include "controller/Controller.h"
#include "controllers/QueueController.h"
#include "controllers/UpdateController.h"
#include "controllers/UserController.h"
#include "controllers/VanstoreController.h"
#include "platform/IPlatform.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "view/ChangelogModel.h"
#include "view/INavigationController.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"
#include "view/User.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

Q_LOGGING_CATEGORY(lcHomePage, "UI.HomePage")

namespace VtrlUI::Pages {

namespace {

// The service's order keys by sort index; index 0 is the list's own default.
const char* const cSorting[] = {"", "new", "az", "za"};
// The time that has to pass before another show starts an automatic update check.
constexpr int cUpdateCheckSeconds = 3600;

QString text(int id)
{
    return TextsManager::_gTexts ? TextsManager::_gTexts->get(id) : QString();
}

} // namespace

HomePage::HomePage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(Home, QStringLiteral("Home Page"), QStringLiteral("home.qml"), true))
{
    // One thread per pool keeps tasks of one kind in order, while a refresh, a list load and a
    // library change can still overlap.
    for (QThreadPool* pool : {&_showPool, &_fetchPool, &_actionPool})
        pool->setMaxThreadCount(1);
    // Play on a card runs the page's own start flow, with the notice.
    connect(this, &HomePage::startRequested, this,
            [this](int id, int platformId, bool launchLimit) { startStreaming(id, platformId, launchLimit, false); });
}

HomePage::~HomePage()
{
    // The tasks reach the page through a captured pointer, so they have to end while it is still
    // whole.
    waitForTasks();
}

void HomePage::waitForTasks()
{
    // Calls that the tasks queued for the GUI thread are not covered: they may still be pending
    // when this returns.
    for (QThreadPool* pool : {&_showPool, &_fetchPool, &_actionPool})
        pool->waitForDone();
}

QString HomePage::sortKey(int sorting, bool myGames)
{
    // An index without a key of its own falls back to the list's default: index 2 gives "az" on
    // either list, index 9 gives "started" on My Games and "popularity" on a collection.
    if (sorting <= 0 || sorting >= int(std::size(cSorting)))
        return QLatin1String(myGames ? "started" : "popularity");
    return QLatin1String(cSorting[sorting]);
}

void HomePage::beforeShowImpl()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // _lastUpdateCheck starts at the time of construction, so the first show checks nothing unless
    // the page is already more than an hour old.
    if (_lastUpdateCheck.secsTo(now) > cUpdateCheckSeconds) {
        checkUpdates(true);
        _lastUpdateCheck = now;
    }
    Core::User* user = controller()->theUser();
    user->resetSessionID();
    // Connected once, on the first show: a further connection at each show would load the same
    // next page several times.
    if (!_firstShowDone) {
        _firstShowDone = true;
        connect(user->view(), &Core::View::UserView::needMoreGames, this, [this](int page) { _fetchGames(page + 1); });
    }
    // Done before the early return below, so the mode is set on the way back from a game too.
    _selectNavigationMode();
    // Back from a game, a collection keeps the list it has. My Games is loaded again, as the game
    // page can add and remove games.
    if (_collectionId != -1 && _returnedFromGame) {
        _returnedFromGame = false;
        return;
    }
    _returnedFromGame = false;
    // Queued behind a refresh still running; the filters come back on the GUI thread.
    _showPool.start([this, user] {
        setCurrentThreadName("vtrl-home-show");
        user->enablePageSpinner(true);
        // The account (id, e-mail) after any sign-in: the queue socket and the tour need it.
        controller()->userCtrl()->updateInfo();
        // The call is queued to the thread the queue controller lives in, not made from this pool
        // thread.
        Controllers::QueueController* queue = controller()->queueCtrl();
        QMetaObject::invokeMethod(
            queue, [queue] { queue->startQueueWS(true); }, Qt::QueuedConnection);
        _fetchCarouselAndPG();
        controller()->updatePlatformUserEmail(user->userEmail());
        // Comes before the lookup of the collection id below, which searches the view's
        // collections by the tab's index.
        controller()->vanstoreCtrl()->updateCollections();
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Reads the tab when this step runs, so a tab change made during the refresh is
                // respected.
                _collectionId = _collectionIdAt(_gameListMode);
                restoreFilters();
            },
            Qt::QueuedConnection);
        user->enablePageSpinner(false);
    });
}

void HomePage::onSysTrayAction(Controllers::SysTrayAction action)
{
    // Actions from MyGames to Install double as tab indexes; the others are not for this page.
    if (action < Controllers::MyGames || action > Controllers::Install)
        return;
    pageManager()->showPage(PageID::Home);
    if (action == _gameListMode)
        return;
    // If showing the page started a refresh, its queued last step runs after this method and so
    // finds the new tab here.
    _gameListMode = action;
    _collectionId = _collectionIdAt(action);
    emit gameListModeChanged(_gameListMode);
    restoreFilters();
}

// The tab row shows My Games, then the collections in the service's order.
int HomePage::_collectionIdAt(int index) const
{
    if (index <= 0)
        return -1;
    const QJsonArray collections =
        QJsonDocument::fromJson(controller()->theUser()->view()->jsonCollections().toUtf8()).array();
    // Tab 1 is the collection at array position 0. Past the end of the array, as while the
    // collections are still empty, the current id is kept; an entry without a whole-number id
    // gives -1.
    return index - 1 < collections.size() ? collections.at(index - 1).toObject().value(QLatin1String("id")).toInt(-1)
                                          : _collectionId;
}

// The pad drives the page unless a dialog over it waits for the user.
void HomePage::_selectNavigationMode()
{
    Navigation::INavigationController* navigation = controller()->navigationController();
    if (!navigation)
        return;
    const UIModel* model = controller()->uiModel();
    const bool dialogOpen =
        model && ((model->updModel() && model->updModel()->updateVisible()) ||
                  (model->changelogModel() && model->changelogModel()->CL_Visible()) || model->tutorialVisible());
    navigation->selectNavigationWorkMode(dialogOpen ? 0 : 1);
}

// On a pool thread.
void HomePage::_fetchCarouselAndPG()
{
    // Both calls are made before either result is looked at, so a failed carousel does not keep
    // the platforms and genres from loading.
    const bool carousel = controller()->vanstoreCtrl()->updateCarousel();
    const bool lists = controller()->fetchPlatformAndGenre();
    if (!carousel || !lists)
        _showNoConnectionIfOffline();
}

void HomePage::_showNoConnectionIfOffline()
{
    // A failed request is not enough to open the page: the platform has to report that there is no
    // connection as well. This runs on pool threads, hence the queued call.
    Platform::IPlatform* platform = controller()->platform();
    if (platform && !platform->checkInternetConnection())
        QMetaObject::invokeMethod(
            this, [this] { pageManager()->showPage(PageID::NoConnection); }, Qt::QueuedConnection);
}

void HomePage::_setFilters(const GameFilters& filters)
{
    // The whole set is stored before the first signal, so a handler that reads another filter does
    // not get one of the previous list.
    _filters = filters;
    emit showControllerChanged(_filters.controller);
    emit showFreeChanged(_filters.free);
    emit activePlatformChanged(_filters.platform);
    emit activeGenreChanged(_filters.genre);
    emit activeSortingChanged(_filters.sorting);
}

void HomePage::restoreFilters()
{
    // Nothing is saved here, as the filters have just come from the settings.
    _setFilters(GameFilters::load(*controller()->settings(), _collectionId));
    _fetchGames(1);
}

void HomePage::_filterChanged()
{
    _fetchGames(1);
    // Saved under the current collection id, so each list keeps filters of its own.
    _filters.save(*controller()->settings(), _collectionId);
}

void HomePage::_fetchGames(int page)
{
    // Page 1 takes a new serial, further pages share the current one. After serial 4, for example,
    // a new page 1 takes 5, and a page 2 still waiting with 4 is skipped.
    const quint64 serial = page == 1 ? ++_fetchSerial : _fetchSerial.load();
    // Copied on the GUI thread, because a click may change the members while the task waits or
    // runs.
    const GameFilters filters = _filters;
    const int collection = _collectionId;
    Core::User* user = controller()->theUser();
    Controllers::VanstoreController* store = controller()->vanstoreCtrl();
    _fetchPool.start([this, serial, filters, collection, user, store, page] {
        // Checked once, before the request: a load already under way runs to its end and still
        // reports its result, while a skipped one emits no gamesFetched.
        if (serial != _fetchSerial.load())
            return;
        setCurrentThreadName("vtrl-home-fetch");
        user->enablePageSpinner(true);
        const std::string monetization = filters.free ? "free" : "";
        const std::string withController = filters.controller ? "true" : "";
        const std::string order = sortKey(filters.sorting, collection == -1).toStdString();
        // Collection -1 is My Games and has a store call of its own; the other lists pass their
        // collection id.
        const bool ok = collection == -1 ? store->listInstalled(filters.platform, filters.genre, monetization,
                                                                withController, order, page)
                                         : store->listAll(collection, filters.platform, filters.genre, monetization,
                                                          withController, order, page);
        user->enablePageSpinner(false);
        if (!ok)
            _showNoConnectionIfOffline();
        // Queued, so that gamesFetched is emitted on the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, page, ok] { emit gamesFetched(page, ok); }, Qt::QueuedConnection);
    });
}

void HomePage::gamesListTypeClicked(int index, int id)
{
    // Stored before the check, so a click on the open tab still takes over the id but loads
    // nothing.
    _collectionId = id;
    if (index == _gameListMode)
        return;
    _gameListMode = index;
    emit gameListModeChanged(index);
    restoreFilters();
}

void HomePage::freeClicked()
{
    _filters.free = !_filters.free;
    emit showFreeChanged(_filters.free);
    _filterChanged();
}

void HomePage::controllerClicked()
{
    _filters.controller = !_filters.controller;
    emit showControllerChanged(_filters.controller);
    _filterChanged();
}

void HomePage::platformFilterClicked(int id)
{
    _filters.platform = id;
    emit activePlatformChanged(id);
    _filterChanged();
}

void HomePage::genreFilterClicked(int id)
{
    _filters.genre = id;
    emit activeGenreChanged(id);
    _filterChanged();
}

void HomePage::sortingClicked(int index)
{
    _filters.sorting = index;
    emit activeSortingChanged(index);
    _filterChanged();
}

void HomePage::gameClicked(uint pk)
{
    if (controller()->vanstoreCtrl()->fetchGame(pk)) {
        // Marks the next show as a return from a game; beforeShowImpl reads the flag and clears
        // it.
        _returnedFromGame = true;
        pageManager()->showPage(PageID::Game);
        return;
    }
    // Under maintenance the page stays as it is, without a warning of its own.
    if (controller()->uiModel() && controller()->uiModel()->underMaintenance())
        return;
    _showWarning(GTexts::Txt_Cpp_CouldNotFetchGameInfo, 350);
}

void HomePage::_showWarning(int textId, int height)
{
    if (!modalDialogs())
        return;
    modalDialogs()->show(
        text(GTexts::Txt_Global_WARNING), text(textId), {text(GTexts::Txt_Global_OK)}, [](int) { return true; }, 0,
        QStringLiteral("alarm"), 350, height, 60, 60, false, true);
}

void HomePage::carouselClicked(int id)
{
    gameClicked(static_cast<uint>(id));
}

void HomePage::searchClicked(int id)
{
    gameClicked(static_cast<uint>(id));
}

void HomePage::playClicked(int id, int platformId, bool launchLimit)
{
    emit startRequested(id, platformId, launchLimit);
}

bool HomePage::addGameClicked(int pk)
{
    Core::User* user = controller()->theUser();
    _actionPool.start([this, user, pk] {
        setCurrentThreadName("vtrl-home-action");
        user->enablePageSpinner(true);
        const bool ok = controller()->addRemoveGame(true, pk);
        user->enablePageSpinner(false);
        // The reload goes to the GUI thread, since _fetchGames reads the filters and the
        // collection id there.
        if (ok)
            QMetaObject::invokeMethod(
                this, [this] { _fetchGames(1); }, Qt::QueuedConnection);
    });
    // True means that the task was queued, not that the game was added.
    return true;
}

bool HomePage::removeGameClicked(int pk)
{
    Core::User* user = controller()->theUser();
    // The list open at the click counts, even if the user changes the tab before the task runs.
    const int collection = _collectionId;
    _actionPool.start([this, user, pk, collection] {
        setCurrentThreadName("vtrl-home-action");
        user->enablePageSpinner(true);
        // On My Games the game is taken off the list without a reload; in a collection it stays
        // listed.
        if (controller()->addRemoveGame(false, pk) && collection == -1)
            controller()->removeGameFromList(pk);
        user->enablePageSpinner(false);
    });
    return true;
}

// The text goes to the store as typed: the request layer percent-encodes it.
void HomePage::searchChanged(const QString& text)
{
    controller()->searchGames(text);
}

void HomePage::searchCanceled()
{
    controller()->resetGamesSearch();
}

void HomePage::speedTestClicked()
{
    pageManager()->showPage(PageID::ConTest);
}

void HomePage::userInfoClicked()
{
    pageManager()->showPage(PageID::User);
}

void HomePage::checkUpdates(bool isAutoCheck)
{
    // Without an update controller no check is made.
    if (Controllers::UpdateController* updates = controller()->updateCtrl())
        updates->checkUpdates(isAutoCheck);
}

void HomePage::powerOff()
{
    if (modalDialogs())
        modalDialogs()->showPowerOffDialog();
}

bool HomePage::openLink(const QString& link) const
{
    return modalDialogs() && modalDialogs()->openLink(link);
}

} // namespace VtrlUI::Pages
