/*
 * Changes settings through the settings controller and checks each change in up to three places:
 * the view model, the running engine parts and the store. Slider values reach the model at once
 * and the store after a pause, so these tests shorten the pause or wait it out. Stored values are
 * mostly read through a new Settings object, which cannot answer from the controller's memory.
 * Where a service has to be told, a local REST or WebSocket peer plays its part and records what
 * was sent.
 */
#include "controller/ControllerFixture.h"

#include "base/Settings.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "controllers/SettingsController.h"
#include "events/Events.h"
#include "net/Client.h"
#include "net/LoopSocket.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"
#include "peers/WsPeer.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"

#include <QElapsedTimer>

#include <nlohmann/json.hpp>

#include <vector>

namespace {

using Controllers::SettingsController;
using Global::Settings;

// A real application controller on a fresh store; a second store object reads what the
// first wrote, as the next start would.
class SettingsControllerTest : public ControllerFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The fixture gets the same platform that the tests pass to their own Settings objects, so
        // both sides use one store.
        platform = TestEnv::platform();
        ControllerFixture::SetUpTestSuite();
    }

    // Not to be confused with controller->settings(), which is the application's store object;
    // this is the controller that sits in front of it.
    SettingsController* settings() const { return controller->settingsCtrl(); }
    VtrlUI::SettingsModel* values() const { return model->settingsModel(); }
    static float storedMicGain() { return Settings(TestEnv::platform()).loadMicGain(); }

    // The first value is the pause before a committed change is written, the second the delay
    // before the microphone state is sent again.
    void scale(int persistMs, int micResendMs) { settings()->setIntervals({persistMs, micResendMs}); }
};

// Commits 30 ms apart push the write back; it lands one pause after the last.
TEST_F(SettingsControllerTest, CommitsWithinThePauseLandAsOneWriteAfterTheLast)
{
    scale(150, 500);
    // Read from the store, not assumed, because the loop checks that this value stays put.
    const float before = storedMicGain();
    QElapsedTimer clock;
    clock.start();
    for (float gain : {0.2f, 0.4f, 0.6f}) {
        settings()->setMicGain(gain, false);
        settings()->commitMicGain();
        TestEnv::settle(30);
        EXPECT_FLOAT_EQ(storedMicGain(), before) << "nothing is stored within the pause";
    }
    // The loop ends with a 30 ms settle, so taking that off gives about the time of the last
    // commit: commits near 0, 30 and 60 ms, loop over near 90, last near 60.
    const qint64 last = clock.elapsed() - 30;
    ASSERT_TRUE(TestEnv::waitUntil([&] { return storedMicGain() == 0.6f; }, 2000));
    // Shows that each commit restarts the pause. A timer left over from the first commit would
    // fire near 150 ms, only about 90 after the last one; a restarted one fires near 210, about
    // 150 after it.
    EXPECT_GE(clock.elapsed() - last, 135) << "a coarse timer keeps to 5 %";
    EXPECT_FALSE(settings()->persistPending());
}

// With the real pause: a change, then a quit well within 800 ms, still lands.
TEST_F(SettingsControllerTest, AQuitWithinThePauseStillStoresTheChange)
{
    struct Case
    {
        const char* how;
        float value;
    };
    // Each way of quitting gets its own value, so the second case cannot pass on what the first
    // one stored.
    for (const Case c : {Case{"destroyed", 0.35f}, Case{"flushed", 0.55f}}) {
        settings()->setMicGain(c.value, false);
        settings()->commitMicGain();
        // A second pending setting, at half the value, shows that the quit writes everything that
        // waits and not just one change.
        settings()->setOutGain(c.value / 2, false);
        settings()->commitOutGain();
        TestEnv::settle(100);
        // Only 100 ms of the pause have gone by, so what is stored below comes from the quit and
        // not from the timer.
        EXPECT_NE(storedMicGain(), c.value) << c.how;
        if (QLatin1String(c.how) == QLatin1String("destroyed"))
            controller.reset();
        else
            settings()->flush();
        EXPECT_FLOAT_EQ(storedMicGain(), c.value) << c.how;
        EXPECT_FLOAT_EQ(Settings(TestEnv::platform()).loadOutGain(), c.value / 2) << c.how;
        // The destroyed case leaves no controller, and settings() goes through it in the next
        // pass.
        if (!controller)
            makeController();
    }
}

// A slider moves the model (and its engine) at once; only a commit stores it later.
TEST_F(SettingsControllerTest, SlidersApplyAtOnceAndStoreOnlyWhenAskedOrCommitted)
{
    scale(60, 500);
    // With false as the second argument the value is applied but not stored; with true, as for the
    // microphone below, it is stored in the same call.
    settings()->setMouseSense(2.5f, false);
    EXPECT_FLOAT_EQ(values()->mouseSens(), 2.5f);
    EXPECT_FLOAT_EQ(controller->events()->mouseSense(), 2.5f);
    settings()->setMicSensitivity(0.7f, true);
    EXPECT_FLOAT_EQ(Settings(TestEnv::platform()).loadMicSens(), 0.7f);
    // More than twice the 60 ms pause, so a write that had been scheduled would have landed by
    // now.
    TestEnv::settle(150);
    EXPECT_NE(Settings(TestEnv::platform()).loadMouseSense(), 2.5f) << "not committed, not stored";
    settings()->commitMouseSense();
    ASSERT_TRUE(TestEnv::waitUntil([] { return Settings(TestEnv::platform()).loadMouseSense() == 2.5f; }, 2000));
}

// The custom preset keeps the custom values; the others leave them alone.
TEST_F(SettingsControllerTest, PresetsKeepTheCustomValuesApart)
{
    Settings store(TestEnv::platform());
    // Stored before the controller is made again, so that the new one loads these values at its
    // start.
    store.saveCustomBrightness(0.2f, 1.4f, 0.9f);
    makeController();
    settings()->setBrightnessPreset(Core::Video::Default);
    // Stored at once, but as the current picture: with the default preset active, the custom
    // brightness stays 0.2 in the controller and in the store.
    settings()->setGLBrightness(0.5f, true);
    EXPECT_FLOAT_EQ(values()->brightness(), 0.5f);
    EXPECT_FLOAT_EQ(settings()->preset(Core::Video::Custom).brightness, 0.2f) << "preset 0 leaves the custom values";
    EXPECT_FLOAT_EQ(store.customBrightness().brightness, 0.2f);

    settings()->setBrightnessPreset(Core::Video::Custom);
    EXPECT_EQ(values()->brightPreset(), 2);
    EXPECT_FLOAT_EQ(values()->contrast(), 1.4f);
    // The same kind of call with the custom preset active changes the custom values in both
    // places.
    settings()->setGLSaturation(1.3f, true);
    EXPECT_FLOAT_EQ(settings()->preset(Core::Video::Custom).saturation, 1.3f);
    EXPECT_FLOAT_EQ(store.customBrightness().saturation, 1.3f);

    settings()->resetVideoSettings();
    // The reset has to reach the controller's copy and the stored one alike.
    for (const Core::Video::PictureValues& v : {settings()->preset(Core::Video::Custom), store.customBrightness()}) {
        EXPECT_FLOAT_EQ(v.brightness, 0.03f);
        EXPECT_FLOAT_EQ(v.contrast, 1.26f);
        EXPECT_FLOAT_EQ(v.saturation, 1.06f);
    }
    EXPECT_EQ(values()->brightPreset(), 2) << "the preset stays";
    // There is no such preset, so the call changes nothing.
    settings()->setBrightnessPreset(7);
    EXPECT_EQ(values()->brightPreset(), 2);
}

// Restoring the custom preset shows the stored current picture, takes the stored custom
// values as the custom preset, and stores nothing.
TEST_F(SettingsControllerTest, RestoringTheCustomPresetStoresNothing)
{
    {
        Settings store(TestEnv::platform());
        store.saveBrightnessPreset(Core::Video::Custom);
        // The custom values and the current picture differ in each number, so the checks can tell
        // which set was used: 0.1 is the custom brightness, 0.15 the one last shown.
        store.saveCustomBrightness(0.1f, 1.2f, 0.8f);
        store.saveBrightnessState(0.15f, 1.25f, 0.85f);
    }
    makeController();
    settings()->restoreBrightness();
    EXPECT_EQ(values()->brightPreset(), 2);
    EXPECT_FLOAT_EQ(values()->brightness(), 0.15f);
    EXPECT_FLOAT_EQ(values()->saturation(), 0.85f);
    const Settings store(TestEnv::platform());
    EXPECT_FLOAT_EQ(store.customBrightness().brightness, 0.1f) << "restoring never stores";
    EXPECT_FLOAT_EQ(store.customBrightness().contrast, 1.2f);
    // In memory the custom preset now holds the picture shown, 0.15, while the store still has
    // 0.1.
    EXPECT_FLOAT_EQ(settings()->preset(Core::Video::Custom).brightness, 0.15f)
        << "the custom preset follows the values shown";
}

// Muted at every start; the long-Escape switch is written back and reaches input capture.
TEST_F(SettingsControllerTest, TheStartLoadsTheStoreButTheMicrophoneStartsMuted)
{
    {
        Settings store(TestEnv::platform());
        // Stored as not muted, so a muted microphone below can only come from the start itself.
        store.saveMicMuted(false);
        store.saveMicGain(0.45f);
        store.saveOutMuted(true);
        store.saveLongEsc(false);
    }
    makeController();
    // The model and the audio renderer are checked separately, as the page could show muted while
    // the engine was not.
    EXPECT_TRUE(values()->micMuted());
    EXPECT_TRUE(controller->audioRender()->micMuted());
    EXPECT_FLOAT_EQ(values()->micGain(), 0.45f);
    EXPECT_TRUE(values()->outMuted());
    EXPECT_FALSE(values()->useLongEsc());
    EXPECT_TRUE(settings()->longEscAllowed());
    EXPECT_EQ(values()->advancedSettings(), static_cast<int>(Settings(TestEnv::platform()).loadAdvancedSettings()));
}

// Consent is the advanced option's bit: every way of changing it moves the store's record
// and the model with it.
TEST_F(SettingsControllerTest, ConsentHasOneSourceOfTruth)
{
    struct Step
    {
        const char* what;
        std::function<void()> act;
        bool given;
    };
    // A user never asked before: the answers are what mark the question as asked.
    settings()->setConsentShown(false);
    ASSERT_FALSE(Settings(TestEnv::platform()).consentShown());
    // The steps build on each other. The settings page toggles and does not set, so it gives
    // consent only because the step before it withdrew it.
    const std::vector<Step> steps = {
        {"allow", [&] { controller->modalsCtrl()->sharedAllowClicked(); }, true},
        {"consent-change message", [&] { controller->modalsCtrl()->advancedClicked(4); }, false},
        {"settings page", [&] { settings()->toggleAdvancedSetting(Settings::Advanced_ShareCrashes); }, true},
        {"skip", [&] { controller->modalsCtrl()->sharedSkipClicked(); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        const Settings store(TestEnv::platform());
        EXPECT_EQ(settings()->consentGiven(), step.given) << step.what;
        EXPECT_EQ(store.advancedSetting(Settings::Advanced_ShareCrashes), step.given) << step.what;
        EXPECT_EQ(store.consentGiven(), step.given) << step.what;
        EXPECT_EQ(model->consentGiven(), step.given) << step.what;
        // The model also keeps all advanced options as one mask, and the consent bit in it has to
        // agree with the model's separate flag.
        EXPECT_EQ(Settings::getSettingFrom(static_cast<unsigned>(values()->advancedSettings()),
                                           Settings::Advanced_ShareCrashes),
                  step.given)
            << step.what;
    }
    EXPECT_TRUE(model->consentShown());
    EXPECT_TRUE(Settings(TestEnv::platform()).consentShown());
}

// Each option flips in the store and in the model's mask, and back again.
TEST_F(SettingsControllerTest, AdvancedOptionsFlipInTheStoreAndTheModel)
{
    struct Case
    {
        const char* what;
        std::function<void()> flip;
        Settings::Advanced bit;
    };
    const std::vector<Case> cases = {
        {"aspect ratio", [&] { settings()->toggleAspectRatio(); }, Settings::Advanced_AspectRatio},
        {"lock cursor", [&] { settings()->toggleLockCursor(); }, Settings::Advanced_LockCursor},
        {"connection status", [&] { settings()->toggleAdvancedSetting(0); }, Settings::Advanced_DisplayConnStatus},
        {"always full screen", [&] { settings()->toggleAdvancedSetting(1); }, Settings::Advanced_AlwaysFullScreen},
    };
    for (const Case& c : cases) {
        const bool before = controller->settings()->advancedSetting(c.bit);
        // Two flips from whatever was stored: the first gives the opposite, the second restores
        // it, so the cases leave the store as they found it.
        for (bool expected : {!before, before}) {
            c.flip();
            const Settings store(TestEnv::platform());
            EXPECT_EQ(store.advancedSetting(c.bit), expected) << c.what;
            EXPECT_EQ(Settings::getSettingFrom(static_cast<unsigned>(values()->advancedSettings()), c.bit), expected)
                << c.what;
        }
    }
}

// Without a tray (no widgets application here) switching the icon on leaves it off.
TEST_F(SettingsControllerTest, TheTrayOptionStaysOffWhenNoTrayCanShow)
{
    // Off at the store, past the settings controller, so that the toggle below is a request to
    // switch the icon on.
    controller->settings()->setAdvancedSett(Settings::Advanced_ShowTrayIcon, false);
    TestEnv::LogCapture log;
    settings()->toggleAdvancedSetting(Settings::Advanced_ShowTrayIcon);
    EXPECT_FALSE(controller->settings()->advancedSetting(Settings::Advanced_ShowTrayIcon));
    EXPECT_FALSE(
        Settings::getSettingFrom(static_cast<unsigned>(values()->advancedSettings()), Settings::Advanced_ShowTrayIcon));
    EXPECT_TRUE(log.contains(QStringLiteral("Settings Controller: Failed to toggle tray icon state!")));
}

// The region goes to the service off the GUI thread; a refusal flips the option back when it
// arrives, an acceptance keeps it.
TEST_F(SettingsControllerTest, TheRegionIsToldWithoutBlockingAndARefusalFlipsItBack)
{
    Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
    Peers::RestPeer peer;
    ASSERT_TRUE(peer.listen());
    // Requests still name localhost on port 443 but connect to the peer's own port. The
    // certificate authority is added above so that the TLS connection to the peer is accepted.
    Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
    controller->sender()->setRemote("localhost");
    struct Case
    {
        int status;
        bool kept;
    };
    // The refusal comes first and restores the option, so both cases start from the same value.
    for (const Case c : {Case{500, false}, Case{200, true}}) {
        // Drops the last case's requests, so the count of one and the front() below belong to this
        // case.
        peer.clear();
        Peers::RestPeer::Reply reply = Peers::RestPeer::Reply::of(c.status, "{\"data\":{}}");
        // The service takes its time: a toggle that waited for it would return after it.
        const int replyMs = 3000;
        reply.delayMs = replyMs;
        peer.script("PATCH", "/user/update/streaming-regions", reply);
        const bool before = controller->settings()->advancedSetting(Settings::Advanced_AllowDistant);
        QElapsedTimer clock;
        clock.start();
        settings()->toggleAdvancedSetting(Settings::Advanced_AllowDistant);
        EXPECT_LT(clock.elapsed(), replyMs) << "the GUI thread does not wait for the service";
        // The option flips before the reply is there; the answer only decides whether it stays.
        EXPECT_EQ(controller->settings()->advancedSetting(Settings::Advanced_AllowDistant), !before);
        ASSERT_TRUE(
            TestEnv::waitUntil([&] { return peer.requests("/user/update/streaming-regions").size() == 1; }, 10000));
        // An acceptance changes nothing that could be waited for, so the test sits out the 3000 ms
        // reply and one second more, in which a wrong flip back would show. A refusal can be
        // waited for directly.
        if (c.kept) {
            TestEnv::settle(replyMs + 1000);
        } else {
            EXPECT_TRUE(TestEnv::waitUntil(
                [&] { return controller->settings()->advancedSetting(Settings::Advanced_AllowDistant) == before; },
                replyMs + 10000));
        }
        EXPECT_EQ(controller->settings()->advancedSetting(Settings::Advanced_AllowDistant), c.kept ? !before : before)
            << c.status;
        const QByteArray body = peer.requests("/user/update/streaming-regions").front().body;
        // If distant regions were off, the toggle allows them and the body says false for
        // only-my-region, which equals the old value of the option.
        EXPECT_TRUE(body.contains(before ? "true" : "false")) << body.toStdString() << " only-my-region is the inverse";
    }
    // The controller goes first, while the peer and the host override that its sender uses are
    // still in place.
    controller.reset();
    Cloud::Http::HostOverrides::clear();
}

// Unmuting sends the microphone state twice; the second, 500 ms later, says what holds then:
// during a session the microphone opens meanwhile on the audio thread. Muting sends once.
TEST_F(SettingsControllerTest, UnmutingSendsTheMicrophoneStateTwiceMutingOnce)
{
    Core::Net::Websocket::LoopSocket::addTrustedCaCertificates({Peers::TestCa::instance().caCertificate()});
    Peers::WsPeer peer;
    ASSERT_TRUE(peer.listen());
    Core::Net::Websocket::Client* client = controller->wsClient();
    ASSERT_TRUE(
        client->startCloudConversation("127.0.0.1", std::to_string(peer.port()), "session=1", 1920, 1080, true, 60.0f));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return client->isConnected(); }, 5000));
    // Set before unmuting, so that the microphone can open between the two sends.
    controller->audioRender()->setSessionActive(true);
    const auto micStates = [&peer] {
        std::vector<bool> states;
        for (const Peers::WsPeer::Frame& frame : peer.frames()) {
            // Exceptions are off, so a frame that is not JSON gives a discarded value, which is no
            // object and is skipped.
            const nlohmann::json message = nlohmann::json::parse(frame.payload.toStdString(), nullptr, false);
            if (message.is_object() && message.value("action", "") == "microphone")
                states.push_back(message.value("value", false));
        }
        return states;
    };
    QElapsedTimer clock;
    clock.start();
    settings()->setMicMuted(false);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return micStates().size() == 2; }, 3000));
    // The clock started before the unmute, so the 500 ms delay, less some timer slack, has to fit
    // in.
    EXPECT_GE(clock.elapsed(), 450) << "a coarse timer keeps to 5 %";
    EXPECT_TRUE(controller->audioRender()->hasMic()) << "the null source opened";
    // Only the last state is checked: at the first send the microphone may not be open yet.
    EXPECT_TRUE(micStates().back()) << "the second send tells the state when it goes";
    EXPECT_FALSE(values()->micMuted());
    EXPECT_FALSE(Settings(TestEnv::platform()).loadMicMuted());

    settings()->setMicMuted(true);
    // The list counts from the start of the test: two frames from unmuting and one from muting.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return micStates().size() == 3; }, 2000));
    // Longer than the 500 ms delay, so a second send after muting would be seen.
    TestEnv::settle(700);
    EXPECT_EQ(micStates().size(), 3U) << "muting sends once";
    EXPECT_FALSE(micStates().back());
    EXPECT_TRUE(values()->micMuted());
    EXPECT_TRUE(Settings(TestEnv::platform()).loadMicMuted());
    controller->audioRender()->setSessionActive(false);
    controller.reset();
}

} // namespace
