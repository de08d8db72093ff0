/*
 * Drives Play from the press on a page to the queue request or to a dialog that ends the flow, and
 * checks what the user sees against what the REST peer received. StartFlowTest calls pages and
 * dialog objects directly, while StartFlowDialogsTest reads and presses the dialog items in a real
 * window. Both script default answers in SetUp, and a test replaces an answer by scripting the
 * same route again before it plays. Notices are checked right after the press; whatever depends on
 * a request is awaited with waitUntil.
 */
#include "DialogHostFixture.h"
#include "common/QuickItems.h"

#include "cloud/actions/Action.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "controllers/ModalsController.h"
#include "controllers/QueueController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "ui/Page.h"
#include "ui/pages/HomePage.h"
#include "view/AlertModel.h"
#include "view/QueueModel.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSettings>

#include <functional>
#include <thread>

using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

// The expected words are looked up by id, so the checks follow the text table instead of a copied
// string. The table is used without a null check and has to exist before the first call.
QString text(GTexts::TextIDs id)
{
    return TextsManager::_gTexts->get(id);
}

// Play on a page of the real framework, over the real controller and its queue controller,
// against the REST peer.
class StartFlowTest : public PageFixture
{
protected:
    // The base SetUp runs first, because the model, pages and peer used below come from it. The
    // default answers describe a last session of game 3, while the tests play game 7, and a queue
    // that accepts the game.
    void SetUp() override
    {
        PageFixture::SetUp();
        setHelpSite("https://help.vtrl.test");
        model->setQueueModel(new VtrlUI::QueueModel(model));
        model->setAlertModel(new VtrlUI::AlertModel(model));
        peer.script("GET", "/streaming/user/last-session",
                    Peers::RestPeer::Reply::of(200, R"({"data":{"status":"EN","appId":3}})"));
        peer.script("POST", "/streaming/session/enqueue", Peers::RestPeer::Reply::of(200, R"({"data":{}})"));
        page = pages->page(VtrlUI::Home);
        ASSERT_NE(page, nullptr);
    }

    // Writes through a QSettings object of its own; sync() puts the address in the store before
    // the caller goes on to ask the page for a link or a notice.
    void setHelpSite(const QString& address)
    {
        QSettings store;
        store.setValue("Service/helpCenterAddress", address);
        store.sync();
    }

    // Counts the requests so far and does not wait. The count runs on through a test, so a check
    // that nothing more arrives needs a settle() before it.
    int calls(const QByteArray& route) const { return static_cast<int>(peer.requests(route).size()); }

    VtrlUI::Page* page = nullptr;
};

TEST_F(StartFlowTest, TwoQuickPressesShowOneNoticeAndQueueTheGameOnce)
{
    // The key 6 is the second argument of startStreaming below; that is how the notice finds this
    // name and icon.
    user->setPlatformsNames({{6, QStringLiteral("Steam <img src=x onerror=1>")}});
    user->setPlatformIcons({{6, QStringLiteral("steam")}});
    page->startStreaming(7, 6, true, false);
    // The second press comes while the first flow still waits for its notice, so it must not start
    // another flow.
    page->startStreaming(7, 6, true, false);
    ASSERT_TRUE(dialogs->visible());
    EXPECT_EQ(dialogs->title(), text(GTexts::Txt_Cpp_BeforeYourStart));
    EXPECT_EQ(dialogs->btns(), QStringList({text(GTexts::Txt_Global_Cancel), text(GTexts::Txt_Cpp_OkLetsGo)}));
    // The service's name is text in the notice, never markup.
    EXPECT_TRUE(dialogs->text().contains(
        R"(<a href="https://help.vtrl.test/content/how-to-create-your-steam-account-JSlPH">Steam &lt;img src=x onerror=1&gt; )"))
        << dialogs->text().toStdString();
    // The escaped name still contains "&lt;img", so a search for "<img" finds only markup that got
    // through unescaped.
    EXPECT_FALSE(dialogs->text().contains("<img"));
    EXPECT_TRUE(dialogs->launchText().contains(
        R"(<a href="https://help.vtrl.test/en/content/third-party-limits-for-game-launches">)"));
    EXPECT_EQ(dialogs->icon(), "steam");
    EXPECT_EQ(dialogs->dlgHeight(), 395);
    EXPECT_TRUE(dialogs->checkBox());

    // Stands for ticking the box in the notice. The choice reaches the settings controller only
    // with button 1; the cancel test sets the same value and finds it not saved.
    model->setBeforeStart(true);
    dialogs->buttonClicked(1);
    ASSERT_TRUE(waitUntil([&] { return calls("/streaming/session/enqueue") == 1; }, 10000));
    // waitUntil returns at the first queue request. The pause gives a second one time to arrive,
    // otherwise the count of 1 below would prove little.
    settle(500);
    EXPECT_EQ(calls("/streaming/session/enqueue"), 1);
    EXPECT_EQ(calls("/streaming/user/last-session"), 1);
    EXPECT_TRUE(controller->streamingCtrl()->isStreamStartingV2());
    EXPECT_TRUE(controller->settingsCtrl()->beforeStart());
    EXPECT_FALSE(page->startFlowRunning());
    // The flow is over: the next press runs again, and the saved choice skips the notice.
    dialogs->hide();
    // The expected count is 2 because the first flow's queue request is still counted.
    page->startStreaming(7, 6, true, false);
    EXPECT_FALSE(dialogs->visible());
    EXPECT_TRUE(waitUntil([&] { return calls("/streaming/session/enqueue") == 2; }, 10000));
}

TEST_F(StartFlowTest, CancelLeavesTheSettingAndTheServiceUntouched)
{
    // This test sets no name or icon for platform 9, so the notice falls back to the general word
    // for a game. With false as the third argument the launch text stays empty.
    page->startStreaming(7, 9, false, false);
    ASSERT_TRUE(dialogs->visible());
    // No article for this platform and no icon: an empty address, the small picture.
    EXPECT_TRUE(dialogs->text().contains(R"(<a href="">)" + text(GTexts::Txt_Cpp_game).toHtmlEscaped()));
    EXPECT_EQ(dialogs->icon(), "no_platform");
    EXPECT_EQ(dialogs->dlgHeight(), 380);
    EXPECT_TRUE(dialogs->launchText().isEmpty());
    model->setBeforeStart(true);
    dialogs->buttonClicked(0);
    // Absence cannot be waited for, so the test gives a wrongly started request 300 ms to show up
    // before it counts.
    settle(300);
    EXPECT_FALSE(controller->settingsCtrl()->beforeStart());
    EXPECT_EQ(calls("/streaming/user/last-session"), 0);
    EXPECT_FALSE(page->startFlowRunning());
}

TEST_F(StartFlowTest, HelpLinksStayOnTheConfiguredHelpSite)
{
    struct Case
    {
        // The address as stored in the settings; link is the whole address expected for platform
        // 8, empty where the site must give no link.
        const char* site;
        const char* link;
    };
    // The second site ends in a slash, yet its link has just one before "content". The third
    // carries the right host name after its script, so looking for the host in the text would not
    // be enough: the scheme has to be http or https.
    const Case cases[] = {
        {"https://help.vtrl.test", "https://help.vtrl.test/content/how-to-create-your-epic-account-YbMgF"},
        {"http://help.vtrl.test/", "http://help.vtrl.test/content/how-to-create-your-epic-account-YbMgF"},
        {"javascript:alert(1)//help.vtrl.test", ""},
        {"ftp://help.vtrl.test", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        // The address changes on each pass while the page stays the same, so the link must follow
        // the current setting and not one remembered from an earlier pass.
        setHelpSite(QString::fromLatin1(c.site));
        const QString link = page->platformHelpLink(8);
        EXPECT_EQ(link, QString::fromLatin1(c.link));
        if (!link.isEmpty()) {
            EXPECT_EQ(QUrl(link).host(), QStringLiteral("help.vtrl.test"));
        }
    }
    EXPECT_TRUE(page->platformHelpLink(19).isEmpty());
    EXPECT_TRUE(page->platformHelpLink(-1).isEmpty());
}

TEST_F(StartFlowTest, NoWaitingNeededStartsOnlyWhenThePlayPossibilityAllows)
{
    peer.script("POST", "/streaming/session/enqueue", Peers::RestPeer::Reply::of(403, R"({"error_code":340006})"));
    peer.script("GET", "/streaming/user/possibility", Peers::RestPeer::Reply::of(200, R"({"data":{"possibility":0}})"));
    // Taken before the press, since the flow may change the spinner; the end of the test compares
    // with this value and not with a fixed one.
    const int spinner = user->pageSpinner();
    page->startStreaming(7, 6, false, true);
    // With true as the last argument the flow skips the notice, so the first dialog to appear is
    // the one that follows from the service's answers.
    EXPECT_FALSE(dialogs->visible());
    // The subscription notice, the spinner back where it was, no start.
    ASSERT_TRUE(waitUntil([&] { return dialogs->visible(); }, 10000));
    EXPECT_EQ(dialogs->title(), text(GTexts::Txt_Cpp_ActivateYourSub));
    // Both conditions are awaited together, because the dialog can be visible before the flow has
    // put the spinner back and ended.
    EXPECT_TRUE(waitUntil([&] { return user->pageSpinner() == spinner && !page->startFlowRunning(); }, 5000));
    EXPECT_FALSE(controller->streamingCtrl()->isStreamStartingV2());
    EXPECT_EQ(calls("/streaming/session/start"), 0);
}

// Without a last session's game the flow asks about no game before it queues.
TEST_F(StartFlowTest, AFailedLastSessionCheckGoesStraightToTheQueue)
{
    peer.script("GET", "/streaming/user/last-session", Peers::RestPeer::Reply::of(500, R"({"error_code":1})"));
    page->startStreaming(7, 6, false, true);
    ASSERT_TRUE(waitUntil([&] { return calls("/streaming/session/enqueue") == 1; }, 10000));
    // Anchored at both ends, so it matches a request for one game by number, such as
    // /vanstore/applications/3, but not longer routes below it.
    const QRegularExpression gameInfo(QStringLiteral("^/vanstore/applications/[0-9]+$"));
    for (const Peers::RestPeer::Request& request : peer.requests())
        EXPECT_FALSE(gameInfo.match(QString::fromLatin1(request.route)).hasMatch()) << request.route.toStdString();
    EXPECT_TRUE(waitUntil([&] { return !page->startFlowRunning(); }, 5000));
}

} // namespace

namespace {

// Play on a card of the home page and on the game page runs that page's own flow: the notice.
TEST_F(StartFlowTest, PlayOnTheHomeAndGamePagesShowsTheNotice)
{
    for (const VtrlUI::PageID id : {VtrlUI::Home, VtrlUI::Game}) {
        SCOPED_TRACE(int(id));
        VtrlUI::Page* played = pages->page(id);
        ASSERT_NE(played, nullptr);
        // The call goes by name, as from QML. It returns false when no invokable method has this
        // name and these argument types, so a changed signature fails here.
        ASSERT_TRUE(QMetaObject::invokeMethod(played, "playClicked", Q_ARG(int, 7), Q_ARG(int, 8), Q_ARG(bool, false)));
        ASSERT_TRUE(dialogs->visible());
        EXPECT_EQ(dialogs->title(), text(GTexts::Txt_Cpp_BeforeYourStart));
        EXPECT_TRUE(played->startFlowRunning());
        dialogs->buttonClicked(0);
        EXPECT_FALSE(played->startFlowRunning());
        // The dialog object is shared by both pages; a dialog left visible would let the next pass
        // succeed without a notice of its own.
        dialogs->hide();
    }
    settle(300);
    EXPECT_EQ(calls("/streaming/user/last-session"), 0);
}

} // namespace

namespace {

using Cloud::Actions::Action;
using Reply = Peers::RestPeer::Reply;

// Play under the main window's dialog host, with the real dialog queue and the service-state
// handlers the page manager installs: whichever way the dialog a flow waits for goes, the
// flow is over and the next Play shows its notice.
class StartFlowDialogsTest : public DialogHostFixture
{
protected:
    void SetUp() override
    {
        DialogHostFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before its objects are used.
        ASSERT_FALSE(HasFatalFailure());
        model->setAlertModel(new VtrlUI::AlertModel(model));
        helper->setSplashShown(true);
        host = pageWindow->window()->findChild<QQuickItem*>(QStringLiteral("dialogManager"));
        ASSERT_NE(host, nullptr);
        home = pages->page(VtrlUI::Home);
        game = pages->page(VtrlUI::Game);
        ASSERT_TRUE(home && game);
        // The first-run questions of a fresh store would stand in front.
        controller->modalsCtrl()->hideAllDialogs();
        lastSession(R"({"data":{"status":"EN","appId":3}})");
        peer.script("POST", "/streaming/session/enqueue", Reply::of(200, R"({"data":{}})"));
        // Games 3 and 7 both need an answer: the session-limit cases report first one and then the
        // other as running while game 7 is played.
        peer.script("GET", "/vanstore/applications/3", Reply::of(200, R"({"data":{"name":"Old Game","icon":"o"}})"));
        peer.script("GET", "/vanstore/applications/7", Reply::of(200, R"({"data":{"name":"New Game","icon":"n"}})"));
    }

    void lastSession(const QByteArray& body)
    {
        peer.script("GET", "/streaming/user/last-session", Reply::of(200, body));
    }

    QQuickItem* find(const QString& name) const { return TestEnv::findItem(host, name); }
    // The generic dialog as the window shows it, with its title (line ends become breaks).
    bool dialogShows(const QString& title) const
    {
        // Checks the item in the window rather than the dialog object, so a dialog that is set up
        // but not shown does not count.
        QQuickItem* dialog = find(QStringLiteral("modalDialog"));
        return dialog && dialog->isVisible() &&
               find(QStringLiteral("modalDialog.title"))->property("text").toString() ==
                   QString(title).replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    }
    bool dialogShows(GTexts::TextIDs title) const { return dialogShows(text(title)); }
    void press(int button)
    {
        QQuickItem* target = find(QStringLiteral("modalDialog.btn%1").arg(button));
        ASSERT_NE(target, nullptr);
        // The signal is raised on the GUI thread and handled directly, so callers can check the
        // result of the press on the next line.
        ASSERT_TRUE(QMetaObject::invokeMethod(target, "clicked"));
    }
    // A request of other work, off the GUI thread, meets what the service answers.
    void request(const char* path)
    {
        // Joining blocks the GUI thread until the request ends. Work its handler posts to that
        // thread runs only once the caller waits with waitUntil.
        std::thread([this, path] { Action<Cloud::Messages::Method::GET>(path).execute(controller->sender()); }).join();
    }

    // Another request meets status 429: its handler's dialog replaces the others; OK closes it.
    void meetTooManyRequests()
    {
        peer.script("GET", "/vanstore/carousel", Reply::of(429, "{}"));
        request("/vanstore/carousel");
        ASSERT_TRUE(waitUntil([&] { return dialogShows(QStringLiteral("Too many requests!")); }, 5000));
        press(0);
    }

    QQuickItem* host = nullptr;
    VtrlUI::Page* home = nullptr;
    VtrlUI::Page* game = nullptr;
};

TEST_F(StartFlowDialogsTest, HoweverTheFlowsDialogGoesTheNextPlayShowsItsNotice)
{
    struct Case
    {
        const char* name;
        // Play, and the dialog it waits for goes.
        std::function<void()> firstPlay;
    };
    // All cases run in one fixture, one after another, so a case that changes the service's
    // answers or the page has to put them back for the next.
    const Case cases[] = {
        {"its own button",
         [&] {
             home->startStreaming(7, 6, false, false);
             ASSERT_TRUE(dialogShows(GTexts::Txt_Cpp_BeforeYourStart));
             press(0);
         }},
        {"another page's notice replaces it",
         [&] {
             home->startStreaming(7, 6, false, false);
             game->startStreaming(7, 6, false, false);
             ASSERT_TRUE(game->startFlowRunning());
             // The button now belongs to the game page's notice. The home flow gets no press of
             // its own and must have ended through the replacement, which the loop checks.
             press(0);
             EXPECT_FALSE(game->startFlowRunning());
         }},
        {"a request meets 429",
         [&] {
             home->startStreaming(7, 6, false, false);
             meetTooManyRequests();
         }},
        {"a request meets maintenance",
         [&] {
             home->startStreaming(7, 6, false, false);
             Cloud::Http::HostOverrides::set("127.0.0.1", 443, "127.0.0.1", peer.port());
             controller->sender()->setMaintenanceHost("127.0.0.1");
             peer.setMaintenanceHost("127.0.0.1");
             peer.setMaintenance(true);
             request("/vanstore/carousel");
             ASSERT_TRUE(waitUntil([&] { return pages->currentPage() == VtrlUI::Maintenance; }, 5000));
             EXPECT_EQ(controller->modalsCtrl()->current(), -1);
             peer.setMaintenance(false);
             controller->sender()->setMaintenanceHost("");
             model->setUnderMaintenance(false);
             pages->showPage(VtrlUI::Home);
         }},
        {"the tray's start on the other page shows its own",
         [&] {
             home->startStreaming(7, 6, false, false);
             peer.script("POST", "/streaming/session/enqueue", Reply::of(403, R"({"error_code":340001})"));
             // The start comes through the model's signal and not from a page's button; the
             // refused queue request then brings up a dialog in place of the home page's notice.
             emit model->requestAddToQueue(7, 6, false, true);
             ASSERT_TRUE(waitUntil([&] { return dialogShows(GTexts::Txt_Cpp_ActivateYourSub); }, 10000));
             press(0);
             peer.script("POST", "/streaming/session/enqueue", Reply::of(200, R"({"data":{}})"));
         }},
        {"the session-limit dialog is hidden by 429",
         [&] {
             lastSession(R"({"data":{"status":"LI","appId":3}})");
             home->startStreaming(7, 6, false, true);
             ASSERT_TRUE(waitUntil([&] { return dialogShows(GTexts::Txt_Cpp_TheGameIsRunning); }, 10000));
             meetTooManyRequests();
         }},
        {"the already-running dialog is replaced by another page's notice",
         [&] {
             // Here the running game is the one being played, 7, where the case above has game 3
             // running; both lead to a dialog with the same title.
             lastSession(R"({"data":{"status":"LI","appId":7}})");
             home->startStreaming(7, 6, false, true);
             ASSERT_TRUE(waitUntil([&] { return dialogShows(GTexts::Txt_Cpp_TheGameIsRunning); }, 10000));
             game->startStreaming(7, 6, false, false);
             ASSERT_TRUE(dialogShows(GTexts::Txt_Cpp_BeforeYourStart));
             press(0);
         }},
        {"the notice falls in the window after a refused session",
         [&] {
             controller->sender()->setTokens("stale", "data", "refresh-1");
             peer.requireAccessToken("current");
             Peers::RestPeer::Refresh refused;
             refused.status = 401;
             peer.setRefresh(refused);
             request("/user");
             ASSERT_TRUE(waitUntil([&] { return pages->currentPage() == VtrlUI::Login; }, 5000));
             // This notice is dropped before it is seen, so no button can ever end the flow; it
             // has to end by itself.
             home->startStreaming(7, 6, false, false);
             EXPECT_FALSE(dialogShows(GTexts::Txt_Cpp_BeforeYourStart)) << "the refused request's own dialog";
             peer.requireAccessToken("");
             pages->showPage(VtrlUI::Home);
         }},
    };
    auto* homePage = qobject_cast<VtrlUI::Pages::HomePage*>(home);
    ASSERT_NE(homePage, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The home page's own refresh holds the spinner for a while after each show.
        homePage->waitForTasks();
        settle(100);
        const int spinner = user->pageSpinner();
        c.firstPlay();
        // An ASSERT inside a case or helper leaves only that function, so the loop stops here
        // instead of running on from a half-finished state.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(waitUntil([&] { return !home->startFlowRunning(); }, 10000));
        // A case may have shown the home page again, and its refresh would hold the spinner above
        // the value noted before the case.
        homePage->waitForTasks();
        EXPECT_TRUE(waitUntil([&] { return user->pageSpinner() == spinner; }, 10000));
        lastSession(R"({"data":{"status":"EN","appId":3}})");
        // The proof for each case: a flow still waiting for its lost dialog would swallow this
        // press, as it does with a quick second press, and no notice would show.
        home->startStreaming(7, 6, false, false);
        EXPECT_TRUE(dialogShows(GTexts::Txt_Cpp_BeforeYourStart));
        EXPECT_TRUE(home->startFlowRunning());
        press(0);
        EXPECT_FALSE(home->startFlowRunning());
        // -1 means no dialog is current, so the next case starts without one left over from this
        // pass.
        EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    }
}

} // namespace
