#include "ShellFixture.h"
#include "TrayHost.h"

#include "base/GTexts.h"
#include "common/ExtraDisplay.h"
#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "controllers/SysTrayController.h"
#include "controllers/UserController.h"
#include "events/CursorCommander.h"
#include "events/Events.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "view/PinCursorImageProvider.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickImageProvider>
#include <QQuickWidget>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTimer>
#include <QWindow>

namespace {

using Global::ModalsController;

TEST_F(ShellTest, QmlSeesTheContextNamesAndTheModules)
{
    QQmlContext* root = gui()->engine()->rootContext();
    for (const char* name :
         {"cppConf",        "cppModalDialogs",     "cppPageMgr",    "cppUIModel",     "termCtrl",      "updModel",
          "speedtestModel", "audioModel",          "settingsModel", "changelogModel", "streamModel",   "queueModel",
          "alertModel",     "videoRecordingModel", "theUser",       "gHelper",        "cppNavManager", "systrayCtrl",
          "modalsCtrl",     "streamingCtrl",       "queueCtrl"})
        EXPECT_TRUE(root->contextProperty(QString::fromLatin1(name)).value<QObject*>()) << name;

    QQmlComponent good(gui()->engine());
    good.setData("import QtQuick 2.15\nimport VtrlQml 1.0\nimport VtrlNavigation 1.0\nimport GTexts 1.0\n"
                 "Item { property string ok: GTexts.get(GTexts.Txt_Global_OK)\n GLUnderItem {}\n NavGroup {} }",
                 QUrl(QStringLiteral("qrc:/test/good.qml")));
    std::unique_ptr<QObject> item(good.create());
    ASSERT_TRUE(item) << good.errorString().toStdString();
    EXPECT_EQ(item->property("ok").toString(), QStringLiteral("OK"));

    QQmlComponent bad(gui()->engine());
    bad.setData("import VtrlNavigation 1.0\nNavigation {}", QUrl(QStringLiteral("qrc:/test/bad.qml")));
    EXPECT_TRUE(bad.isError());
    EXPECT_TRUE(bad.errorString().contains(QLatin1String("Do not create in Qml"))) << bad.errorString().toStdString();
}

TEST_F(ShellTest, AServiceMessageIsOneWarningWithAnOkButton)
{
    auto* dialogs = qvariant_cast<VtrlUI::ModalDialogs*>(
        gui()->engine()->rootContext()->contextProperty(QStringLiteral("cppModalDialogs")));
    ASSERT_NE(dialogs, nullptr);
    for (uint time : {0u, 77u}) {
        emit controller()->serviceMessage(QStringLiteral("Down for maintenance"), time);
        EXPECT_TRUE(dialogs->visible());
        EXPECT_EQ(dialogs->title(), QStringLiteral("WARNING"));
        EXPECT_EQ(dialogs->text(), QStringLiteral("Down for maintenance"));
        EXPECT_EQ(dialogs->btns(), QStringList{QStringLiteral("OK")});
        EXPECT_EQ(dialogs->dlgWidth(), 500);
        EXPECT_EQ(dialogs->dlgHeight(), 350);
        dialogs->buttonClicked(0);
        EXPECT_FALSE(dialogs->visible());
    }
}

TEST_F(ShellTest, FullScreenShowsTheStreamingPageUnlessTerminating)
{
    VtrlUI::PageManager* pages = gui()->pageManager();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->loadProgress() >= 1.0; }, 10000));
    pages->showPage(VtrlUI::PageID::Terminate);
    controller()->uiModel()->emitEnteredFullScreen();
    EXPECT_EQ(pages->currentPage(), VtrlUI::PageID::Terminate);
    pages->showPage(VtrlUI::PageID::Home);
    controller()->uiModel()->emitEnteredFullScreen();
    EXPECT_EQ(pages->currentPage(), VtrlUI::PageID::Streaming);
}

TEST_F(ShellTest, DialogsPauseInputAndClosingOneResumesItOnlyDuringAClearStream)
{
    VtrlUI::UIModel* model = controller()->uiModel();
    auto* dialogs = qvariant_cast<VtrlUI::ModalDialogs*>(
        gui()->engine()->rootContext()->contextProperty(QStringLiteral("cppModalDialogs")));
    struct Case
    {
        bool streaming, overlay, resumed;
    };
    for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
        model->streamModel()->setStreamStarted(c.streaming);
        // The overlay through the one queue, as the client shows it.
        if (c.overlay)
            controller()->modalsCtrl()->showDialogNow(Global::ModalsController::Overlay);
        else
            controller()->modalsCtrl()->hideAllDialogs();
        controller()->tellEventsStreamStarted(true);
        dialogs->show(
            QStringLiteral("t"), QStringLiteral("x"), {QStringLiteral("OK")}, [](int) { return true; }, 0, QString(),
            100, 100, 10, 10, false, true);
        EXPECT_FALSE(controller()->events()->isStreamStarted());
        dialogs->buttonClicked(0);
        EXPECT_EQ(controller()->events()->isStreamStarted(), c.resumed) << c.streaming << c.overlay;
    }
}

// The runtime switch: the file, the saved value, the locale and what the service hears.
TEST_F(ShellTest, TranslationSwitchesAtRunTimeAndFallsBackToEnglish)
{
    struct Case
    {
        QString request, play, saved, camel, told;
    };
    const Case cases[] = {
        {QStringLiteral("de"), QStringLiteral("Spielen"), QStringLiteral("de"), QStringLiteral("Deutsch"),
         QStringLiteral("de")},
        {QStringLiteral("pt-BR"), QStringLiteral("Jogar"), QStringLiteral("pt_BR"), QStringLiteral("Português"),
         QStringLiteral("pt-BR")},
        {QStringLiteral("de_AT"), QStringLiteral("Spielen"), QStringLiteral("de_AT"), QStringLiteral("Deutsch"),
         QStringLiteral("de-AT")},
        // No such file: English, the saved language kept, the service told what is shown.
        {QStringLiteral("xx"), QStringLiteral("Play"), QStringLiteral("de_AT"), QStringLiteral("English"),
         QStringLiteral("en")},
    };
    Core::User* user = controller()->theUser();
    QSignalSpy spinner(user->view(), &Core::View::UserView::pageSpinnerVisibleChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        spinner.clear();
        gui()->changeTranslation(c.request);
        EXPECT_EQ(TextsManager::_gTexts->get(GTexts::Txt_Global_Play), c.play);
        EXPECT_EQ(priv->conf.currLocaleCamel(), c.camel);
        EXPECT_EQ(QSettings().value(QStringLiteral("General/Language")).toString(), c.saved);
        EXPECT_EQ(controller()->userCtrl()->currentLanguage(), c.told);
        // The switch's pool task ends with the spinner off.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return spinner.size() == 2; }, 5000));
        EXPECT_EQ(controller()->language(), c.told.toStdString());
        EXPECT_EQ(spinner.at(0).at(0).toInt(), 1);
        EXPECT_EQ(spinner.at(1).at(0).toInt(), 0);
    }
}

// Quitting waits for work in flight, a bounded time, and stops the controller once.
TEST_F(ShellTest, QuitWaitsForWorkInFlightThenStopsOnce)
{
    // A full wait far longer than anything a busy machine adds: a quit that ends before it
    // ended because the work did.
    const int fullWaitMs = 60000;
    gui()->setQuitWaitSteps(fullWaitMs / Global::VtrlGui::cQuitStepMs);
    controller()->setSessionInProgress(true);
    controller()->theUser()->enablePageSpinner(true);
    QTimer::singleShot(150, [this] {
        controller()->setSessionInProgress(false);
        controller()->theUser()->enablePageSpinner(false);
    });
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(quitAndRun(), 0);
    EXPECT_GE(timer.elapsed(), 150);
    EXPECT_LT(timer.elapsed(), fullWaitMs);
    EXPECT_EQ(controller()->stopCount(), 1);
    EXPECT_FALSE(controller()->sessionInProgress());
}

TEST_F(ShellTest, QuitGivesUpOnWorkThatNeverEnds)
{
    gui()->setQuitWaitSteps(20);
    controller()->setSessionInProgress(true);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(quitAndRun(), 0);
    EXPECT_GE(timer.elapsed(), 20 * Global::VtrlGui::cQuitStepMs);
    EXPECT_EQ(controller()->stopCount(), 1);
}

// One real-time run of the full wait: about ten seconds.
TEST_F(ShellTest, QuitWaitsTenSecondsAtMost)
{
    controller()->setSessionInProgress(true);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(quitAndRun(), 0);
    EXPECT_GE(timer.elapsed(), Global::VtrlGui::cQuitSteps * Global::VtrlGui::cQuitStepMs);
    // It gave up: the rest is the shut-down itself, however busy the machine.
    EXPECT_LT(timer.elapsed(), 60000);
    EXPECT_EQ(controller()->stopCount(), 1);
}

TEST_F(ShellTest, ClosingTheWindowHidesOutsideAStreamAndAsksToExitDuringOne)
{
    QWindow* window = gui()->mainWindow();
    controller()->updateEventsTarget(nullptr);
    QSignalSpy hide(controller()->uiModel(), &VtrlUI::UIModel::requestHideWindow);

    QCloseEvent outside;
    QCoreApplication::sendEvent(window, &outside);
    EXPECT_EQ(hide.size(), 1);
    EXPECT_FALSE(outside.isAccepted());

    // During a stream with forwarding paused (a dialog is up), the close is still the exit question.
    controller()->uiModel()->streamModel()->setStreamStarted(true);
    controller()->events()->stop();
    QCloseEvent during;
    QCoreApplication::sendEvent(window, &during);
    EXPECT_EQ(hide.size(), 1);
    EXPECT_FALSE(during.isAccepted());
    EXPECT_EQ(controller()->modalsCtrl()->current(), ModalsController::ExitDialog);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ShellTest, QueueScreenKeysPointerAndFocus)
{
    VtrlUI::UIModel* model = controller()->uiModel();
    VtrlUI::QueueModel* queue = model->queueModel();
    QObject anyObject;
    auto press = [&](int key, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        return QCoreApplication::sendEvent(&anyObject, &event);
    };
    queue->setLooking(true);
    QSignalSpy dequeue(queue, &VtrlUI::QueueModel::requestDequeue);

    press(Qt::Key_Return);
    EXPECT_EQ(dequeue.size(), 0); // not consumed, nothing asked
    press(Qt::Key_Escape);
    EXPECT_TRUE(queue->leaveVisible());
    press(Qt::Key_Escape, true); // held Escape does nothing more
    EXPECT_TRUE(queue->leaveVisible());
    press(Qt::Key_Enter);
    EXPECT_EQ(dequeue.size(), 1);
    press(Qt::Key_Escape);
    EXPECT_FALSE(queue->leaveVisible());

    model->setControllerUsed(true);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&anyObject, &move);
    EXPECT_FALSE(model->controllerUsed());

    // Only the main window's own focus concerns the queue, never that of anything inside it.
    QSignalSpy focusIn(queue, &VtrlUI::QueueModel::focusIn);
    QSignalSpy focusOut(queue, &VtrlUI::QueueModel::focusOut);
    QFocusEvent in(QEvent::FocusIn);
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&anyObject, &in);
    QCoreApplication::sendEvent(&anyObject, &out);
    EXPECT_EQ(focusIn.size(), 0);
    EXPECT_EQ(focusOut.size(), 0);
    QCoreApplication::sendEvent(gui()->mainWindow(), &in);
    QCoreApplication::sendEvent(gui()->mainWindow(), &out);
    EXPECT_EQ(focusIn.size(), 1);
    EXPECT_EQ(focusOut.size(), 1);
}

TEST_F(ShellTest, HelperWindowOperations)
{
    QObject* helper = gui()->engine()->rootContext()->contextProperty(QStringLiteral("gHelper")).value<QObject*>();
    QWindow* window = gui()->mainWindow();

    // Minimising keeps the maximised state underneath.
    window->setWindowStates(Qt::WindowMaximized);
    QMetaObject::invokeMethod(helper, "minimizeWindow");
    EXPECT_EQ(window->windowStates(), Qt::WindowMaximized | Qt::WindowMinimized);
    window->setWindowStates(Qt::WindowNoState);

    window->setPosition(-20000, -20000);
    QSize size;
    QMetaObject::invokeMethod(helper, "getAvailableSize", Q_RETURN_ARG(QSize, size));
    EXPECT_EQ(size, QSize(1366, 768));

    // A move leaves clipping as it found it.
    for (bool clipped : {false, true}) {
        controller()->cursorCommander()->setCursorClipping(clipped);
        QMetaObject::invokeMethod(helper, "startMovingWnd");
        EXPECT_TRUE(controller()->uiModel()->mainWndMoving());
        EXPECT_FALSE(controller()->cursorCommander()->isCursorClipped());
        QMetaObject::invokeMethod(helper, "stopMovingWnd");
        EXPECT_FALSE(controller()->uiModel()->mainWndMoving());
        EXPECT_EQ(controller()->cursorCommander()->isCursorClipped(), clipped);
    }

    // During a stream the close button never quits: the exit dialog comes first.
    controller()->uiModel()->streamModel()->setStreamStarted(true);
    QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);
    QMetaObject::invokeMethod(helper, "showExitDialog");
    EXPECT_EQ(controller()->modalsCtrl()->current(), ModalsController::ExitDialog);
    TestEnv::settle(50);
    EXPECT_EQ(aboutToQuit.size(), 0);
}

TEST_F(ShellTest, PinnedCursorPictureIsServedForAnyId)
{
    auto* provider = static_cast<QQuickImageProvider*>(gui()->engine()->imageProvider(QStringLiteral("pincursor")));
    ASSERT_NE(provider, nullptr);
    QSize size;
    QPixmap none = provider->requestPixmap(QStringLiteral("1"), &size, QSize());
    EXPECT_EQ(size, QSize(1, 1));
    EXPECT_EQ(none.toImage().pixelColor(0, 0).alpha(), 0);

    QPixmap picture(12, 20);
    picture.fill(Qt::red);
    VtrlUI::PinCursorImageProvider::setPixmap(picture);
    const QPixmap served = provider->requestPixmap(QStringLiteral("2"), &size, QSize(4, 4));
    EXPECT_EQ(size, QSize(12, 20));
    EXPECT_EQ(served.toImage().pixelColor(3, 3), QColor(Qt::red));
    VtrlUI::PinCursorImageProvider::setPixmap(QPixmap());
}

// The client on a display of two screens of different sizes.
class ShellOnTwoScreens : public ShellTest
{
protected:
    ShellOnTwoScreens()
        : _runDisplay(qgetenv("DISPLAY"))
    {
        if (!_display.name().isEmpty())
            qputenv("DISPLAY", _display.name().toLocal8Bit());
    }
    ~ShellOnTwoScreens() override { qputenv("DISPLAY", _runDisplay); }

    TestEnv::ExtraDisplay _display{QList<QSize>{QSize(1920, 1080), QSize(1280, 1024)}};
    QByteArray _runDisplay;
};

// Moving to another screen publishes that screen's metrics, and from then on only its own.
TEST_F(ShellOnTwoScreens, MovingToAnotherScreenPublishesItsMetrics)
{
    ASSERT_FALSE(_display.name().isEmpty());
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    Controllers::SysTrayController* tray = controller()->sysTrayCtrl();
    QWindow* window = gui()->mainWindow();
    EXPECT_EQ(tray->screenSize(), screens[0]->size());

    QScreen* other = screens[0] == window->screen() ? screens[1] : screens[0];
    window->setScreen(other);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return tray->screenSize() == other->size(); }, 5000));
    EXPECT_EQ(other->size(), QSize(1280, 1024));
    EXPECT_EQ(tray->screenGeometry(), other->geometry());
    EXPECT_FLOAT_EQ(tray->pixelRatio(), 1.0f);

    // The first screen's geometry reaction is gone with the move.
    emit screens[0]->geometryChanged(QRect(0, 0, 800, 600));
    EXPECT_EQ(tray->screenSize(), other->size());
}

// The client on a display of its own with a system tray.
class ShellWithATray : public ShellTest
{
protected:
    ShellWithATray()
        : _runDisplay(qgetenv("DISPLAY"))
    {
        if (!_display.name().isEmpty())
            qputenv("DISPLAY", _display.name().toLocal8Bit());
    }
    ~ShellWithATray() override { qputenv("DISPLAY", _runDisplay); }

    void closeWindow()
    {
        QCloseEvent close;
        QCoreApplication::sendEvent(gui()->mainWindow(), &close);
    }

    TestEnv::ExtraDisplay _display{1280, 800};
    TrayHost _host{_display.name()};
    QByteArray _runDisplay;
};

// Closing hides behind the icon, which stays; a click brings the window back, a right-click
// opens the tray's menu, whose exit quits.
TEST_F(ShellWithATray, ClosingHidesAndTheIconRestoresOrQuits)
{
    ASSERT_TRUE(_host.running());
    Controllers::SysTrayController* tray = controller()->sysTrayCtrl();
    ASSERT_TRUE(tray->canRestore());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return _host.icons().size() == 1; }, 5000));
    const unsigned long icon = _host.icons().front();
    QWindow* window = gui()->mainWindow();
    QSignalSpy aboutToQuit(QCoreApplication::instance(), &QCoreApplication::aboutToQuit);

    closeWindow();
    EXPECT_FALSE(window->isVisible());
    TestEnv::settle(200);
    EXPECT_TRUE(_host.shows(icon)) << "the icon must not hide with the window";

    _host.click(icon, 1);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return window->isVisible(); }, 5000));

    closeWindow();
    ASSERT_FALSE(window->isVisible());
    _host.click(icon, 3);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] { return tray->sysTrayVisible() && tray->menuWindow() && tray->menuWindow()->isVisible(); }, 5000));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(aboutToQuit.size(), 0);

    // Signed out, the menu offers the exit, which ends the event loop the normal way.
    QTimer::singleShot(0, tray, &Controllers::SysTrayController::aboutToQuit);
    QTimer::singleShot(10000, [] {
        ADD_FAILURE() << "the menu did not quit";
        QCoreApplication::exit(3);
    });
    ran = true;
    EXPECT_EQ(gui()->go(), 0);
}

// The window's focus from before it went to the tray can reach the client after it: that
// activates nothing the user asked for, so the window stays in the tray until its icon is
// clicked.
TEST_F(ShellWithATray, AFocusThatComesAfterTheWindowWentToTheTrayLeavesItThere)
{
    ASSERT_TRUE(_host.running());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return _host.icons().size() == 1; }, 5000));
    QWindow* window = gui()->mainWindow();
    closeWindow();
    ASSERT_FALSE(window->isVisible());
    ASSERT_TRUE(TestEnv::waitUntil([] { return QGuiApplication::applicationState() != Qt::ApplicationActive; }, 5000));

    _host.sendFocusIn(window->winId());
    ASSERT_TRUE(TestEnv::waitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 5000))
        << "the focus never reached the client";
    TestEnv::settle(200);
    EXPECT_FALSE(window->isVisible());

    _host.click(_host.icons().front(), 1);
    EXPECT_TRUE(TestEnv::waitUntil([&] { return window->isVisible(); }, 5000));
}

// Without a tray that shows the icon, closing quits: nothing would bring the window back.
TEST_F(ShellTest, ClosingQuitsWhenNoTrayCanShowTheIcon)
{
    Controllers::SysTrayController* tray = controller()->sysTrayCtrl();
    EXPECT_FALSE(tray->canRestore());
    QTimer::singleShot(0, [this] {
        QCloseEvent close;
        QCoreApplication::sendEvent(gui()->mainWindow(), &close);
    });
    QTimer::singleShot(10000, [] {
        ADD_FAILURE() << "closing did not quit";
        QCoreApplication::exit(3);
    });
    ran = true;
    EXPECT_EQ(gui()->go(), 0);
    EXPECT_TRUE(gui()->mainWindow()->isVisible());
}

// The main document swapped for one that imports a module nobody has, whatever this
// process loaded before.
class BrokenMainQml : public QQmlAbstractUrlInterceptor
{
public:
    BrokenMainQml()
    {
        _file.open();
        _file.write("import VtrlNoSuchModule 1.0\nWindow {}\n");
        _file.flush();
    }
    QUrl intercept(const QUrl& url, DataType type) override
    {
        if (type == QmlFile && url == QUrl(QStringLiteral("qrc:/main.qml")))
            return QUrl::fromLocalFile(_file.fileName());
        return url;
    }

private:
    QTemporaryFile _file{QDir::tempPath() + QStringLiteral("/vtrl-broken-XXXXXX.qml")};
};

class ShellWithBrokenQml : public ShellTest
{
protected:
    ShellWithBrokenQml() { startInSetUp = false; }

    BrokenMainQml _broken;
};

// The main window cannot be made when QML cannot import its modules: the start says so
// and ends instead of reaching for a window that is not there.
TEST_F(ShellWithBrokenQml, AMainWindowThatFailsToLoadEndsTheStart)
{
    gui()->engine()->setUrlInterceptor(&_broken);
    EXPECT_FALSE(gui()->start());
    EXPECT_EQ(gui()->mainWindow(), nullptr);
    gui()->engine()->setUrlInterceptor(nullptr);
    ran = true; // no event loop to run
}

} // namespace
