/*
 * Drives a real controller and checks that what goes in through it, its sub-controllers or the
 * model comes out at the other end: in the tray, input capture, the dialog queue, the platform or
 * the settings store. Each test starts from cleared settings and a newly initialised controller. A
 * test about values read at start stores them first and calls makeController again, which replaces
 * both controller and model, so pointers taken before that call belong to the old pair. The
 * platform object is shared by the tests, so those that change cursor clipping or launch options
 * set them back at their end.
 */
#include "ControllerFixture.h"

#include "base/Settings.h"
#include "controllers/ChangelogController.h"
#include "controllers/ModalsController.h"
#include "controllers/QueueController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "controllers/UpdateController.h"
#include "controllers/UserController.h"
#include "controllers/VideoRecorderController.h"
#include "events/CursorCommander.h"
#include "events/Events.h"
#include "events/WindowHandler.h"
#include "net/LoopSocket.h"
#include "peers/TestCa.h"
#include "platform/LaunchOptions.h"
#include "view/INavigationController.h"
#include "view/User.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>

#include <thread>
#include <vector>

using Global::ModalsController;
using Global::Settings;

namespace {

using ControllerTest = ControllerFixture;

// EXPECT rather than ASSERT lets one run report every accessor that is null, not just the first.
TEST_F(ControllerTest, InitLeavesNoAccessorNull)
{
    EXPECT_NE(controller->sysTrayCtrl(), nullptr);
    EXPECT_NE(controller->streamingCtrl(), nullptr);
    EXPECT_NE(controller->queueCtrl(), nullptr);
    EXPECT_NE(controller->modalsCtrl(), nullptr);
    EXPECT_NE(controller->settingsCtrl(), nullptr);
    EXPECT_NE(controller->userCtrl(), nullptr);
    EXPECT_NE(controller->updateCtrl(), nullptr);
    EXPECT_NE(controller->changelogCtrl(), nullptr);
    EXPECT_NE(controller->videoRecorderCtrl(), nullptr);
    EXPECT_NE(controller->navigationController(), nullptr);
    EXPECT_NE(controller->netManager(), nullptr);
    EXPECT_NE(controller->cursorCommander(), nullptr);
    EXPECT_NE(controller->tutor(), nullptr);
    EXPECT_NE(controller->events(), nullptr);
    EXPECT_NE(controller->settings(), nullptr);
    // Identity matters here: the controller must work on the very model handed to init and on that
    // model's user, not on a second instance.
    EXPECT_EQ(controller->uiModel(), model);
    EXPECT_EQ(controller->theUser(), model->user());
}

// The rows share one controller and depend on their order, because a refused rate leaves the last
// accepted one. After 60 is taken, 0, -30, 250 and 1000 all still read 60, so both ends of 0 to
// 250 are excluded; 249.9 and 0.5 lie just inside and replace it.
TEST_F(ControllerTest, RefreshRateOutsideTheOpenRangeIsRefused)
{
    struct Case
    {
        float rate;
        float expected;
    };
    const std::vector<Case> cases = {
        {60.0f, 60.0f},   {0.0f, 60.0f}, {-30.0f, 60.0f},  {250.0f, 60.0f},  {1000.0f, 60.0f},
        {249.9f, 249.9f}, {0.5f, 0.5f},  {144.0f, 144.0f}, {144.0f, 144.0f},
    };
    for (const Case& c : cases) {
        controller->saveRefreshRate(c.rate);
        EXPECT_FLOAT_EQ(controller->refreshRate(), c.expected) << "after " << c.rate;
    }
}

TEST_F(ControllerTest, ScreenMetricsReachTheTrayOnlyWhenValid)
{
    Controllers::SysTrayController* tray = controller->sysTrayCtrl();
    controller->saveScreenSize(QSize(2560, 1440), 2.0f);
    // The width is invalid but the ratio of 3.0 is not; the tray must still show 2.0, so size and
    // ratio are accepted or refused together.
    controller->saveScreenSize(QSize(-1, 1440), 3.0f);
    EXPECT_EQ(tray->screenSize(), QSize(2560, 1440));
    EXPECT_FLOAT_EQ(tray->pixelRatio(), 2.0f);
    controller->saveScreenGeometry(QRect(0, 25, 1920, 1055));
    EXPECT_EQ(tray->screenGeometry(), QRect(0, 25, 1920, 1055));
    // The size given is not used: the tray reads the desktop, which keeps no panel on top here.
    controller->saveTraySize(99);
    EXPECT_EQ(tray->menuBarHeight(), 0);
}

// Stop resets the session flag but must leave the shutdown flag set earlier by beginShutdown.
TEST_F(ControllerTest, StopClearsTheSessionFlagAndShutdownIsRemembered)
{
    controller->setSessionInProgress(true);
    EXPECT_TRUE(controller->sessionInProgress());
    controller->beginShutdown();
    controller->normalClose();
    controller->stop(true);
    EXPECT_FALSE(controller->sessionInProgress());
    EXPECT_TRUE(controller->isShuttingDown());
    // Only the explicit stop may be counted; if normalClose counted one as well, this would read
    // 2.
    EXPECT_EQ(controller->stopCount(), 1);
}

// Four threads call both language setters at once, 500 times each, to show that concurrent calls
// neither lose an update nor leave a damaged string.
TEST_F(ControllerTest, LanguageFromPoolThreads)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The index t is captured by value because the loop goes on changing its own copy while
        // the thread runs.
        threads.emplace_back([this, t] {
            for (int i = 0; i < 500; ++i) {
                controller->setLanguage(t % 2 ? "pt-BR" : "en-US");
                controller->userCtrl()->updateLanguage("de-DE");
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::string language = controller->language();
    // Which thread writes last is not determined, so either tag is right, but a mixture of the two
    // is not.
    EXPECT_TRUE(language == "pt-BR" || language == "en-US") << language;
    // 4 threads times 500 rounds gives 2000; a lost increment would leave the count short.
    EXPECT_EQ(controller->userCtrl()->languageUpdates(), 2000);
    EXPECT_EQ(controller->userCtrl()->currentLanguage(), QStringLiteral("de-DE"));
}

// Turning the redirect on frees the cursor, and turning it off restores the clipping found before.
// Both earlier states are tried, since code that simply clipped again at the end would pass with
// true alone.
TEST_F(ControllerTest, OverlayReleasesTheCursorAndGivesBackItsClipping)
{
    for (const bool clipped : {true, false}) {
        platform->clipVisibleCursor(clipped, false);
        controller->redirectCursorToOverlay(true);
        EXPECT_FALSE(platform->isCursorClipped());
        controller->redirectCursorToOverlay(false);
        EXPECT_EQ(platform->isCursorClipped(), clipped);
    }
    platform->clipVisibleCursor(false, false);
}

TEST_F(ControllerTest, OperateModeAndStreamStateReachInputCapture)
{
    controller->setControllersOperateMode(Core::Events::Controllers::Navigation);
    EXPECT_EQ(controller->events()->operateMode(), Core::Events::Controllers::Navigation);
    // The flag is checked in both directions, so that input capture also learns of the stream's
    // end.
    controller->tellEventsStreamStarted(true);
    EXPECT_TRUE(controller->events()->isStreamStarted());
    controller->tellEventsStreamStarted(false);
    EXPECT_FALSE(controller->events()->isStreamStarted());
}

TEST_F(ControllerTest, SavedLongEscapeChoiceReachesTheWindowHandler)
{
    EXPECT_TRUE(controller->events()->windowHandler()->longEscEnabled()); // the store's default
    controller->settings()->saveLongEsc(false);
    // Only SetUp clears the settings file, so the rebuilt controller starts from the saved false.
    makeController();
    EXPECT_FALSE(controller->events()->windowHandler()->longEscEnabled());
}

// Checks the bit test on plain words first, then the same lookup through the stored word.
TEST_F(ControllerTest, AdvancedBitsOfAWordAndOfTheStore)
{
    struct Case
    {
        unsigned word;
        unsigned bit;
        bool set;
    };
    // 0x40 is 1 shifted left by 6, so bit 6 is set and bit 5 is not. Bit 31 is the highest of a
    // 32-bit word; bit 32 must read false even with all bits set, and it needs a range check
    // because shifting a 32-bit value by 32 is undefined in C++.
    const std::vector<Case> cases = {
        {0x40u, 6, true},         {0x40u, 5, false}, {0x80000000u, 31, true},
        {0xFFFFFFFFu, 32, false}, {0u, 0, false},    {1u, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Controllers::SettingsController::getAdvancedSetting(c.word, c.bit), c.set)
            << c.word << " bit " << c.bit;

    Controllers::SettingsController* settings = controller->settingsCtrl();
    controller->settings()->saveAdvancedSettings(1u << Settings::Advanced_ShowTrayIcon);
    EXPECT_TRUE(settings->advancedSetting(Settings::Advanced_ShowTrayIcon));
    EXPECT_FALSE(settings->advancedSetting(Settings::Advanced_LockCursor));
    // The word is stored whole: saving the cursor bit alone also clears the tray bit saved before.
    controller->settings()->saveAdvancedSettings(1u << Settings::Advanced_LockCursor);
    EXPECT_FALSE(settings->advancedSetting(Settings::Advanced_ShowTrayIcon));
    EXPECT_TRUE(settings->advancedSetting(Settings::Advanced_LockCursor));
}

TEST_F(ControllerTest, WindowSettingsSurviveANewControllerOnTheSameFile)
{
    VtrlUI::SettingsModel* window = model->settingsModel();
    // The values include a negative coordinate and a zero, which must come back as they are and
    // not be taken for the -1 that stands for nothing stored.
    window->setWindowX(140);
    window->setWindowY(-20);
    window->setMaximizeX(1920);
    window->setMaximizeY(0);
    window->setMaximizeState(true);
    controller->settingsCtrl()->saveWindowSettings(model);

    // A fresh model holds the stored values as soon as the controller has it.
    makeController();
    VtrlUI::SettingsModel* restored = model->settingsModel();
    EXPECT_EQ(restored->windowX(), 140);
    EXPECT_EQ(restored->windowY(), -20);
    EXPECT_EQ(restored->maximizeX(), 1920);
    EXPECT_EQ(restored->maximizeY(), 0);
    EXPECT_TRUE(restored->maximizeState());
}

// The controller already loaded these values into the model during init, so this second load
// changes nothing. Each signal must still come once, which a setter that emits only on a change
// would not give.
TEST_F(ControllerTest, LoadingWindowSettingsAnnouncesEveryValue)
{
    VtrlUI::SettingsModel* window = model->settingsModel();
    QSignalSpy x(window, &VtrlUI::SettingsModel::windowXChanged);
    QSignalSpy y(window, &VtrlUI::SettingsModel::windowYChanged);
    QSignalSpy mx(window, &VtrlUI::SettingsModel::maximizeXChanged);
    QSignalSpy my(window, &VtrlUI::SettingsModel::maximizeYChanged);
    QSignalSpy state(window, &VtrlUI::SettingsModel::maximizeStateChanged);

    controller->settingsCtrl()->loadWindowSettings(model);
    for (QSignalSpy* spy : {&x, &y, &mx, &my}) {
        // ASSERT, because reading the first entry of an empty spy would be out of range.
        ASSERT_EQ(spy->count(), 1);
        EXPECT_EQ(spy->at(0).at(0).toInt(), -1);
    }
    ASSERT_EQ(state.count(), 1);
    EXPECT_FALSE(state.at(0).at(0).toBool());
}

TEST_F(ControllerTest, PictureSettingsAreSavedFromTheModel)
{
    VtrlUI::SettingsModel* picture = model->settingsModel();
    picture->setBrightPreset(2);
    picture->setBrightness(0.25f);
    picture->setContrast(1.5f);
    picture->setSaturation(0.75f);
    controller->settingsCtrl()->saveBrightnessSettings();
    // A separate Settings object reads the values back, so they must have reached the store and
    // not just the controller's own state.
    Settings store(platform);
    EXPECT_EQ(store.brightnessPreset(), 2);
    const Core::Video::PictureValues values = store.brightnessState();
    EXPECT_FLOAT_EQ(values.brightness, 0.25f);
    EXPECT_FLOAT_EQ(values.contrast, 1.5f);
    EXPECT_FLOAT_EQ(values.saturation, 0.75f);
}

// showDialog appends and ignores a dialog already waiting, so the three calls give Update,
// Changelog. showDialogNow puts Exit in front, then moves the waiting Changelog to the front
// instead of adding it twice: Changelog, Exit, Update.
TEST_F(ControllerTest, ModalsQueueShowsOnlyTheFront)
{
    ModalsController* modals = controller->modalsCtrl();
    EXPECT_EQ(modals->current(), -1);
    modals->showDialog(ModalsController::UpdateDialog);
    modals->showDialog(ModalsController::ChangelogDialog);
    modals->showDialog(ModalsController::UpdateDialog);
    EXPECT_EQ(modals->current(), ModalsController::UpdateDialog);
    modals->showDialogNow(ModalsController::ExitDialog);
    modals->showDialogNow(ModalsController::ChangelogDialog);
    const QVector<ModalsController::ModalDialogIndex> expected = {
        ModalsController::ChangelogDialog, ModalsController::ExitDialog, ModalsController::UpdateDialog};
    EXPECT_EQ(modals->queue(), expected);
    EXPECT_EQ(modals->property("current").toInt(), ModalsController::ChangelogDialog);

    // Each close removes the front. The third empties the queue and gives -1, and the fourth shows
    // that closing with nothing open is harmless.
    const std::vector<int> fronts = {ModalsController::ExitDialog, ModalsController::UpdateDialog, -1, -1};
    for (int front : fronts) {
        // Calling by name works only while dialogClosed is a slot or invokable, so this also
        // guards its visibility to the meta-object system.
        QMetaObject::invokeMethod(modals, "dialogClosed");
        EXPECT_EQ(modals->current(), front);
    }
    EXPECT_EQ(modals->getModalName(10), QStringLiteral("ExitDialog"));
    EXPECT_TRUE(modals->getModalName(12).isEmpty());
}

// The redirect frees a clipped cursor and remembers the clipping; closing the only dialog while
// the stream is marked as started must end the redirect, without a further call from the test.
TEST_F(ControllerTest, LastDialogClosedDuringAStreamHandsTheCursorBack)
{
    platform->clipVisibleCursor(true, false);
    model->streamModel()->setStreamStarted(true);
    controller->redirectCursorToOverlay(true);
    controller->modalsCtrl()->showDialogNow(ModalsController::ExitDialog);
    EXPECT_FALSE(platform->isCursorClipped());
    controller->modalsCtrl()->dialogClosed();
    EXPECT_TRUE(platform->isCursorClipped());
    platform->clipVisibleCursor(false, false);
}

TEST_F(ControllerTest, UpdateNoticeStoresForceAndQueuesTheDialogWhenVisible)
{
    Controllers::UpdateController* update = controller->updateCtrl();
    // The first argument decides whether the dialog is queued, the second is the force flag. The
    // flag is stored even when no dialog is shown, and the next call overwrites it.
    update->showNeedUpdate(false, true);
    EXPECT_TRUE(model->updModel()->forceUpdate());
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    update->showNeedUpdate(true, false);
    EXPECT_FALSE(model->updModel()->forceUpdate());
    EXPECT_EQ(controller->modalsCtrl()->current(), ModalsController::UpdateDialog);
}

TEST_F(ControllerTest, ChangelogWaitsInTheQueueAndClosesOnlyItself)
{
    ModalsController* modals = controller->modalsCtrl();
    modals->showDialog(ModalsController::UpdateDialog);
    controller->changelogCtrl()->showChangelog(false);
    // Update is in front, so this close must do nothing, not even take the waiting changelog out
    // of the queue: it still appears once Update is closed.
    controller->changelogCtrl()->closeChangelog();
    EXPECT_EQ(modals->current(), ModalsController::UpdateDialog);
    modals->dialogClosed();
    EXPECT_EQ(modals->current(), ModalsController::ChangelogDialog);
    controller->changelogCtrl()->closeChangelog();
    EXPECT_EQ(modals->current(), -1);
}

// The launch option must win over the stored setting, which asks for the icon here.
TEST_F(ControllerTest, TrayStaysOffWhenSwitchedOffAtLaunch)
{
    Core::Video::FFMPEG::LaunchOptions* options = platform->getOptions();
    options->sysTrayDisabled = true;
    controller->settings()->saveAdvancedSettings(1u << Settings::Advanced_ShowTrayIcon);
    controller->sysTrayCtrl()->setRoot(nullptr);
    EXPECT_FALSE(controller->sysTrayCtrl()->isRunning());
    EXPECT_FALSE(controller->sysTrayCtrl()->iconVisible());
    // The options belong to the shared platform. The checks above are EXPECTs, which do not leave
    // the test on failure, so this reset is still reached.
    options->sysTrayDisabled = false;
}

TEST_F(ControllerTest, ClipsFolderLiesUnderTheMoviesFolder)
{
    const QString path = controller->videoRecorderCtrl()->getRecordPath();
    EXPECT_EQ(path, QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + "/VantreliumClips");
    // The folder must exist by the time its path is handed out, not merely be named.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace

namespace {

// The extra-trust setting reaches every websocket the controller's parts open.
TEST_F(ControllerTest, ExtraCaFileFromTheSettingsIsTrustedByTheWebsockets)
{
    const QSslCertificate ca = Peers::TestCa::instance().caCertificate();
    const QString path =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("extra-ca.pem");
    // The application data folder may not exist yet, and opening a file for writing does not
    // create its parent folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ca.toPem());
    // Closing flushes the certificate to disk before the controller reads the file.
    file.close();
    QSettings().setValue(QStringLiteral("Network/extraCaFile"), path);
    QSettings().sync();

    // The setting has to be stored before this call, as the controller from SetUp was initialised
    // without it.
    makeController();
    EXPECT_TRUE(Core::Net::Websocket::LoopSocket::sslConfiguration().caCertificates().contains(ca));
}

} // namespace
