/*
 * Turns the game page's clicks into calls on the controller, the store controller and the page
 * manager. Play without arguments and the store link work on the user's current game. Library
 * changes and switches to another game run in the calling thread; a library change that fails
 * under maintenance starts a refetch on a one-thread pool in place of the warning. Starts go out
 * as a signal, which the page itself connects to its start flow.
 */
#include "ui/pages/GamePage.h"

#include "base/GTexts.h"
#include "base/Settings.h"
#include "base/ThreadName.h"
#include "controller/Controller.h"
#include "controllers/VanstoreController.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcGamePage, "UI.GamePage")

namespace VtrlUI::Pages {

namespace {

// The two add up to 32767, the top of a signed 16-bit value, so a full press reaches the end of
// the range.
constexpr int cTriggerDeadZone = 6000;
constexpr int cTriggerRange = 26767;

QString text(int id)
{
    return TextsManager::_gTexts ? TextsManager::_gTexts->get(id) : QString();
}

} // namespace

GamePage::GamePage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(Game, QStringLiteral("Game Page"), QStringLiteral("game.qml"), false))
{
    // One thread makes the refreshes run one after the other, in the order they were asked for.
    _pool.setMaxThreadCount(1);
    if (controller() && controller()->settings())
        _thumbnailService = controller()->settings()->videoThumbnailAddress();
    // Play runs the page's own start flow, with the notice.
    connect(this, &GamePage::startRequested, this,
            [this](int id, int platformId, bool launchLimit) { startStreaming(id, platformId, launchLimit, false); });
}

GamePage::~GamePage()
{
    // The tasks use raw pointers to the user and the store; waiting here keeps them from outliving
    // the page.
    waitForTasks();
}

void GamePage::waitForTasks()
{
    _pool.waitForDone();
}

void GamePage::setActiveTab(int tab)
{
    _activeTab = tab;
    emit activeTabChanged(tab);
}

void GamePage::beforeHideImpl()
{
    // The page is back on its first tab when it is shown again.
    setActiveTab(0);
}

void GamePage::backClicked()
{
    pageManager()->showPage(PageID::Home);
}

void GamePage::playClicked()
{
    const Core::User* user = controller()->theUser();
    emit startRequested(user->currentGamePK(), user->currentGamePlatform(), user->currentGameLaunchLimit());
}

void GamePage::playClicked(int id, int platformId, bool launchLimit)
{
    emit startRequested(id, platformId, launchLimit);
}

bool GamePage::_underMaintenance() const
{
    // Without a UI model the answer is no maintenance.
    return controller()->uiModel() && controller()->uiModel()->underMaintenance();
}

void GamePage::_showWarning(int textId, int height)
{
    if (!modalDialogs())
        return;
    modalDialogs()->show(
        text(GTexts::Txt_Global_WARNING), text(textId), {text(GTexts::Txt_Global_OK)}, [](int) { return true; }, 0,
        QStringLiteral("alarm"), 350, height, 60, 60, false, true);
}

void GamePage::_refreshInBackground(int id, bool spinner)
{
    Core::User* user = controller()->theUser();
    Controllers::VanstoreController* store = controller()->vanstoreCtrl();
    _pool.start([user, store, id, spinner] {
        setCurrentThreadName("vtrl-game-page");
        if (spinner)
            user->enablePageSpinner(true);
        // An id of -1 is resolved inside the task, so it means the game that is current when the
        // task runs, not when it was queued.
        store->fetchGame(static_cast<unsigned int>(id == -1 ? user->currentGamePK() : id));
        if (spinner)
            user->enablePageSpinner(false);
    });
}

bool GamePage::_changeLibrary(bool add, int id, bool related)
{
    const bool ok = related ? controller()->addRemoveRelatedGame(add, id) : controller()->addRemoveGame(add, id);
    if (ok)
        return true;
    // Under maintenance no warning is shown. A related game's change refetches the current game
    // with the spinner; the other changes refetch the id they were given, without it.
    if (_underMaintenance())
        _refreshInBackground(related ? -1 : id, related);
    else
        _showWarning(add ? GTexts::Txt_Cpp_UnableToAddGame : GTexts::Txt_Cpp_UnableToRemoveGame, 300);
    return false;
}

bool GamePage::addClicked()
{
    return _changeLibrary(true, -1, false);
}

bool GamePage::removeClicked()
{
    return _changeLibrary(false, -1, false);
}

void GamePage::addGameClicked(int id)
{
    _changeLibrary(true, id, true);
}

void GamePage::removeGameClicked(int id)
{
    _changeLibrary(false, id, true);
}

void GamePage::_switchTo(int id, bool resetTab)
{
    // No showPage call follows a successful fetch, because the game page itself is already open.
    if (controller()->vanstoreCtrl()->fetchGame(static_cast<unsigned int>(id)))
        return;
    if (!_underMaintenance())
        _showWarning(GTexts::Txt_Cpp_CouldNotFetchGameInfo, 350);
    else if (resetTab)
        setActiveTab(0);
}

void GamePage::gameClicked(int id)
{
    _switchTo(id, true);
}

void GamePage::searchClicked(int id)
{
    _switchTo(id, true);
}

void GamePage::relatedClicked(int pk)
{
    _switchTo(pk, false);
}

// The text goes to the store as typed: the request layer percent-encodes it.
void GamePage::searchChanged(const QString& text)
{
    controller()->searchGames(text);
}

void GamePage::searchCanceled()
{
    controller()->resetGamesSearch();
}

void GamePage::speedTestClicked()
{
    pageManager()->showPage(PageID::ConTest);
}

void GamePage::userInfoClicked()
{
    pageManager()->showPage(PageID::User);
}

bool GamePage::openLink(const QString& link) const
{
    return modalDialogs() && modalDialogs()->openLink(link);
}

bool GamePage::openLaunchLimitHelp() const
{
    QString site = controller()->settings()->helpCenterAddress();
    // The path added below starts with a slash, so trailing ones are taken off first; an address
    // of nothing but slashes ends up empty and is refused.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    if (site.isEmpty()) {
        qCWarning(lcGamePage) << "No help centre address is set";
        return false;
    }
    return openLink(site + QStringLiteral("/en/content/third-party-limits-for-game-launches"));
}

bool GamePage::openStoreLink() const
{
    QString link = controller()->theUser()->view()->getTheGameLink();
    // Quote characters go wherever they stand in the link, not just at its ends.
    link.remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    return openLink(link);
}

QString GamePage::trailerThumbnail(const QString& trailer) const
{
    // The "v=" has to follow "?" or "&": "watch?v=ab-1&t=5" gives "ab-1", while "?xv=ab" does not
    // match.
    static const QRegularExpression videoId(QStringLiteral("[?&]v=([A-Za-z0-9_-]+)"));
    const QRegularExpressionMatch match = videoId.match(trailer);
    if (_thumbnailService.isEmpty() || !match.hasMatch())
        return {};
    return _thumbnailService.arg(match.captured(1));
}

double GamePage::triggerStep(int value)
{
    if (value <= cTriggerDeadZone)
        return 0.0;
    // Above the dead zone the step rises in a straight line from just over 0.03; at 32767 it is
    // 26767 * 0.07 / 26767 + 0.03 = 0.1.
    return (value - cTriggerDeadZone) * 0.07 / cTriggerRange + 0.03;
}

} // namespace VtrlUI::Pages
