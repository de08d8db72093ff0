/*
 * Runs the shell in this process and checks its main window: dialogs and their callbacks, links,
 * the title bar, the queue, the pages, the default size and the font. Input comes in three ways:
 * mouse clicks on items found by name, navigation signals emitted directly, and a virtual pad that
 * the client's controller code has to notice. SetUp() leaves work mode 1 over an empty stack; an
 * open dialog pushes mode 0, and expectBalanced() confirms that the push was undone. showContent()
 * takes a test past the splash to a known size.
 */
#include "common/QuickItems.h"
#include "shell/ShellFixture.h"

#include "app/GlobalHelper.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "events/Controllers.h"
#include "events/Events.h"
#include "events/VirtualPad.h"
#include "net/Client.h"
#include "ui/ModalDialogs.h"
#include "ui/Page.h"
#include "ui/PageManager.h"
#include "video/ViewportFit.h"
#include "view/INavigationController.h"
#include "view/Navigation.h"
#include "view/NavigationController.h"
#include "view/NavigationManager.h"
#include "view/QueueModel.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"
#include "view/User.h"
#include "view/UserView.h"

#include <QDesktopServices>
#include <QDir>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRawFont>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Action = VtrlUI::Navigation::ActionType;

// Records what would reach the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // For these schemes QDesktopServices::openUrl() now calls open() on this object and starts no
    // outside program. Schemes that the client must refuse are listed too, so that a link let
    // through by mistake is recorded here.
    Browser()
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The handlers belong to the whole process and point at this object, so they must be removed
    // before it goes.
    ~Browser() override
    {
        for (const char* scheme : {"http", "https", "file", "javascript", "ftp"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

class WindowTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failure or skip in the base SetUp() ends only that call. Without this return the lines
        // below would go on with a client that may not have started.
        if (HasFatalFailure() || IsSkipped())
            return;
        window = qobject_cast<QQuickWindow*>(gui()->mainWindow());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, int(TestEnv::slackBound(5000))));
        QQmlContext* root = gui()->engine()->rootContext();
        dialogs = qvariant_cast<VtrlUI::ModalDialogs*>(root->contextProperty(QStringLiteral("cppModalDialogs")));
        helper = qvariant_cast<Global::GlobalHelper*>(root->contextProperty(QStringLiteral("gHelper")));
        navManager = qvariant_cast<VtrlUI::NavigationManager*>(root->contextProperty(QStringLiteral("cppNavManager")));
        nav = controller()->navigationController();
        ASSERT_TRUE(dialogs && helper && navManager && nav);
        // False means that there was nothing to pop. Mode 1 is then selected as the base that
        // expectBalanced() looks for after the dialogs have closed.
        ASSERT_FALSE(nav->popWorkMode()) << "the work-mode stack starts empty";
        nav->selectNavigationWorkMode(1);
    }

    QQuickItem* item(const char* name) const
    {
        return TestEnv::findItem(window->contentItem(), QString::fromLatin1(name));
    }
    // Does not wait: the item has to be there and visible already, so callers first wait for the
    // dialog that holds it. The click goes to the item's centre, mapped to window coordinates.
    void click(const char* name)
    {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    // Past the splash at once, at the size of a small screen.
    void showContent()
    {
        helper->setSplashShown(true);
        window->resize(1366, 768);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return window->contentItem()->width() == 1366; }, 3000));
    }
    // Skips the pad and its thread: the signal carries a button already turned into an Action, so
    // direct connections have run when this returns.
    void press(Action button) { emit navManager->navigationAction(button, true); }
    // Pads reach the interface only while a window of the client has the focus; the first
    // press only says a controller is in use.
    void plugPad(VirtualPad& pad)
    {
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, int(TestEnv::slackBound(5000))));
        controller()->setControllersOperateMode(Core::Events::Controllers::OperateMode::Navigation);
        ASSERT_TRUE(pad.ok());
        // The pad is pressed only once the client lists exactly one; an earlier press could go
        // unnoticed.
        ASSERT_TRUE(
            TestEnv::waitUntil([&] { return controller()->events()->controllers()->pads().size() == 1; }, 3000));
        press(pad, SDL_CONTROLLER_BUTTON_X);
    }
    // The pause after each edge lets the client see the press before the release, and the release
    // before whatever the test does next.
    static void press(VirtualPad& pad, int button)
    {
        pad.button(button, true);
        TestEnv::settle(30);
        pad.button(button, false);
        TestEnv::settle(30);
    }
    bool dialogShown() const
    {
        QQuickItem* dialog = item("modalDialog");
        return dialog && dialog->isVisible();
    }
    // A controller of another type gives 0, so a test that expects a depth of 1 fails instead of
    // passing unnoticed.
    std::size_t stackDepth() const
    {
        auto* navigation = dynamic_cast<VtrlUI::Navigation::NavigationController*>(nav);
        return navigation ? navigation->stackDepth() : 0;
    }
    // The host popped what it pushed: pages again, nothing left on the stack.
    void expectBalanced()
    {
        EXPECT_EQ(nav->workMode(), 1);
        // The pop is part of the check: on a balanced stack it finds nothing and returns false,
        // while a push left behind would make it succeed and fail the test. Mode 1 is selected
        // again afterwards, because the expectations do not stop the test and a later round needs
        // the same base.
        EXPECT_FALSE(nav->popWorkMode());
        nav->selectNavigationWorkMode(1);
    }
    void screenshot(const QString& name)
    {
        QTest::qWait(50); // a frame at the current size
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        // save() returns false for an empty grab as well as for a file that cannot be written, so
        // both fail the test.
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    }

    QQuickWindow* window = nullptr;
    VtrlUI::ModalDialogs* dialogs = nullptr;
    Global::GlobalHelper* helper = nullptr;
    VtrlUI::NavigationManager* navManager = nullptr;
    VtrlUI::Navigation::INavigationController* nav = nullptr;
};

// Each case goes through the same round: open the dialog, compare its title and visible parts,
// click one button, then check that the dialog has closed and the work mode is back.
TEST_F(WindowTest, EveryReadyMadeDialogOpensInTheHostAndItsButtonsCallBack)
{
    showContent();
    std::vector<int> calls;
    const auto record = [&calls](int index) {
        calls.push_back(index);
        return true;
    };
    struct Case
    {
        const char* name;
        std::function<void()> open;
        const char* button;
        QString title;
        // The three flags after the title give the expected visibility of the dialog's parts.
        // `recorded` is set where the dialog is given the `record` callback; the others have no
        // call to compare.
        bool icon, lastGame, currentGame, recorded;
    };
    const std::vector<Case> cases{
        {"subscription", [&] { dialogs->showActivateSubscriptionDialog(); }, "modalDialog.btn0",
         QStringLiteral("Activate Your<br/>Subscription"), true, false, false, false},
        {"saving", [&] { dialogs->showSavingDialog(); }, "modalDialog.btn0",
         QStringLiteral("Saving your gaming progress..."), true, false, false, false},
        {"blocked", [&] { dialogs->showUserBlockedDialog(); }, "modalDialog.btn0", QStringLiteral("User is blocked"),
         true, false, false, false},
        {"unknown", [&] { dialogs->showAlreadyRunningUnknown(record, QString(), QStringLiteral("Old <b>game</b>")); },
         "modalDialog.btn1", QStringLiteral("Perhaps this game is already running?"), false, true, false, true},
        {"live", [&] { dialogs->showAlreadyRunningLive(record, QString(), QStringLiteral("Old game")); },
         "modalDialog.btn0", QStringLiteral("The game is running:"), false, true, false, true},
        {"limit",
         [&] {
             // The only case that names two games, so it alone expects both the last and the
             // current game to be visible.
             dialogs->showSessionLimitDialog(record, QString(), QStringLiteral("New game"), QString(),
                                             QStringLiteral("Old game"));
         },
         "modalDialog.btn1", QStringLiteral("The game is running:"), false, true, true, true},
        {"poweroff", [&] { dialogs->showPowerOffDialog(); }, "modalDialog.btn1", QStringLiteral("Power Off"), false,
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One vector serves all the cases, so calls from the case before must not count here.
        calls.clear();
        c.open();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogShown(); }, 5000));
        EXPECT_EQ(nav->workMode(), 0);
        EXPECT_EQ(item("modalDialog.title")->property("text").toString(), c.title);
        EXPECT_EQ(item("modalDialog.icon")->isVisible(), c.icon);
        EXPECT_EQ(item("modalDialog.lastGame")->isVisible(), c.lastGame);
        EXPECT_EQ(item("modalDialog.currentGame")->isVisible(), c.currentGame);
        screenshot(QStringLiteral("dialog-") + QLatin1String(c.name));
        click(c.button);
        EXPECT_FALSE(dialogs->visible());
        EXPECT_FALSE(dialogShown());
        if (c.recorded) {
            // The expected index is read from the item's name: "modalDialog.btn1" ends in '1' and
            // gives {1}, "modalDialog.btn0" gives {0}. Comparing whole vectors also catches a
            // callback that runs twice.
            EXPECT_EQ(calls, std::vector<int>{QByteArray(c.button).endsWith('1') ? 1 : 0});
        }
        expectBalanced();
    }
}

// The window's own buttons lie over every dialog's veil: its close button works with a dialog
// up, and the size the window then has is what the next start opens with.
TEST_F(WindowTest, TheCloseButtonWorksUnderADialogAndKeepsTheWindowSize)
{
    // Past the splash as the user sees it: from then on the window's size is its own.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return helper->splashShown(); }, 8000));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return window->width() >= 1024; }, 3000));
    window->resize(1500, 900);
    VtrlUI::SettingsModel* model = controller()->uiModel()->settingsModel();
    // The new size reaches the model through a later event. Waiting for 1500 by 900 here ensures
    // that the close below has this size to store and not an earlier one.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return model->windowWidth() == 1500 && model->windowHeight() == 900; }, 3000));
    dialogs->showPowerOffDialog();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogShown(); }, 5000));
    // Created just before the click, to tie the message to the close button.
    TestEnv::LogCapture log;
    click("titleBar.close");
    EXPECT_TRUE(log.contains(QStringLiteral("Close app caught")));
    // Read back through the settings and not from the model, which held the size before the click.
    const Global::Settings::WindowGeometry stored = controller()->settings()->loadWindowSettings();
    EXPECT_EQ(stored.width, 1500);
    EXPECT_EQ(stored.height, 900);
    // An open dialog counts as a push, so it is hidden before the balance is checked.
    dialogs->hide();
    expectBalanced();
}

// While a pad is in use each button the pad presses carries that pad button's glyph; a
// launcher we have no picture of shows the default one rather than an empty space.
TEST_F(WindowTest, PadGlyphsShowWhileAPadIsInUseAndAnUnknownLauncherShowsTheDefaultPicture)
{
    showContent();
    VtrlUI::UIModel* model = controller()->uiModel();
    // No pad is plugged in for this test. The flag alone switches the glyphs, so the same open
    // dialog can be examined in both states.
    model->setControllerUsed(false);
    dialogs->show(
        QStringLiteral("Before you start"), QStringLiteral("Sign in"), {QStringLiteral("CANCEL"), QStringLiteral("OK")},
        [](int) { return true; }, 1, QStringLiteral("qrc:/img/platforms/unknownstore.svg"), 400, 395, 60, 60, true,
        true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogShown(); }, 5000));
    QQuickItem* icon = item("modalDialog.icon");
    EXPECT_TRUE(icon->property("source").toUrl().toString().endsWith(QLatin1String("/platforms/default.svg")));
    // Status 1 is Image.Ready in QML: the default picture was really loaded, which the source
    // address alone would not show.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return icon->property("status").toInt() == 1; }, 3000)) << "loaded";
    EXPECT_FALSE(item("modalDialog.btn0.padHint")->isVisible());
    EXPECT_FALSE(item("modalDialog.btn1.padHint")->isVisible());
    model->setControllerUsed(true);
    struct Case
    {
        const char* button;
        const char* glyph;
    };
    // With two buttons, B belongs to the first (CANCEL) and A to the second (OK). The glyphs have
    // to match what the pad buttons do.
    for (const Case& c :
         {Case{"modalDialog.btn0.padHint", "/buttonB.svg"}, Case{"modalDialog.btn1.padHint", "/buttonA.svg"}}) {
        QQuickItem* hint = item(c.button);
        ASSERT_NE(hint, nullptr) << c.button;
        EXPECT_TRUE(hint->isVisible()) << c.button;
        EXPECT_TRUE(hint->property("source").toUrl().toString().endsWith(QLatin1String(c.glyph))) << c.button;
    }
    screenshot(QStringLiteral("dialog-pad-glyphs"));
    dialogs->hide();
    expectBalanced();

    // The rating after a session: the d-pad picks the grade, A goes home.
    controller()->theUser()->setSubscriptions(nlohmann::json::parse(R"({"data":[{"status":"ACTIVE"}]})"));
    emit controller()->terminateMessage(QStringLiteral("Thanks for playing"), QStringLiteral("Rate it"),
                                        QStringLiteral("thanks"), 0, true);
    // The item is looked up on each poll and checked for null, as it may not exist until the
    // message has been handled.
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] { return item("terminate.dPadHint") && item("terminate.dPadHint")->isVisible(); }, 5000));
    EXPECT_TRUE(item("terminate.home.padHint")->isVisible());
    screenshot(QStringLiteral("terminate-pad-glyphs"));
    // No wait follows: the hint's visibility has to change together with the flag.
    model->setControllerUsed(false);
    EXPECT_FALSE(item("terminate.dPadHint")->isVisible());
}

TEST_F(WindowTest, ACallbackThatSaysNoKeepsTheDialogAndTheStackStaysBalanced)
{
    showContent();
    std::vector<int> calls;
    dialogs->show(
        QStringLiteral("Keep?"), QStringLiteral("Body"), {QStringLiteral("NO"), QStringLiteral("YES")},
        [&calls](int index) {
            // The return value decides whether the dialog may close. Here only index 1 gives true,
            // so each other answer has to leave it open.
            calls.push_back(index);
            return index == 1;
        },
        1, QStringLiteral("alarm"), 400, 380, 60, 60, false, true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogShown(); }, 5000));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 60)); // the veil, under the title bar
    click("modalDialog.btn0");
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(nav->workMode(), 0);
    click("modalDialog.btn1");
    // The click on the veil reports -1, the first button 0 and the second 1. The first two were
    // refused and the third closed the dialog, so exactly these three calls are expected, in this
    // order.
    EXPECT_EQ(calls, (std::vector<int>{-1, 0, 1}));
    EXPECT_FALSE(dialogShown());
    expectBalanced();
}

TEST_F(WindowTest, ControllerButtonsPressTheDialogsButtonsAndYTogglesTheNotice)
{
    showContent();
    VtrlUI::UIModel* model = controller()->uiModel();
    struct Case
    {
        int buttons;
        Action pressed;
        std::vector<int> expected;
    };
    // B answers a dialog of two buttons with index 0 but does nothing when there are three, where
    // its list stays empty. A gives index 1 with three buttons and index 0 when there is only one.
    for (const Case& c : {Case{2, Action::ButtonB, {0}}, Case{3, Action::ButtonB, {}}, Case{3, Action::ButtonA, {1}},
                          Case{1, Action::ButtonA, {0}}}) {
        std::vector<int> calls;
        QStringList captions;
        for (int i = 0; i < c.buttons; ++i)
            captions << QString::number(i);
        dialogs->show(
            QStringLiteral("Pad"), QString(), captions,
            [&calls](int index) {
                calls.push_back(index);
                return true;
            },
            0, QString(), 500, 300, 60, 60, true, true);
        // Y is pressed twice to check the notice in both directions, and so that it is off again
        // before the next case. Neither press may reach the callback, since `calls` is compared as
        // a whole below.
        press(Action::ButtonY);
        EXPECT_TRUE(model->beforeStart());
        press(Action::ButtonY);
        EXPECT_FALSE(model->beforeStart());
        press(c.pressed);
        EXPECT_EQ(calls, c.expected) << c.buttons;
        // Where B calls nothing, no answer has closed the dialog, so it is hidden here before the
        // next case opens its own. The balance has to hold in either situation.
        dialogs->hide();
        expectBalanced();
    }
}

TEST_F(WindowTest, OnlyWebLinksOpenAndServiceWordsAreNoMarkup)
{
    Browser browser;
    struct Case
    {
        const char* link;
        bool opens;
    };
    for (const Case& c : {Case{"https://vantrelium.example/help", true}, Case{"http://vantrelium.example/", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"ftp://vantrelium.example/x", false}, Case{"https:///nohost", false}}) {
        browser.opened.clear();
        // The answer and the effect are checked apart: openLink() could return false and still
        // have passed the address on.
        EXPECT_EQ(dialogs->openLink(QString::fromLatin1(c.link)), c.opens) << c.link;
        EXPECT_EQ(browser.opened.size(), c.opens ? 1U : 0U) << c.link;
    }

    showContent();
    const QString message = QStringLiteral("<a href=\"file:///etc/passwd\">Click</a>");
    emit controller()->serviceMessage(message, 0);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogShown(); }, 5000));
    // The service's words must appear as written, so the dialog holds them escaped: "<a" becomes
    // "&lt;a" and no link is made.
    EXPECT_EQ(dialogs->text(), message.toHtmlEscaped());
    // Answers with the first button directly, without a mouse click, to make way for the next
    // dialog.
    dialogs->buttonClicked(0);

    // A game's name from the service in the dialog and in the search results.
    dialogs->showAlreadyRunningLive([](int) { return true; }, QString(), QStringLiteral("<b>Name</b>"));
    // With no name given, findChild() returns the first child item it meets, here the one that
    // shows the game's name. Format 0 is Text.PlainText, so "<b>" is shown as letters.
    EXPECT_EQ(item("modalDialog.lastGame")->findChild<QQuickItem*>()->property("textFormat").toInt(), 0);
    dialogs->hide();
    expectBalanced();
}

TEST_F(WindowTest, TheWindowGrowsOutOfTheSplashAndShowsItsBarsAtTwoSizes)
{
    // Has to come first, while the splash is still up; the waits below let it run out by itself.
    EXPECT_TRUE(item("splash")->isVisible());
    screenshot(QStringLiteral("splash"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return helper->splashShown(); }, 8000));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return window->width() >= 1200; }, 3000));
    EXPECT_GE(window->height(), 600);
    QQuickItem* bar = item("titleBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->height(), Core::UI::ViewportFit::cTopMargin) << "the video item leaves room for this bar";
    // The type is compared as a whole after masking. Qt::ToolTip includes the bit of Qt::Window,
    // so testing that single bit would accept a tool tip as well.
    EXPECT_EQ(window->flags() & Qt::WindowType_Mask, Qt::Window) << "a tool tip would take the keyboard focus away";
    // This hint lies outside the type mask, so the comparison above cannot see it.
    EXPECT_FALSE(window->flags() & Qt::BypassWindowManagerHint);

    QQmlComponent component(gui()->engine(), QUrl(QStringLiteral("qrc:/Common/TopPanel.qml")));
    // The created object belongs to the caller. setParentItem() below only places it in the scene,
    // so the unique_ptr remains its owner.
    std::unique_ptr<QQuickItem> panel(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(panel) << component.errorString().toStdString();
    panel->setParentItem(item("pageTarget"));
    panel->setWidth(item("pageTarget")->width());
    // The name holds both a tag and an entity. Read as markup it would become an italic "Tom"
    // followed by "& Co"; the checks below expect each character to survive.
    panel->setProperty("resultsText", QStringLiteral("[{\"id\":7,\"name\":\"<i>Tom</i> &amp; Co\",\"monetizeType\":"
                                                     "\"free\",\"storePromo\":\"onsale\"}]"));
    panel->findChild<QObject*>(QStringLiteral("topPanel.search"))->setProperty("text", QStringLiteral("tom"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return panel->property("searchPopupVisible").toBool(); }, 3000));
    QQuickItem* name = nullptr;
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] {
            // Searched from the window's content item and not from the panel, since the results
            // need not lie under the panel in the item tree.
            name = TestEnv::findItem(window->contentItem(), QStringLiteral("topPanel.resultName"));
            return name != nullptr;
        },
        3000));
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("<i>Tom</i> &amp; Co"));
    EXPECT_EQ(name->property("textFormat").toInt(), 0); // Text.PlainText

    for (const QSize size : {QSize(1200, 600), QSize(1600, 900)}) {
        window->resize(size);
        panel->setWidth(size.width());
        ASSERT_TRUE(TestEnv::waitUntil([&] { return window->width() == size.width(); }, 3000));
        // The window can report its new width before the scene has been laid out to it, so the bar
        // is measured only after a pause.
        QTest::qWait(100);
        EXPECT_EQ(bar->width(), size.width());
        screenshot(QStringLiteral("main-%1x%2").arg(size.width()).arg(size.height()));
    }
}

// Every full-window dialog pushes the dialogs' work mode while it shows and pops it as it
// hides, whichever dialog interrupts which; a pad on the client's controller thread drives
// the free-time notice and the generic dialog.
TEST_F(WindowTest, APadDrivesTheDialogsAndTheWorkModeStackStaysBalanced)
{
    showContent();
    Global::ModalsController* modals = controller()->modalsCtrl();
    using M = Global::ModalsController;
    struct Case
    {
        M::ModalDialogIndex first;
        M::ModalDialogIndex now;
    };
    // In each pair `first` is shown, `now` interrupts it, and asking for `first` again must not
    // displace `now`. Closing `now` brings `first` back, and closing that leaves no dialog.
    for (const Case c : {Case{M::InitialSettingsDialog, M::CustomDialog}, Case{M::UpdateDialog, M::TimeoutDialog},
                         Case{M::TutorialDialog, M::ExitDialog}, Case{M::ChangelogDialog, M::Overlay},
                         Case{M::QueueDialog, M::PriorityDialog}, Case{M::SwitchShareCrashDialog, M::FreeTimeDialog}}) {
        SCOPED_TRACE(modals->getModalName(c.first).toStdString());
        modals->showDialog(c.first);
        EXPECT_EQ(nav->workMode(), 0);
        EXPECT_EQ(stackDepth(), 1u) << "one push for the one dialog shown";
        modals->showDialogNow(c.now);
        modals->showDialog(c.first);
        EXPECT_EQ(modals->current(), c.now);
        modals->dialogClosed();
        EXPECT_EQ(modals->current(), c.first);
        EXPECT_EQ(nav->workMode(), 0);
        // Still one push after the interruption: returning to the first dialog must neither add a
        // second push nor lose the one it needs.
        EXPECT_EQ(stackDepth(), 1u);
        modals->dialogClosed();
        expectBalanced();
    }

    VirtualPad pad;
    plugPad(pad);
    // Assertions that fail inside plugPad() return only from there, and without a working pad each
    // wait below would run to its limit.
    ASSERT_FALSE(HasFatalFailure());

    controller()->theUser()->view()->setRemainingTime(QStringLiteral("2 h 30 min"));
    // Cleared first, so that finding it set after the press shows that the pad's answer did it.
    controller()->theUser()->view()->setRemainingNotified(false);
    modals->showDialog(M::FreeTimeDialog);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return item("freeTimeDialog")->isVisible(); }, 3000));
    screenshot(QStringLiteral("dialog-freetime"));
    press(pad, SDL_CONTROLLER_BUTTON_A);
    // -1 means that no dialog is current. The press is handled on another thread, so the result is
    // waited for.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return modals->current() == -1; }, 3000));
    EXPECT_TRUE(controller()->theUser()->view()->remainingNotified());
    expectBalanced();

    std::vector<int> calls;
    dialogs->show(
        QStringLiteral("Pad"), QString(), {QStringLiteral("NO"), QStringLiteral("YES")},
        [&calls](int index) {
            calls.push_back(index);
            return true;
        },
        1, QString(), 400, 240, 60, 60, false, true);
    press(pad, SDL_CONTROLLER_BUTTON_B);
    // Waits for a call of any kind; the comparison after it then tells whether B gave the first
    // button's index, 0.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !calls.empty(); }, 3000));
    EXPECT_EQ(calls, std::vector<int>{0});
    expectBalanced();
    // Back and Guide are no trigger presses: with no dialog they reach no dialog either.
    press(pad, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(modals->current(), -1);
    expectBalanced();
}

// A pad alone works the queue's dialog as the queue's messages change it: Leave with its
// question, Start, and Close.
TEST_F(WindowTest, APadWorksTheQueueDialog)
{
    showContent();
    // The service on a closed port: the start and the dequeue fail at once, on this machine.
    controller()->setRemoteServer("127.0.0.1:9");
    VirtualPad pad;
    plugPad(pad);
    ASSERT_FALSE(HasFatalFailure());
    // The queue's socket delivers what the queue says.
    const auto queueSays = [this](const char* message) {
        emit controller()->wsClient()->queueMessage(QString::fromLatin1(message));
    };
    VtrlUI::QueueModel* queue = controller()->uiModel()->queueModel();
    ASSERT_NE(queue, nullptr);
    const auto shown = [this] {
        // The null check lets this be polled before the dialog's item exists.
        QQuickItem* dialog = item("gameQueue");
        return dialog && dialog->isVisible();
    };

    // In line: B asks whether to leave and B stays; A asks too, and A leaves.
    queueSays(R"({"type":"queues","action":"state","value":{"position":2,"eta":60}})");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown() && queue->looking(); }, 5000));
    EXPECT_EQ(nav->workMode(), 0);
    press(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(queue->leaveVisible());
    press(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(queue->leaveVisible());
    // Asserted and not just expected: the next A leaves the queue only while the question is up.
    // Without the question it would merely ask, and the wait would fail for a misleading reason.
    press(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(queue->leaveVisible());
    press(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !queue->gameQueueVisible(); }, 5000));
    // The spinner at 0 shows that the leave request has ended, so its late result cannot disturb
    // the part that follows.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return controller()->theUser()->pageSpinner() == 0; }, 5000));
    expectBalanced();

    // A machine found: A starts; the service fails the start, which the dialog says; A closes.
    queueSays(R"({"type":"queues","action":"start","value":{"token":"pad-token","appId":5}})");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown() && queue->machineFound(); }, 5000));
    press(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(queue->machineFound()) << "B lets no machine go";
    press(pad, SDL_CONTROLLER_BUTTON_A);
    // The dialog has to stay up to report the failure, so being visible is part of the condition.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown() && queue->oops(); }, 10000));
    // The expected caption comes from the text table, so the check does not depend on the
    // interface's language.
    EXPECT_EQ(item("gameQueue.main")->property("text").toString(),
              TextsManager::_gTexts->get(GTexts::Txt_Global_Close).toUpper());
    press(pad, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !queue->gameQueueVisible(); }, 5000));
    // Closing also has to clear the failure, or the next opening would begin with it.
    EXPECT_FALSE(queue->oops());
    expectBalanced();
}

// Every page and every dialog at the two common window sizes, for a person to look at.
TEST_F(WindowTest, ScreenshotsOfEveryPageAndDialogAtTwoSizes)
{
    VtrlUI::PageManager* pages = gui()->pageManager();
    // All pages have to be loaded before the loop, which uses each page's item straight after
    // showing it.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->loadProgress() >= 1.0; }, 10000));
    showContent();
    const std::vector<std::pair<VtrlUI::PageID, const char*>> all = {
        {VtrlUI::Login, "login"},
        {VtrlUI::Home, "home"},
        {VtrlUI::Streaming, "streaming"},
        {VtrlUI::Game, "game"},
        {VtrlUI::ConTest, "contest"},
        {VtrlUI::User, "user"},
        {VtrlUI::NoConnection, "noconnect"},
        {VtrlUI::Terminate, "terminate"},
        {VtrlUI::Maintenance, "maintenance"},
    };
    Global::ModalsController* modals = controller()->modalsCtrl();
    controller()->theUser()->view()->setRemainingTime(QStringLiteral("5 h"));
    for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)}) {
        window->resize(size);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return window->width() == size.width(); }, 3000));
        const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
        for (const auto& [id, name] : all) {
            pages->showPage(id);
            // Asserted because the next line uses the item.
            ASSERT_TRUE(pages->page(id)->qmlPage()) << name;
            EXPECT_TRUE(pages->page(id)->qmlPage()->isVisible()) << name;
            screenshot(QStringLiteral("page-") + QLatin1String(name) + suffix);
        }
        modals->showDialog(Global::ModalsController::FreeTimeDialog);
        screenshot(QStringLiteral("dialog-freetime") + suffix);
        // Each overlay is closed after its picture, so that it neither covers the next one nor
        // carries over to the second size.
        modals->dialogClosed();
        dialogs->showPowerOffDialog();
        screenshot(QStringLiteral("dialog-poweroff") + suffix);
        dialogs->hide();
        controller()->theUser()->enablePageSpinner(true);
        screenshot(QStringLiteral("spinner") + suffix);
        // Pairs with the call that turned the spinner on; left on, it would lie over the pages at
        // the next size.
        controller()->theUser()->enablePageSpinner(false);
    }
    expectBalanced();
}

TEST_F(WindowTest, DefaultSizeFollowsTheScreenAndTheFontCoversTheLanguages)
{
    QQmlComponent component(gui()->engine());
    // The sizing rule is a script function, which C++ cannot call by itself. This small object
    // imports the script and offers the function as a method, turning the result into a size
    // value.
    component.setData(
        "import QtQml 2.15\nimport \"qrc:/windowSize.js\" as W\n"
        "QtObject { function size(w, r) { var s = W.defaultSize(w, r); return Qt.size(s.width, s.height) } }",
        QUrl(QStringLiteral("qrc:/test/size.qml")));
    std::unique_ptr<QObject> sizer(component.create());
    ASSERT_TRUE(sizer) << component.errorString().toStdString();
    struct Case
    {
        int width;
        double ratio;
        QSize expected;
    };
    // The same width can give different results, as the pixel ratio counts too: 1920 at ratio 1
    // gives 1366 by 768, while it takes 2560 at ratio 2 to reach 1920 by 1080.
    for (const Case& c : {Case{1440, 2, {1300, 750}}, Case{1800, 2, {1400, 800}}, Case{2560, 2, {1920, 1080}},
                          Case{1366, 1, {1200, 600}}, Case{1920, 1, {1366, 768}}}) {
        QVariant size;
        // A QML function without declared types takes and returns QVariant, so the arguments are
        // wrapped as such; with plain int and double the method would not be found.
        QMetaObject::invokeMethod(sizer.get(), "size", Q_RETURN_ARG(QVariant, size), Q_ARG(QVariant, c.width),
                                  Q_ARG(QVariant, c.ratio));
        EXPECT_EQ(size.toSizeF().toSize(), c.expected) << c.width << " " << c.ratio;
    }

    // Checked first because QFont quietly falls back to another family when the name is unknown,
    // and the loop below would then test the wrong font.
    ASSERT_TRUE(QFontDatabase().families().contains(QStringLiteral("Inter")));
    const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Inter")));
    // QRawFont stands for one physical font and does not borrow glyphs from others, so a letter
    // missing from Inter shows up here. Each of these Romanian and Cyrillic letters is a single
    // QChar, which is why the string can be walked this way.
    for (const QChar ch : QStringLiteral("șțăâîШщЇїё"))
        EXPECT_TRUE(font.supportsCharacter(ch)) << ch.unicode();
}

} // namespace

#include "WindowTest.moc"
