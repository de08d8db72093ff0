#include "../shell/TrayHost.h"
#include "DesktopFixture.h"
#include "base/GTexts.h"
#include "cloud/RestFixture.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/SysTrayController.h"
#include "platform/LaunchOptions.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/TextsQml.h"
#include "view/User.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Controllers::SysTrayController;

const QByteArray cFiveGames = R"({"data":[
  {"name":"Alpha","app_id":1,"platform":[3,4],"underEula":false,"icon":"https://img.example/a.png"},
  {"name":"Beta","app_id":2,"platform":[],"underEula":true,"icon":"https://img.example/b.png"},
  {"name":"Alpha","app_id":9,"platform":[3],"underEula":false,"icon":"https://img.example/a2.png"},
  {"name":"Gamma","app_id":3,"underEula":false},
  {"name":"Beta","app_id":8,"platform":[1],"underEula":false,"icon":""}]})";

// A tray host on the program's own display, the REST peer for the history and a tray with
// its setting on.
class TrayTest : public CloudTest::RestFixture
{
protected:
    // One tray for the whole suite, as a desktop has: icons come and go, the tray stays.
    static void SetUpTestSuite()
    {
        RestFixture::SetUpTestSuite();
        sTrayHost = std::make_unique<TrayHost>(qEnvironmentVariable("DISPLAY"));
        // As the client registers it: every engine shares the one table.
        VtrlUI::registerTextsSingleton();
    }

    static void TearDownTestSuite() { sTrayHost.reset(); }

    void SetUp() override
    {
        RestFixture::SetUp();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "the rig's display is needed";
        ASSERT_TRUE(sTrayHost && sTrayHost->running());
        // The icon of the test before is gone.
        ASSERT_TRUE(TestEnv::waitUntil([] { return sTrayHost->icons().empty(); }, 5000));
        ASSERT_TRUE(TestEnv::waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000));
        host.settings()->setAdvancedSett(Global::Settings::Advanced_ShowTrayIcon, true);
        tray = std::make_unique<SysTrayController>(&host, TestEnv::platform());
        tray->setSender(sender());
        peer.script("GET", "/vanstore/applications/history", Peers::RestPeer::Reply::of(200, cFiveGames));
    }
    void TearDown() override
    {
        tray.reset();
        TestEnv::settle(50);
        sender()->pool().waitForDone();
        RestFixture::TearDown();
    }

    void startSignedIn()
    {
        tray->setRoot(&root);
        ASSERT_TRUE(tray->isRunning());
        tray->setLoginState(true);
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] { return peer.requests("/vanstore/applications/history").size() == 1 && !tray->historyBusy(); }, 5000));
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] { return trayHost.icons().size() == 1 && trayHost.shows(trayHost.icons().front()); }, 5000));
        // The icon takes clicks once it knows it is embedded.
        TestEnv::settle(200);
    }
    // Opens the menu as the icon's context click does (the first test clicks the real icon).
    void openMenu()
    {
        tray->hideTrayMessage();
        tray->activate(QSystemTrayIcon::Context);
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] { return tray->sysTrayVisible() && tray->menuWindow() && tray->menuWindow()->isVisible(); }, 5000));
    }
    // The menu's rows of that name that show, top to bottom.
    QList<QQuickItem*> rows(const char* name) const
    {
        QList<QQuickItem*> shown;
        QList<QQuickItem*> pending{tray->menuWindow()->rootObject()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == QLatin1String(name) && item->isVisible() && item->height() > 0)
                shown << item;
            pending << item->childItems();
        }
        return shown;
    }
    QStringList gameNames() const
    {
        QStringList names;
        for (QObject* game : tray->games())
            names << game->property("name").toString();
        return names;
    }
    void screenshot(const QString& name)
    {
        QDir().mkpath(QStringLiteral("screenshots"));
        tray->menuWindow()->grabFramebuffer().save(QStringLiteral("screenshots/%1.png").arg(name));
    }

    static inline std::unique_ptr<TrayHost> sTrayHost;
    TrayHost& trayHost = *sTrayHost;
    DesktopTest::Host host;
    QWindow root;
    std::unique_ptr<SysTrayController> tray;
};

// The history without repeated names, at most three, in the menu under the icon; a plain
// click brings the window.
TEST_F(TrayTest, MenuListsTheRecentGamesOnceEach)
{
    startSignedIn();
    QSignalSpy restore(tray.get(), &SysTrayController::restoreRequested);
    trayHost.click(trayHost.icons().front(), 1);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return restore.size() == 1; }, 5000));
    EXPECT_FALSE(tray->sysTrayVisible());

    // A right-click on the icon in the tray opens the menu at the icon's left edge.
    trayHost.click(trayHost.icons().front(), 3);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] { return tray->sysTrayVisible() && tray->menuWindow() && tray->menuWindow()->isVisible(); }, 5000));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return gameNames().size() == 3; }, 5000));
    EXPECT_EQ(gameNames(), (QStringList{"Alpha", "Beta", "Gamma"}));
    const QList<QObject*> games = tray->games();
    EXPECT_EQ(games[0]->property("appId").toInt(), 1);
    EXPECT_EQ(games[0]->property("platform").toInt(), 3);
    EXPECT_EQ(games[1]->property("platform").toInt(), -1);
    EXPECT_TRUE(games[1]->property("underEula").toBool());
    EXPECT_EQ(games[2]->property("icon").toUrl(), QUrl());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return rows("gameRow").size() == 3; }, 5000));
    EXPECT_EQ(rows("actionRow").size(), 4);
    EXPECT_EQ(rows("exitRow").size(), 1);
    EXPECT_EQ(tray->menuWindow()->width(), SysTrayController::cMenuWidth);
    EXPECT_EQ(tray->menuWindow()->rootObject()->height(), 3 * 60 + 4 * 45 + 1 + 45);
    // The window shows the whole menu once it settled (the menu reports its height after 200 ms).
    EXPECT_TRUE(TestEnv::waitUntil([&] { return tray->menuWindow()->height() == 3 * 60 + 4 * 45 + 1 + 45; }, 2000));
    screenshot(QStringLiteral("tray-menu"));
    // Two seconds without the pointer over it close it.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !tray->sysTrayVisible(); }, 4000));
}

// With a panel along the top of the screen, the menu opens under it at the icon's left edge,
// and the machine-found pop-up 50 pixels lower.
TEST_F(TrayTest, TheMenuOpensUnderTheDesktopsTopPanel)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int top = screen->geometry().top();
    trayHost.setTopPanel(28);
    const auto panelGone = qScopeGuard([&] {
        trayHost.setTopPanel(0);
        EXPECT_TRUE(TestEnv::waitUntil([&] { return screen->availableGeometry().top() == top; }, 5000));
    });
    ASSERT_TRUE(TestEnv::waitUntil([&] { return screen->availableGeometry().top() == top + 28; }, 5000));
    startSignedIn();
    // As the application controller does whenever it records the screen; the size it passes is not used.
    tray->setTraySize(0);
    EXPECT_EQ(tray->menuBarHeight(), 28);
    openMenu();
    EXPECT_TRUE(TestEnv::waitUntil([&] { return tray->menuWindow()->y() == 28; }, 2000)) << tray->menuWindow()->y();
    EXPECT_EQ(tray->popupPosition(400).y(), 28 + 50);
}

// A game or an entry of the menu brings the window and goes on in the application; while a
// page spinner runs or a stream is on, the menu only shows.
TEST_F(TrayTest, ChoicesReachTheApplicationUnlessItIsBusy)
{
    startSignedIn();
    openMenu();
    QSignalSpy actions(tray.get(), &SysTrayController::trayAction);
    QSignalSpy restore(tray.get(), &SysTrayController::restoreRequested);
    QSignalSpy start(host.uiModel(), &VtrlUI::UIModel::requestAddToQueue);

    tray->menuItemClicked(Controllers::Library);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.front().front().value<Controllers::SysTrayAction>(), Controllers::Library);
    EXPECT_EQ(restore.size(), 1);
    EXPECT_FALSE(tray->sysTrayVisible());

    tray->gameClicked(2, 4);
    ASSERT_EQ(start.size(), 1);
    EXPECT_EQ(start.front(), (QList<QVariant>{2, 4, false, true}));

    host.uiModel()->user()->enablePageSpinner(true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return host.uiModel()->user()->pageSpinner() > 0; }, 2000));
    tray->menuItemClicked(Controllers::Profile);
    tray->gameClicked(1, 3);
    EXPECT_EQ(actions.size(), 1);
    EXPECT_EQ(start.size(), 1);
    host.uiModel()->user()->enablePageSpinner(false);

    host.uiModel()->streamModel()->setStreamPageOn(true);
    openMenu();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return rows("gameRow").size() == 3; }, 5000));
    for (QQuickItem* row : rows("actionRow"))
        EXPECT_DOUBLE_EQ(row->opacity(), 0.3);
    EXPECT_DOUBLE_EQ(rows("exitRow").front()->opacity(), 1.0);
    screenshot(QStringLiteral("tray-menu-streaming"));
    host.uiModel()->streamModel()->setStreamPageOn(false);
}

// Signed out, only the exit shows; it quits the application the normal way.
TEST_F(TrayTest, SignedOutMenuShowsOnlyTheExitWhichQuits)
{
    startSignedIn();
    tray->setLoginState(false);
    openMenu();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return rows("actionRow").isEmpty(); }, 5000));
    EXPECT_TRUE(rows("gameRow").isEmpty());
    EXPECT_EQ(rows("exitRow").size(), 1);
    EXPECT_EQ(tray->menuWindow()->rootObject()->height(), 1 + 45);

    // The application's own loop, as the client runs it: a quit in a nested loop would stay
    // pending for every later one.
    QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the exit did not quit";
        QCoreApplication::exit(3);
    });
    watchdog.start(10000);
    QTimer::singleShot(0, tray.get(), &SysTrayController::aboutToQuit);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(aboutToQuit.size(), 1);
}

// A failed or empty history keeps the menu as it was.
TEST_F(TrayTest, AFailedHistoryKeepsTheGames)
{
    struct Case
    {
        Peers::RestPeer::Reply reply;
        const char* warning;
        QStringList games;
    };
    const std::vector<Case> cases = {
        {Peers::RestPeer::Reply::of(500, "oops", "text/plain"), "Json was not accepted!", {"Alpha", "Beta", "Gamma"}},
        {Peers::RestPeer::Reply::of(200, R"({"items":[]})"),
         "There is no [data] field in history!",
         {"Alpha", "Beta", "Gamma"}},
        {Peers::RestPeer::Reply::of(200, R"({"data":[{"name":"Delta","app_id":5}]})"), "History updated!", {"Delta"}},
        {Peers::RestPeer::Reply::of(200, R"({"data":[]})"), "History updated!", {}},
    };
    startSignedIn();
    openMenu();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return gameNames().size() == 3; }, 5000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        TestEnv::LogCapture log;
        peer.script("GET", "/vanstore/applications/history", c.reply);
        tray->getHistory();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return log.contains(QString::fromLatin1(c.warning)); }, 5000));
        ASSERT_TRUE(TestEnv::waitUntil([&] { return !tray->historyBusy(); }, 5000));
        openMenu();
        TestEnv::settle(300);
        EXPECT_EQ(gameNames(), c.games);
        EXPECT_EQ(rows("gameRow").size(), c.games.size());
    }
}

// The pop-up of a found machine in the screen's top-right corner; the window's focus hides
// it, other kinds only log.
TEST_F(TrayTest, MachineFoundPopUp)
{
    tray->setRoot(&root);
    tray->setScreenSize(QSize(2880, 1800), 2.0f);
    EXPECT_EQ(tray->popupPosition(400), QPoint(1030, 50));
    tray->setScreenSize(QSize(1920, 1080), 1.0f);

    TestEnv::LogCapture log;
    tray->showPopupMessage(7);
    EXPECT_TRUE(log.contains(QStringLiteral("Show popup message:  7")));
    EXPECT_FALSE(tray->messageVisible());

    tray->showPopupMessage(Controllers::MachineFound);
    EXPECT_TRUE(tray->messageVisible());
    EXPECT_TRUE(tray->vmFound());
    QQuickWidget* popup = tray->popupWindow();
    ASSERT_TRUE(popup && popup->isVisible());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return popup->pos() == tray->popupPosition(popup->width()); }, 5000));
    EXPECT_EQ(popup->height(), 150);
    QDir().mkpath(QStringLiteral("screenshots"));
    TestEnv::settle(500);
    popup->grabFramebuffer().save(QStringLiteral("screenshots/tray-popup.png"));

    QSignalSpy restore(tray.get(), &SysTrayController::restoreRequested);
    tray->popupClicked();
    EXPECT_EQ(restore.size(), 1);
    emit host.uiModel()->queueModel()->focusIn();
    EXPECT_FALSE(tray->messageVisible());
    EXPECT_FALSE(popup->isVisible());
}

// The settings' switch turns a running tray off and on; one switched off at launch switches
// the setting off and never shows an icon.
TEST_F(TrayTest, SwitchedOnAndOffAndOffAtLaunch)
{
    startSignedIn();
    EXPECT_TRUE(tray->toggleTrayState());
    EXPECT_FALSE(tray->isRunning());
    EXPECT_FALSE(tray->iconVisible());
    EXPECT_TRUE(tray->toggleTrayState());
    EXPECT_TRUE(tray->isRunning());
    EXPECT_TRUE(tray->iconVisible());
    tray.reset();

    Core::Video::FFMPEG::LaunchOptions* options = TestEnv::platform()->getOptions();
    options->sysTrayDisabled = true;
    auto disabled = std::make_unique<SysTrayController>(&host, TestEnv::platform());
    disabled->setRoot(&root);
    EXPECT_FALSE(disabled->isRunning());
    EXPECT_FALSE(disabled->iconVisible());
    EXPECT_FALSE(host.settings()->advancedSetting(Global::Settings::Advanced_ShowTrayIcon));
    EXPECT_FALSE(disabled->toggleTrayState());
    options->sysTrayDisabled = false;
}

} // namespace
