/*
 * Drives the streaming page and its in-stream dialogs against a real controller, mostly by
 * changing a model or calling the controller and then reading properties of named QML items. SetUp
 * adds the models, helper and UI hooks the page needs to the window of the base fixture and leaves
 * the streaming page showing; openDialogs puts the dialogs in a second window on the same engine.
 * Model flags are often checked at once, while opacity and visibility are polled because the items
 * fade. Most tests first mark the stream as started, since before that the loading panel covers
 * the page.
 */
#include "PageFixture.h"

#include "app/GlobalHelper.h"
#include "base/Settings.h"
#include "base/ShortcutID.h"
#include "common/LayoutCheck.h"
#include "controllers/ModalsController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "events/Events.h"
#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "ui/pages/StreamingPage.h"
#include "video/GLUnderItem.h"
#include "view/AudioModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/VideoRecordingModel.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QTest>

namespace {

using VtrlUI::StreamModel;

// The streaming page as the page manager shows it, with the context objects of the main
// window, and the in-stream dialogs in a window of their own over the same models.
class StreamingPageTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // Registered before the base fixture builds its window, since QML resolves a type name
        // when it loads the file that uses it. The static keeps it to one registration per
        // process.
        static const bool registered = [] {
            qmlRegisterType<Core::UI::GLUnderItem>("VtrlQml", 1, 0, "GLUnderItem");
            return true;
        }();
        (void)registered;
        PageFixture::SetUp();
        // The models are put in place before the context properties below read them back from the
        // view model; in the other order QML would be given whatever pointers were there before.
        model->setSpeedtestModel(new VtrlUI::SpeedtestModel(model));
        model->setAudioModel(new VtrlUI::AudioModel(model));
        model->setVideoRecordingModel(new VtrlUI::VideoRecordingModel(model));
        helper = std::make_unique<Global::GlobalHelper>(platform, controller.get(), model, nullptr, nullptr);
        QQmlContext* context = pageWindow->context();
        context->setContextProperty(QStringLiteral("streamModel"), model->streamModel());
        context->setContextProperty(QStringLiteral("settingsModel"), model->settingsModel());
        context->setContextProperty(QStringLiteral("speedtestModel"), model->speedtestModel());
        context->setContextProperty(QStringLiteral("audioModel"), model->audioModel());
        context->setContextProperty(QStringLiteral("videoRecordingModel"), model->videoRecordingModel());
        context->setContextProperty(QStringLiteral("streamingCtrl"), controller->streamingCtrl());
        context->setContextProperty(QStringLiteral("gHelper"), helper.get());
        VtrlUI::ModalDialogs* modal = dialogs.get();
        // The streaming controller reaches the interface through these two hooks, given by
        // position: the first goes to the home page, the second opens a dialog and hands on the
        // callback that receives the pressed button's index.
        controller->streamingCtrl()->setUiHooks(
            {[this] { pages->showPage(VtrlUI::Home); },
             [modal](const Controllers::StreamingController::Dialog& d, std::function<bool(int)> callback) {
                 modal->show(d.title, d.text, d.buttons, std::move(callback), d.defaultButton, QString(), d.width,
                             d.height, d.iconWidth, d.iconHeight, false, true);
             }});
        page = qobject_cast<VtrlUI::Pages::StreamingPage*>(pages->page(VtrlUI::Streaming));
        ASSERT_NE(page, nullptr);
        // Capturing starts before the page is shown, so warnings raised while it loads are
        // included. QML warnings name the file they come from, so the filter on qrc:/ keeps those
        // and drops unrelated ones.
        TestEnv::LogCapture log({}, {QtWarningMsg});
        pages->showPage(VtrlUI::Streaming);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return item("streaming.loadingPanel") != nullptr; }, 5000));
        const QStringList errors = log.matching(QStringLiteral("qrc:/"));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    void TearDown() override
    {
        // The dialog window was created by the page window's engine and has to go before it. The
        // helper goes last, because the page's context still points to it until the base fixture
        // has taken the window down.
        dialogWindow.reset();
        PageFixture::TearDown();
        helper.reset();
    }

    // Gives null while the page has no such item, which the wait for the loading panel in SetUp
    // relies on.
    QQuickItem* item(const char* name) const { return pageWindow->item(VtrlUI::Streaming, name); }

    // The dialog host's in-stream dialogs, each over the whole window.
    QQuickWindow* openDialogs()
    {
        // create() without a context uses the root context of the engine, so sharing the page
        // window's engine is what lets the dialogs find its context objects by name.
        QQmlComponent component(pageWindow->context()->engine());
        // Text handed over inline has no folder of its own, so the import spells out the full qrc
        // path.
        component.setData(
            "import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
            "import \"qrc:/desktop/Streaming\" as S\n"
            "Window { width: 1280; height: 720; visible: true; color: \"#203040\"\n"
            "  S.TimeoutDialog { anchors.fill: parent }\n"
            "  S.PriorityDialog { anchors.fill: parent }\n"
            "  S.ExitDialog { anchors.fill: parent }\n"
            "  S.UnstableConnectionDialog { anchors.right: parent.right; anchors.rightMargin: 20; y: 47 }\n"
            "}\n",
            QUrl());
        dialogWindow.reset(component.create());
        EXPECT_NE(dialogWindow, nullptr) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(dialogWindow.get());
        // Clicks and grabs need a window that is really on screen, hence the wait. The checks are
        // EXPECT because ASSERT cannot be used in a function that returns a value; a root that is
        // no window comes back as null for the caller to test.
        EXPECT_TRUE(window && TestEnv::waitUntil([&] { return window->isExposed(); }, 5000));
        return window;
    }
    QQuickItem* dialogItem(const char* name) const
    {
        // Searches the whole object tree under the dialog window by objectName, and gives null
        // until openDialogs has run.
        return dialogWindow ? dialogWindow->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    void dialogScreenshot(const QString& name)
    {
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        auto* window = qobject_cast<QQuickWindow*>(dialogWindow.get());
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    }
    // Clicks the middle of a named item of a window.
    static void click(QQuickWindow* window, QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        // The event needs window coordinates, so the item's centre is mapped to the scene: an
        // unscaled 200 by 40 item at (100, 50) is pressed at (200, 70). This is a real press, so
        // an item lying on top would receive it instead.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    std::unique_ptr<Global::GlobalHelper> helper;
    // Held as a QObject because that is what the QML component creates; the dialogs live in its
    // tree and go with it.
    std::unique_ptr<QObject> dialogWindow;
    // Borrowed from the page manager and set anew by each SetUp.
    VtrlUI::Pages::StreamingPage* page = nullptr;
};

TEST_F(StreamingPageTest, TheLoadingPanelShowsTheStartProgress)
{
    EXPECT_TRUE(model->streamModel()->streamPageOn());
    EXPECT_EQ(controller->eventsTarget(), item("streaming.video")) << "the video item went to the controller";
    Controllers::StreamingController* streaming = controller->streamingCtrl();
    struct Case
    {
        StreamModel::StreamStartState state;
        int current;
        int count;
        // Expected width of the bar in pixels, 500 being full.
        double fill;
        const char* text;
    };
    // The widths fit three equal phases of 500 / 3 pixels, each filled by current / count. Pinging
    // at 1 of 4 gives a quarter of the first phase, 500 / 12 or about 41.7; WSConnection at 2 of 4
    // gives one and a half phases, 250; LoadingSaves at 100 of 100 gives all three, 500. Idle
    // empties both the bar and the text.
    const Case cases[] = {
        {StreamModel::Pinging, 1, 4, 500.0 / 12, "SEARCHING FOR THE NEAREST DATA CENTER..."},
        {StreamModel::WSConnection, 2, 4, 250.0, "CONNECTING TO THE SERVER..."},
        {StreamModel::LoadingSaves, 100, 100, 500.0, "PREPARING YOUR SAVED DATA..."},
        {StreamModel::Idle, 0, 1, 0.0, ""},
    };
    QQuickItem* fill = item("loading.fill");
    ASSERT_NE(fill, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        streaming->setStreamStartProgress(c.state, c.current, c.count);
        // The width is polled because the bar may take a while to reach its new value, and half a
        // pixel of tolerance absorbs fractions such as 41.67.
        EXPECT_TRUE(TestEnv::waitUntil([&] { return std::abs(fill->width() - c.fill) < 0.5; }, 3000)) << fill->width();
        EXPECT_EQ(item("loading.stateText")->property("text").toString(), QString::fromLatin1(c.text));
    }
    // The last case left the bar empty, so a half-way state is set again for the picture.
    streaming->setStreamStartProgress(StreamModel::WSConnection, 2, 4);
    TestEnv::settle(500);
    screenshot(QStringLiteral("streaming-loading"));

    // The stream starts: the panel and the backgrounds give way to the picture and its strip.
    model->streamModel()->setStreamStarted(true);
    TestEnv::settle(50);
    EXPECT_FALSE(item("streaming.loadingPanel")->isVisible());
    EXPECT_TRUE(item("streaming.shortcutStrip")->isVisible());
    // Leaving the page ends streaming for the page manager and turns the page's flag off.
    pages->showPage(VtrlUI::Home);
    // SetUp's showPage had turned this flag on, as the first check of the test confirms.
    EXPECT_FALSE(model->streamModel()->streamPageOn());
}

TEST_F(StreamingPageTest, TheShortcutOpensAndClosesTheOverlayAndItEndsTheSession)
{
    using namespace Core::Events::Shortcuts;
    model->settingsModel()->setUseLongEsc(false);
    controller->events()->setLongEscEnabled(false);
    // The keys below are sent to the page's window, so that window is made the filter's target
    // before the event handling starts.
    controller->events()->setEventFilterTarget(pageWindow->window());
    controller->events()->start();
    model->streamModel()->setStreamStarted(true);
    // The saved form packs key and modifiers into one number, with the modifiers in the bits of
    // KeyboardModifierMask. Ctrl+F2, for example, is 0x04000000 | 0x01000031 = 0x05000031, and the
    // two masks below split it into those parts again. Taking the sequence from the controller
    // keeps the test independent of which keys are bound.
    const unsigned value = controller->shortcuts()->sequence(ReleaseCursor)->forSave();
    const auto key = static_cast<Qt::Key>(value & ~static_cast<unsigned>(Qt::KeyboardModifierMask));
    const auto modifiers = static_cast<Qt::KeyboardModifiers>(value & static_cast<unsigned>(Qt::KeyboardModifierMask));
    // Checks the split before it is used, so that a wrong key fails here and not as a timeout on
    // the overlay.
    ASSERT_TRUE(controller->shortcuts()->match(ReleaseCursor, key, static_cast<int>(modifiers)));
    QQuickItem* overlay = item("streaming.overlay");
    ASSERT_NE(overlay, nullptr);

    QTest::keyClick(pageWindow->window(), key, modifiers);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return model->overlayVisible(); }, 3000));
    // The model's flag changes first and the item fades in after it, so the two are awaited one
    // after the other.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return overlay->opacity() == 1.0; }, 3000));
    EXPECT_EQ(controller->modalsCtrl()->current(), Global::ModalsController::Overlay);
    screenshot(QStringLiteral("streaming-overlay"));
    // The same key closes what it opened. Here the item is awaited until it is invisible, so the
    // next part starts with no overlay left fading.
    QTest::keyClick(pageWindow->window(), key, modifiers);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !model->overlayVisible(); }, 3000));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !overlay->isVisible(); }, 3000));

    // A click beside the panel closes the overlay as well.
    controller->showStreamingOverlay(true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return overlay->opacity() == 1.0; }, 3000));
    QTest::mouseClick(pageWindow->window(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 400));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !model->overlayVisible(); }, 3000));

    // End session asks first; its second button stops the session.
    controller->showStreamingOverlay(true);
    // Waits for the fade to finish, so the click meets a panel that is fully shown.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return overlay->opacity() == 1.0; }, 3000));
    click(pageWindow->window(), item("overlay.btnEndSession"));
    // This dialog arrives through the second hook installed in SetUp.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogs->visible(); }, 3000));
    EXPECT_EQ(dialogs->title(), QStringLiteral("Terminate session"));
    EXPECT_EQ(dialogs->btns(), (QStringList{"CANCEL", "END SESSION"}));
    // Button indexes count from zero, so 1 is END SESSION in the list just checked.
    dialogs->buttonClicked(1);
    EXPECT_FALSE(dialogs->visible());
    EXPECT_FALSE(model->overlayVisible()) << "stopping the session closes the overlay";
}

TEST_F(StreamingPageTest, TheOverlaysControlsReachTheSettings)
{
    model->streamModel()->setStreamStarted(true);
    controller->showStreamingOverlay(true);
    QQuickItem* overlay = item("streaming.overlay");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return overlay->opacity() == 1.0; }, 3000));
    VtrlUI::SettingsModel* values = model->settingsModel();

    // "Custom" reveals the picture sliders; the other presets hide them.
    QQuickItem* custom = item("overlay.settings.custom");
    ASSERT_NE(custom, nullptr);
    controller->streamingCtrl()->setBrightnessPreset(2);
    // The height is checked too, because an item can be visible and still take up no room.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return custom->isVisible() && custom->height() > 0; }, 3000));
    controller->streamingCtrl()->setBrightnessPreset(0);
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !custom->isVisible(); }, 3000));

    // The game controller steps a slider and commits at once.
    values->setMouseSens(1.0f);
    QQuickItem* settings = item("overlay.settings");
    ASSERT_NE(settings, nullptr);
    // In navMove 2 goes down, 4 raises the value and 3 lowers it. From 1.0 one step up gives 1.05,
    // and two steps down give 1.00 and then 0.95, so a step is 0.05. The value is read without a
    // wait because each step has to reach the settings within the call. Untyped QML parameters are
    // passed as QVariant.
    QMetaObject::invokeMethod(page->qmlPage(), "navMove", Q_ARG(QVariant, 2));
    QMetaObject::invokeMethod(page->qmlPage(), "navMove", Q_ARG(QVariant, 4));
    EXPECT_FLOAT_EQ(values->mouseSens(), 1.05f);
    QMetaObject::invokeMethod(page->qmlPage(), "navMove", Q_ARG(QVariant, 3));
    QMetaObject::invokeMethod(page->qmlPage(), "navMove", Q_ARG(QVariant, 3));
    EXPECT_FLOAT_EQ(values->mouseSens(), 0.95f);

    // The advanced information shows the session's id; hiding the overlay switches it off.
    controller->theUser()->setStreamInfo("https://play.test/s?session=info-7", "info-7");
    // Down to the last control with the game controller, which scrolls the panel, and press it.
    for (int i = 0; i < 13; ++i)
        QMetaObject::invokeMethod(page->qmlPage(), "navMove", Q_ARG(QVariant, 2));
    // Presses whichever control the moves above ended on, so it depends on their number and on the
    // starting point left by the slider steps. Ending elsewhere shows up as the wait below running
    // out.
    QMetaObject::invokeMethod(page->qmlPage(), "activateCurrentNavItem");
    QQuickItem* info = item("overlay.sessionInfo");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return info->isVisible(); }, 3000));
    // Looks only for child items inside the id's field, not for the text they show.
    EXPECT_EQ(item("overlay.sessionId")->findChildren<QQuickItem*>().isEmpty(), false);
    // The panel is as high as its fields and beside the settings, the buttons' icons at their
    // size, and nothing of the overlay is cut or over anything else.
    const QRectF panel = info->mapRectToScene(QRectF(0, 0, info->width(), info->height()));
    // Starts as a null rectangle, which adds nothing to a union, and grows to enclose the children
    // of every field. Each rectangle is mapped to the scene first, since childrenRect is in the
    // field's own coordinates and could not be compared with the panel's.
    QRectF content;
    for (QQuickItem* child : info->childItems())
        content |= child->mapRectToScene(child->childrenRect());
    // With the panel ending at 600 and the fields at 565 the gap is 35 and passes; fields ending
    // at 550 would leave 50 and fail.
    EXPECT_LE(panel.bottom() - content.bottom(), 40) << "no empty part under the fields";
    for (const char* button : {"overlay.btnEndSession", "overlay.settings.clipFolder"}) {
        QQuickItem* found = item(button);
        ASSERT_NE(found, nullptr) << button;
        EXPECT_EQ(found->property("iconSize").toInt(), 16) << button;
    }
    // Each fault is a line of text, so a failure prints the whole list.
    const QStringList faults = TestEnv::LayoutCheck::faults(item("overlay.settings"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    screenshot(QStringLiteral("streaming-overlay-info"));
    controller->showStreamingOverlay(false);
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !info->isVisible(); }, 3000));
}

// The in-stream dialogs through the real dialog queue, each pressed as a user would.
TEST_F(StreamingPageTest, TheInStreamDialogsShowAndAnswer)
{
    model->streamModel()->setStreamStarted(true);
    QQuickWindow* window = openDialogs();
    ASSERT_NE(window, nullptr);
    Global::ModalsController* modals = controller->modalsCtrl();

    // The figure is set before the dialog is raised, so the dialog already has it when it appears.
    model->setTimeout(84);
    modals->showDialog(Global::ModalsController::TimeoutDialog);
    QQuickItem* timeout = dialogItem("timeoutDialog");
    ASSERT_NE(timeout, nullptr);
    // Full opacity is awaited before the picture and the click, so neither meets a dialog that is
    // still fading in.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return timeout->opacity() == 1.0; }, 3000));
    dialogScreenshot(QStringLiteral("streaming-timeout"));
    click(window, dialogItem("timeout.btnStillHere"));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !model->timeoutVisible(); }, 3000));

    model->setPriorityTimer(12);
    modals->showDialog(Global::ModalsController::PriorityDialog);
    QQuickItem* priority = dialogItem("priorityDialog");
    ASSERT_NE(priority, nullptr);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return priority->opacity() == 1.0; }, 3000));
    dialogScreenshot(QStringLiteral("streaming-priority"));
    click(window, dialogItem("timeout.btnTerminate"));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !model->priorityVisible(); }, 3000));
    // The home page is where the first hook from SetUp leads.
    EXPECT_EQ(pages->currentPage(), VtrlUI::Home) << "terminating goes home";

    modals->showDialogNow(Global::ModalsController::ExitDialog);
    QQuickItem* exitDialog = dialogItem("exitDialog");
    ASSERT_NE(exitDialog, nullptr);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return exitDialog->isVisible(); }, 3000));
    dialogScreenshot(QStringLiteral("streaming-exit"));
    // A dialog that came in front meanwhile is not the one "Go back" closes.
    modals->showDialog(Global::ModalsController::Overlay);
    // The overlay has been raised after the exit dialog, so closing whatever is current would
    // remove the wrong one. The flag and the queue are both read straight after the click, so the
    // exit dialog has to be gone by the time the click returns.
    click(window, dialogItem("exit.btnGoBack"));
    EXPECT_FALSE(model->exit_Visible());
    EXPECT_EQ(modals->queue().contains(Global::ModalsController::ExitDialog), false);
}

// Bandwidth (against the recommended bitrate R) and latency grades of the unstable notice.
TEST_F(StreamingPageTest, TheUnstableNoticeGradesItsFigures)
{
    model->streamModel()->setStreamStarted(true);
    ASSERT_NE(openDialogs(), nullptr);
    QQuickItem* notice = dialogItem("unstableConnection");
    ASSERT_NE(notice, nullptr);
    // The recommended bitrate is R for the whole table below, so changing it moves all the
    // bandwidth grades.
    model->setRecommendedBitrate(25);
    struct Bandwidth
    {
        int mbit;
        int grade;
        const char* shown;
    };
    // The values bracket the steps for R = 25: 24 falls short and gets 0, 25 meets R and gets 1,
    // 30 and 32 get 2, and 33 gets 3. The last step lies between 32 and 33, where 1.3 × 25 = 32.5
    // falls. No bandwidth shows no text, and 120 is shown as 100+.
    for (const Bandwidth& b :
         {Bandwidth{0, 0, ""}, Bandwidth{24, 0, "24"}, Bandwidth{25, 1, "25"}, Bandwidth{30, 2, "30"},
          Bandwidth{32, 2, "32"}, Bandwidth{33, 3, "33"}, Bandwidth{120, 3, "100+"}}) {
        SCOPED_TRACE(b.mbit);
        // The model takes bits per second with 1024 × 1024 to the megabit, so 24 goes in as
        // 25165824 and has to come out as "24". The largest case, 120, is 125829120 and still fits
        // an int.
        model->speedtestModel()->setSpeedTest(b.mbit * 1024 * 1024);
        EXPECT_EQ(notice->property("bandwidthGrade").toInt(), b.grade);
        EXPECT_EQ(notice->property("bandwidthText").toString(), QString::fromLatin1(b.shown));
    }
    // The recommendation shown is the first whole figure that earned grade 3 above.
    EXPECT_EQ(notice->property("recommendedText").toString(), QStringLiteral("> 33"));
    struct Latency
    {
        float ms;
        int grade;
        const char* shown;
    };
    // Lower is better here, and each pair sits on either side of a step: 61 gets 0 and 60 gets 1,
    // 41 gets 1 and 40 gets 2, 20 gets 2 and 19 gets 3. A ping of 0 is shown as 1, while -1 gets
    // grade 0 and no text.
    for (const Latency& l : {Latency{60, 1, "60"}, Latency{61, 0, "61"}, Latency{40, 2, "40"}, Latency{41, 1, "41"},
                             Latency{20, 2, "20"}, Latency{19, 3, "19"}, Latency{0, 3, "1"}, Latency{-1, 0, ""}}) {
        SCOPED_TRACE(l.ms);
        model->speedtestModel()->setSessionPing(l.ms);
        EXPECT_EQ(notice->property("latencyGrade").toInt(), l.grade);
        EXPECT_EQ(notice->property("latencyText").toString(), QString::fromLatin1(l.shown));
    }
    // Raised before the stream it stays hidden; during the stream it lowers itself.
    model->speedtestModel()->setSpeedTest(30 * 1024 * 1024);
    model->speedtestModel()->setSessionPing(45);
    model->streamModel()->setStreamStarted(false);
    model->setUnstableConVisible(true);
    // Something that must not happen cannot be polled for, so the test gives the notice a fixed
    // time in which it could have appeared.
    TestEnv::settle(600);
    EXPECT_FALSE(notice->isVisible());
    // Lowered again so that raising it below is a real change of the flag.
    model->setUnstableConVisible(false);
    // Shortens the time the notice stays up, and is set before the notice is raised so that it
    // counts for this showing.
    notice->setProperty("shownMs", 800);
    model->streamModel()->setStreamStarted(true);
    model->setUnstableConVisible(true);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return notice->opacity() == 1.0; }, 3000));
    dialogScreenshot(QStringLiteral("streaming-unstable"));
    // No call in the test lowers the flag this time, so its change has to come from the notice
    // itself; the fade follows.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !model->unstableConVisible(); }, 5000));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !notice->isVisible(); }, 3000));
}

// The microphone shortcut flips the mute and the page shows the new state for a moment.
TEST_F(StreamingPageTest, TheMicrophoneShortcutShowsItsNewState)
{
    model->streamModel()->setStreamStarted(true);
    QQuickItem* notice = item("streaming.micNotification");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    // The starting state is read, not assumed, so the test holds whichever way the setting stands,
    // and the two toggles bring it back.
    const bool before = model->settingsModel()->micMuted();
    controller->toggleMicByShortcut();
    EXPECT_EQ(model->settingsModel()->micMuted(), !before);
    EXPECT_EQ(notice->property("muted").toBool(), !before);
    EXPECT_TRUE(TestEnv::waitUntil([&] { return notice->opacity() == 1.0; }, 3000));
    // Toggled again while the notice is up, so the text has to follow the new state without being
    // shown afresh.
    controller->toggleMicByShortcut();
    EXPECT_EQ(model->settingsModel()->micMuted(), before);
    EXPECT_EQ(notice->property("muted").toBool(), before);
    // It fades 2500 ms after the last toggle.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !notice->isVisible(); }, 6000));
}

// Dragging a slider hands on its value at most once per 300 ms, the last one before the
// release, and commits once on letting go.
TEST_F(StreamingPageTest, ADraggedSliderIsThrottledAndCommitsOnRelease)
{
    model->streamModel()->setStreamStarted(true);
    controller->showStreamingOverlay(true);
    QQuickItem* overlay = item("streaming.overlay");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return overlay->opacity() == 1.0; }, 3000));
    VtrlUI::SettingsModel* values = model->settingsModel();
    // Set before the connection below, so this change is not counted among the values seen.
    values->setMouseSens(1.0f);
    QQuickItem* slider = item("overlay.settings.mouseSens")->findChild<QQuickItem*>(QStringLiteral("slider"));
    ASSERT_NE(slider, nullptr);
    std::vector<float> seen;
    QObject::connect(values, &VtrlUI::SettingsModel::mouseSensChanged, [&](float value) { seen.push_back(value); });
    QQuickWindow* window = pageWindow->window();
    // Turns a fraction of the slider's width into a window point at half its height, so the drag
    // does not depend on the slider's size.
    const auto at = [&](double fraction) {
        return slider->mapToScene(QPointF(slider->width() * fraction, slider->height() / 2)).toPoint();
    };
    // A third of the way along matches the value 1.0 on a scale from 0 to 3, so the press lands
    // where the handle already stands.
    const QPoint start = at(1.0 / 3);
    QElapsedTimer dragging;
    dragging.start();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    for (int i = 1; i <= 6; ++i) {
        // The event states that the left button is still held, which makes the move part of a
        // drag. sendEvent delivers it before returning, so an event on the stack is enough.
        QMouseEvent move(QEvent::MouseMove, at(1.0 / 3 + i * 0.05), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window, &move);
        // Runs the event loop, letting timers fire between the moves. Six waits of 20 ms come to
        // about 120 ms, well inside one interval.
        QTest::qWait(20);
    }
    // The first move went on at once, the others wait for their 300 ms interval: at most one
    // more value per interval the drag took (one interval on a quick machine).
    ASSERT_GE(seen.size(), 1u);
    // A drag of 120 ms allows 1 + 0 values and one of 650 ms allows 1 + 2, so a slow machine does
    // not fail the test.
    EXPECT_LE(seen.size(), 1u + static_cast<std::size_t>(dragging.elapsed() / 300)) << dragging.elapsed() << " ms";
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(1.0 / 3 + 6 * 0.05));
    // Checked straight after the release, with no wait, so the value still held back has to be
    // passed on by the release itself.
    ASSERT_GE(seen.size(), 2u);
    // The last value reached the settings before the release; the commit follows once.
    EXPECT_NEAR(values->mouseSens(), 1.9f, 0.11f);
    // Saving is deferred, so the stored value is read only once nothing is pending.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !controller->settingsCtrl()->persistPending(); }, 5000));
    // A separate settings object reads the value back from storage, which shows that it was saved
    // and not just held in the model.
    EXPECT_NEAR(Global::Settings(nullptr).loadMouseSense(), values->mouseSens(), 0.001f);
}

} // namespace
