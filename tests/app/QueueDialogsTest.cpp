#include "common/QuickItems.h"
#include "shell/ShellFixture.h"

#include "app/GlobalHelper.h"
#include "base/AppInfo.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "controllers/UpdateController.h"
#include "events/Controllers.h"
#include "events/Events.h"
#include "peers/TestCa.h"
#include "peers/UpdateRepository.h"
#include "platform/UpdateFeed.h"
#include "ui/Page.h"
#include "ui/PageManager.h"
#include "view/INavigationController.h"
#include "view/Navigation.h"
#include "view/NavigationManager.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"
#include "view/User.h"
#include "view/UserView.h"

#include <QColor>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

int qInitResources_mac();
int qInitResources_pvl2_common();
int qInitResources_pvl2_ui();

namespace {

using Action = VtrlUI::Navigation::ActionType;
using M = Global::ModalsController;

// Records the web addresses that would reach the browser.
class WebLinks : public QObject
{
    Q_OBJECT
public:
    WebLinks()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~WebLinks() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

// The streaming controller's answers to the in-stream dialogs, as the dialogs call them.
class StreamAnswers : public QObject
{
    Q_OBJECT
public:
    QStringList calls;

public slots:
    void timeoutHereClicked() { calls << QStringLiteral("timeoutHere"); }
    void priorityContinue() { calls << QStringLiteral("priorityContinue"); }
    void priorityCancel() { calls << QStringLiteral("priorityCancel"); }
    void closeExitDialog() { calls << QStringLiteral("closeExitDialog"); }
    void exitSession() { calls << QStringLiteral("exitSession"); }
};

// The client's own store, also before its application object names it.
QString company()
{
    return QString::fromStdString(AppInfo::CompanyName());
}
QString application()
{
    return QString::fromStdString(AppInfo::AppName());
}

QString version(int minorStep)
{
    const Version ours = Platform::UpdateFeed::clientVersion();
    return QString::fromStdString(std::string(Version(ours.major, ours.minor + minorStep, 0)));
}

// The whole client against an update repository of the test's own on loopback, whose
// changelog and feed the client reads; the repository offers this client's own version
// at the start, so no dialog waits when a test begins.
class QueueDialogsTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(repository.listen());
        repository.publishFeed(false, version(0));
        repository.server().serve("/changelog.md",
                                  "2.1.0\n- Faster start <b>here</b>\n- Calmer fans\n\n2.0.0\n- older");
        const QString caFile = folder.filePath(QStringLiteral("ca.pem"));
        ASSERT_TRUE(Peers::TestCa::instance().saveCaCertificate(caFile));
        {
            QSettings store(company(), application());
            store.setValue(QStringLiteral("Service/updateRepository"), repository.baseUrl());
            store.setValue(QStringLiteral("Service/mediaAddress"), QStringLiteral("https://media.vantrelium.example"));
            store.setValue(QStringLiteral("Network/extraCaFile"), caFile);
        }
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        window = qobject_cast<QQuickWindow*>(gui()->mainWindow());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, int(TestEnv::slackBound(5000))));
        QQmlContext* root = gui()->engine()->rootContext();
        helper = qvariant_cast<Global::GlobalHelper*>(root->contextProperty(QStringLiteral("gHelper")));
        navManager = qvariant_cast<VtrlUI::NavigationManager*>(root->contextProperty(QStringLiteral("cppNavManager")));
        nav = controller()->navigationController();
        modals = controller()->modalsCtrl();
        updates = controller()->uiModel()->updModel();
        ASSERT_TRUE(helper && navManager && nav && modals && updates);
        // The start-up check has read the feed (and found nothing newer) before a test runs.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return requested("/Updates.xml"); }, 10000));
        TestEnv::settle(100);
        ASSERT_EQ(modals->current(), -1);
        ASSERT_FALSE(nav->popWorkMode()) << "the work-mode stack starts empty";
        nav->selectNavigationWorkMode(1);
        helper->setSplashShown(true);
        window->resize(1366, 768);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return window->contentItem()->width() == 1366; }, 3000));
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        QSettings store(company(), application());
        for (const char* key : {"Service/updateRepository", "Service/mediaAddress", "Network/extraCaFile"})
            store.remove(QLatin1String(key));
    }

    bool requested(const QByteArray& path)
    {
        for (const auto& request : repository.server().requests())
            if (request.path.startsWith(path))
                return true;
        return false;
    }
    QQuickItem* item(const char* name) const
    {
        return TestEnv::findItem(window->contentItem(), QString::fromLatin1(name));
    }
    bool shown(const char* name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    QString text(const char* name) const { return item(name)->property("text").toString(); }
    void click(const char* name)
    {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    }
    void press(Action button) { emit navManager->navigationAction(button, true); }
    // One push while the dialog showed, popped as it went.
    void expectBalanced()
    {
        EXPECT_EQ(modals->current(), -1);
        EXPECT_EQ(nav->workMode(), 1);
        EXPECT_FALSE(nav->popWorkMode());
        nav->selectNavigationWorkMode(1);
    }
    void screenshot(const QString& name)
    {
        QTest::qWait(50); // a frame at the current size
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    }
    // A manual check against the repository's feed, as the update button asks for it.
    void check()
    {
        controller()->updateCtrl()->checkUpdates(false);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown("needUpdate"); }, 10000));
        EXPECT_EQ(modals->current(), M::UpdateDialog);
        EXPECT_EQ(nav->workMode(), 0);
    }

    Peers::UpdateRepository repository;
    QTemporaryDir folder;
    QQuickWindow* window = nullptr;
    Global::GlobalHelper* helper = nullptr;
    VtrlUI::NavigationManager* navManager = nullptr;
    VtrlUI::Navigation::INavigationController* nav = nullptr;
    Global::ModalsController* modals = nullptr;
    VtrlUI::UpdaterModel* updates = nullptr;
};

// What the repository offers decides the dialog's words and buttons; Skip and Awesome
// close it, a forced offer has no Skip, and ten clicks in the hidden corner close even that.
TEST_F(QueueDialogsTest, TheUpdateDialogShowsTheRepositorysOffer)
{
    struct Case
    {
        const char* name;
        QString offered;
        bool forced;
        QString title;
        QString main;
        bool second;
        const char* closeBy;
    };
    const std::vector<Case> cases{
        {"an update", version(1), false, QStringLiteral("Update available"), QStringLiteral("INSTALL"), true,
         "needUpdate.second"},
        {"a forced update", version(1), true, QStringLiteral("Update available"), QStringLiteral("INSTALL"), false,
         "needUpdate.hiddenArea"},
        {"no update", version(0), false, QStringLiteral("Your app is up to date"), QStringLiteral("AWESOME"), false,
         "needUpdate.main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        repository.publishFeed(false, c.offered, c.forced);
        check();
        EXPECT_EQ(text("needUpdate.title"), c.title);
        EXPECT_EQ(text("needUpdate.main"), c.main);
        EXPECT_EQ(shown("needUpdate.second"), c.second);
        EXPECT_EQ(updates->forceUpdate(), c.forced);
        ASSERT_TRUE(
            TestEnv::waitUntil([&] { return text("needUpdate.changelogTitle") == QLatin1String("2.1.0"); }, 5000));
        EXPECT_EQ(text("needUpdate.changelogBody"), QStringLiteral("- Faster start <b>here</b>\n- Calmer fans"));
        EXPECT_EQ(item("needUpdate.changelogBody")->property("textFormat").toInt(), 0) << "plain text";
        screenshot(QStringLiteral("dialog-update-") + QString::fromLatin1(c.name).replace(QLatin1Char(' '), '-'));
        const int clicks = QByteArray(c.closeBy) == "needUpdate.hiddenArea" ? 10 : 1;
        for (int i = 0; i < clicks; ++i) {
            EXPECT_TRUE(shown("needUpdate")) << "after " << i << " clicks";
            click(c.closeBy);
        }
        EXPECT_FALSE(shown("needUpdate"));
        EXPECT_FALSE(updates->forceUpdate());
        expectBalanced();
    }
}

// A forced update leaves the close button only the way out of the application: it asks
// the engine to quit, which ends the application's event loop.
TEST_F(QueueDialogsTest, ClosingAForcedUpdateQuitsTheApplication)
{
    repository.publishFeed(false, version(1), true);
    check();
    EXPECT_FALSE(shown("needUpdate.second"));
    QSignalSpy quit(gui()->engine(), &QQmlEngine::quit);
    click("needUpdate.close");
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(shown("needUpdate")) << "nothing else happens on the way out";
}

// Install starts the download from the repository; a missing archive ends in the error
// line, with the buttons gone, until the dialog is closed.
// This client runs from the build tree, a folder its installer did not make: Install
// downloads nothing and the dialog says how to update instead.
TEST_F(QueueDialogsTest, InstallOutsideAnInstallationIsRefusedAndSaysHowToUpdate)
{
    repository.publishFeed(false, version(1));
    check();
    // The controller's A presses the dialog's focused button: Install.
    press(Action::ButtonA);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return updates->updateProgress() < 0; }, 10000));
    EXPECT_FALSE(requested(Peers::UpdateRepository::archivePath(false)));
    EXPECT_TRUE(updates->downloading());
    EXPECT_FALSE(shown("needUpdate.main"));
    EXPECT_TRUE(shown("needUpdate.status"));
    EXPECT_EQ(text("needUpdate.status"), TextsManager::_gTexts->get(GTexts::Txt_Update_NotOwnFolder));
    EXPECT_EQ(item("needUpdate.progress")->width(), 0);
    screenshot(QStringLiteral("dialog-update-failed"));
    click("needUpdate.close");
    EXPECT_FALSE(updates->downloading());
    EXPECT_FALSE(shown("needUpdate"));
    expectBalanced();

    // The switch to the latest channel is refused the same way; Cancel ends the switch.
    for (const char* button : {"needUpdate.main", "needUpdate.second"}) {
        SCOPED_TRACE(button);
        repository.server().serve("/latest/changelog.md", "3.0.0\n- the latest");
        modals->showSwitchStableLatestDialog();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown("needUpdate"); }, 3000));
        EXPECT_EQ(text("needUpdate.title"), QStringLiteral("Update app"));
        EXPECT_EQ(text("needUpdate.second"), QStringLiteral("CANCEL"));
        EXPECT_TRUE(
            TestEnv::waitUntil([&] { return text("needUpdate.changelogTitle") == QLatin1String("3.0.0"); }, 5000));
        screenshot(QStringLiteral("dialog-update-switch"));
        click(button);
        const bool installs = QByteArray(button) == "needUpdate.main";
        if (installs) {
            // The last failure's -1 stays until a download reports: the refusal shows in its code.
            ASSERT_TRUE(TestEnv::waitUntil([&] { return updates->errorCode() == 2; }, 10000));
            EXPECT_FALSE(requested(Peers::UpdateRepository::archivePath(true)));
            click("needUpdate.close");
        }
        EXPECT_FALSE(updates->stableLatestSwitching());
        EXPECT_FALSE(shown("needUpdate"));
        expectBalanced();
    }
}

// The crash-report question and the free-time notice, by mouse and by controller: each
// closes the way it says, and the stack of work modes comes back to the pages.
TEST_F(QueueDialogsTest, CrashReportQuestionAndFreeTimeNoticeCloseAsTheySay)
{
    modals->showConsentDialog();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown("crashReportsRestart"); }, 3000));
    EXPECT_EQ(nav->workMode(), 0);
    EXPECT_EQ(text("crashReportsRestart.relaunch"), QStringLiteral("RELAUNCH NOW"));
    screenshot(QStringLiteral("dialog-crash-reports-restart"));
    click("crashReportsRestart.cancel");
    EXPECT_FALSE(shown("crashReportsRestart"));
    expectBalanced();
    modals->showConsentDialog();
    press(Action::ButtonB);
    EXPECT_FALSE(shown("crashReportsRestart"));
    expectBalanced();

    Core::View::UserView* view = controller()->theUser()->view();
    view->setRemainingTime(QStringLiteral("1 h 30 min"));
    struct Case
    {
        const char* name;
        std::function<void()> acknowledge;
    };
    const std::vector<Case> cases{
        {"A", [&] { press(Action::ButtonA); }},
        {"B", [&] { press(Action::ButtonB); }},
        {"a click on the panel",
         [&] {
             QQuickItem* panel = item("remainingHours");
             QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                               panel->mapToScene(QPointF(panel->width() / 2, 12)).toPoint());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setRemainingNotified(false);
        // Not over the page spinner: the notice waits for it.
        controller()->theUser()->enablePageSpinner(true);
        modals->showDialog(M::FreeTimeDialog);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return view->pageSpinnerVisible() != 0; }, 3000));
        EXPECT_FALSE(shown("freeTimeDialog"));
        controller()->theUser()->enablePageSpinner(false);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown("freeTimeDialog"); }, 3000));
        press(Action::ButtonX);
        EXPECT_TRUE(shown("freeTimeDialog")) << "X is no answer";
        c.acknowledge();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return !shown("freeTimeDialog"); }, 3000));
        EXPECT_TRUE(view->remainingNotified());
        expectBalanced();
    }
}

// The sign-in page's welcome panel: its document links go through the page to the
// browser, and it hides its centre while the forgotten-password panel shows.
TEST_F(QueueDialogsTest, TheWelcomePanelOpensTheDocumentsThroughThePage)
{
    VtrlUI::PageManager* pages = gui()->pageManager();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->loadProgress() >= 1.0; }, 10000));
    pages->showPage(VtrlUI::Login);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown("login.startPanel"); }, 3000));
    WebLinks browser;
    click("startFaq.privacy");
    click("startFaq.terms");
    ASSERT_EQ(browser.opened.size(), 2U);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("https://media.vantrelium.example/media/privacy_policy.pdf")));
    EXPECT_EQ(browser.opened[1], QUrl(QStringLiteral("https://media.vantrelium.example/media/terms_of_use.pdf")));
    EXPECT_TRUE(shown("startPanel.center"));
    screenshot(QStringLiteral("page-login-welcome"));

    // The fields' captions: the error colour on a fault, the accent while focused.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, int(TestEnv::slackBound(5000))));
    QQuickItem* email = item("login.email");
    struct Case
    {
        bool error;
        const char* focused;
        QColor colour;
    };
    for (const Case& c :
         {Case{false, "login.password", QColor("#9B99AD")}, Case{false, "login.email", QColor("#00A3FF")},
          Case{true, "login.email", QColor("#FF3E3E")}, Case{true, "login.password", QColor("#FF3E3E")}}) {
        email->setProperty("error", c.error);
        QMetaObject::invokeMethod(item(c.focused), "takeFocus");
        EXPECT_EQ(item("login.email.label")->property("color").value<QColor>(), c.colour) << c.error << c.focused;
    }

    QMetaObject::invokeMethod(pages->page(VtrlUI::Login), "forgotClicked");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !shown("startPanel.center"); }, 3000));
    EXPECT_TRUE(shown("startFaq.privacy"));
}

// The splash and the window open on the screen of the stored position; a position no
// screen holds, or none stored, gives no screen and the window is centred.
TEST_F(QueueDialogsTest, TheStoredPositionNamesTheScreen)
{
    struct Case
    {
        int windowX, windowY, maximizeX, maximizeY;
        bool maximized;
        bool onScreen;
        int x, y;
    };
    for (const Case& c :
         {Case{120, 90, -1, -1, false, true, 120, 90}, Case{-1, -1, -1, -1, false, false, -1, -1},
          Case{9000, 9000, -1, -1, false, false, 9000, 9000}, Case{9000, 9000, 40, 30, true, true, 40, 30}}) {
        Global::Settings::WindowGeometry geometry;
        geometry.windowX = c.windowX;
        geometry.windowY = c.windowY;
        geometry.maximizeX = c.maximizeX;
        geometry.maximizeY = c.maximizeY;
        geometry.maximizeState = c.maximized;
        controller()->settings()->saveWindowSettings(geometry);
        QVariant saved;
        ASSERT_TRUE(QMetaObject::invokeMethod(window, "_savedPosition", Q_RETURN_ARG(QVariant, saved)));
        const QVariantMap position = saved.toMap();
        EXPECT_EQ(!position.value(QStringLiteral("screen")).isNull(), c.onScreen) << c.windowX << " " << c.maximized;
        EXPECT_EQ(position.value(QStringLiteral("x")).toInt(), c.x);
        EXPECT_EQ(position.value(QStringLiteral("y")).toInt(), c.y);
    }
    controller()->settings()->saveWindowSettings({});
}

// During a stream the inactivity, priority and exit dialogs answer through the streaming
// controller, and take the game controller from the remote machine while they show.
TEST_F(QueueDialogsTest, InStreamDialogsAnswerThroughTheStreamingController)
{
    StreamAnswers answers;
    gui()->engine()->rootContext()->setContextProperty(QStringLiteral("streamingCtrl"), &answers);
    VtrlUI::UIModel* model = controller()->uiModel();
    model->streamModel()->setStreamStarted(true);
    const auto operate = [&] { return controller()->events()->controllers()->operateMode(); };
    using Mode = Core::Events::Controllers::OperateMode;
    struct Case
    {
        const char* name;
        M::ModalDialogIndex dialog;
        const char* item;
        std::function<void()> answer;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"inactivity by click",
         M::TimeoutDialog,
         "timeoutDialog",
         [&] { click("timeout.btnStillHere"); },
         {QStringLiteral("timeoutHere")}},
        {"inactivity by A and B",
         M::TimeoutDialog,
         "timeoutDialog",
         [&] {
             press(Action::ButtonA);
             press(Action::ButtonB);
         },
         {QStringLiteral("timeoutHere"), QStringLiteral("timeoutHere")}},
        {"priority by clicks",
         M::PriorityDialog,
         "priorityDialog",
         [&] {
             click("timeout.btnTerminate");
             click("timeout.btnConnect");
         },
         {QStringLiteral("priorityCancel"), QStringLiteral("priorityContinue")}},
        // The group starts on Terminate.
        {"priority by A",
         M::PriorityDialog,
         "priorityDialog",
         [&] { press(Action::ButtonA); },
         {QStringLiteral("priorityCancel")}},
        {"exit",
         M::ExitDialog,
         "exitDialog",
         [&] {
             click("exit.btnGoBack");
             click("exit.btnCloseApp");
         },
         {QStringLiteral("closeExitDialog"), QStringLiteral("exitSession")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.calls.clear();
        model->setTimeout(75);
        model->setPriorityTimer(12);
        controller()->setControllersOperateMode(Mode::Server);
        modals->showDialogNow(c.dialog);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(c.item) && item(c.item)->opacity() == 1.0; }, 3000));
        EXPECT_EQ(nav->workMode(), 0);
        EXPECT_EQ(operate(), Mode::Navigation) << "the pad drives the dialog, not the game";
        screenshot(QStringLiteral("dialog-stream-") + QString::fromLatin1(c.name).replace(QLatin1Char(' '), '-'));
        c.answer();
        EXPECT_EQ(answers.calls, c.expected);
        // The controllers close these dialogs once they have acted.
        modals->dialogClosed();
        EXPECT_EQ(operate(), Mode::Server);
        expectBalanced();
    }
    EXPECT_EQ(TestEnv::findItem(item("timeoutDialog"), QStringLiteral("countdown.value"))->property("text").toString(),
              QStringLiteral("75"));
    EXPECT_EQ(TestEnv::findItem(item("priorityDialog"), QStringLiteral("countdown.value"))->property("text").toString(),
              QStringLiteral("12"));
    model->streamModel()->setStreamStarted(false);
}

// The notice stays hidden until a stream runs; over a waiting dialog it takes A and B for
// nothing, and once it lowers its flag after 7 s the dialog behind it gets them again.
TEST_F(QueueDialogsTest, UnstableConnectionNoticeTakesThePressesWhileItShows)
{
    VtrlUI::UIModel* model = controller()->uiModel();
    // Raised before the stream started it stays hidden.
    model->setUnstableConVisible(true);
    TestEnv::settle(100);
    EXPECT_FALSE(shown("unstableConnection"));
    model->setUnstableConVisible(false);
    model->streamModel()->setStreamStarted(true);
    StreamAnswers answers;
    gui()->engine()->rootContext()->setContextProperty(QStringLiteral("streamingCtrl"), &answers);
    modals->showDialog(M::PriorityDialog);
    QElapsedTimer clock;
    clock.start();
    model->setUnstableConVisible(true);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] { return shown("unstableConnection") && item("unstableConnection")->opacity() == 1.0; }, 3000));
    screenshot(QStringLiteral("notice-unstable-connection"));
    press(Action::ButtonA);
    press(Action::ButtonB);
    EXPECT_TRUE(answers.calls.isEmpty()) << "the notice takes the presses";
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !model->unstableConVisible(); }, 12000));
    // Its 7 s run from the raised flag; a coarse timer may end up to a twentieth early.
    EXPECT_GE(clock.elapsed(), 6600);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !shown("unstableConnection"); }, 3000));
    press(Action::ButtonA);
    EXPECT_EQ(answers.calls, QStringList{QStringLiteral("priorityCancel")});
    modals->dialogClosed();
    expectBalanced();
    model->streamModel()->setStreamStarted(false);
}

// The top panel shows the user's picture in a circle, and the empty avatar when the picture
// is missing or cannot be read.
TEST_F(QueueDialogsTest, TheAvatarIsRoundAndFallsBackToTheEmptyOne)
{
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString picture = folder.filePath(QStringLiteral("avatar.png"));
    ASSERT_TRUE(red.save(picture));
    QQmlComponent component(gui()->engine(), QUrl(QStringLiteral("qrc:/Common/TopPanel.qml")));
    std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(panel) << component.errorString().toStdString();
    panel->setParentItem(item("pageTarget"));
    panel->setWidth(item("pageTarget")->width());
    struct Case
    {
        QString source;
        bool red;
    };
    for (const Case& c : {Case{QUrl::fromLocalFile(picture).toString(), true},
                          Case{QUrl::fromLocalFile(folder.filePath(QStringLiteral("gone.png"))).toString(), false},
                          Case{QString(), false}}) {
        panel->setProperty("userAvatar", c.source);
        QQuickItem* avatar = TestEnv::findItem(panel.get(), QStringLiteral("topPanel.avatar"));
        ASSERT_NE(avatar, nullptr);
        const QPoint centre = avatar->mapToScene(QPointF(15, 15)).toPoint();
        const QPoint corner = avatar->mapToScene(QPointF(1, 1)).toPoint();
        QImage shot;
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] {
                QTest::qWait(20);
                shot = window->grabWindow();
                return (shot.pixelColor(centre) == QColor(Qt::red)) == c.red;
            },
            3000))
            << c.source.toStdString();
        EXPECT_NE(shot.pixelColor(corner), QColor(Qt::red)) << "outside the circle";
    }
    screenshot(QStringLiteral("top-panel-avatar"));
}

// Every bundle registers under its own name (a wrong name does not link) and holds its pictures.
TEST(ResourceBundles, RegisterUnderTheirNames)
{
    for (const auto& [init, file] :
         std::vector<std::pair<int (*)(), const char*>>{{&qInitResources_mac, ":/img/mac/preloader.svg"},
                                                        {&qInitResources_pvl2_common, ":/Common/StartPanel.qml"},
                                                        {&qInitResources_pvl2_ui, ":/desktop/NeedUpdate.qml"}}) {
        EXPECT_EQ(init(), 1) << file;
        EXPECT_TRUE(QFile::exists(QString::fromLatin1(file))) << file;
    }
}

} // namespace

#include "QueueDialogsTest.moc"
