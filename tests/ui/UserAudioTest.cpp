// The settings' audio panel over the real engine, tester and audio controller on the run's
// PulseAudio, with null sources and sinks this process plugs in and out.
#include "../audio/PulseDevices.h"
#include "UserPanelsFixture.h"
#include "common/TestMain.h"

#include "audio/AudioRender.h"
#include "controllers/AudioController.h"
#include "platform/IPlatform.h"
#include "view/AudioDevicesModel.h"
#include "view/AudioModel.h"

#include <optional>

namespace {

using AudioTest::PulseDevices;
using VtrlUI::Navigation::ActionType;
using VtrlUI::Navigation::MoveDirection;

// Fixture that follows a device from the sound server to the page. A device plugged in through
// pulse raises the platform's notice, which restarts the audio controller's timer, and the tests
// then wait until the name turns up in the panel's model. The helpers take input as true for the
// microphone side and false for the speaker side.
class UserAudioTest : public UserPanelsFixture
{
protected:
    // The server is asked before the base fixture builds anything, so a run without one stops with
    // a clear message. An ASSERT in the base SetUp returns only from that function, hence the
    // HasFatalFailure check before the controller is used.
    void SetUp() override
    {
        ASSERT_TRUE(PulseDevices::serverAnswers()) << "needs the sound server of the test rig (scripts/rig)";
        UserPanelsFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The started platform's notices of the sound server's devices, as the client's.
        ASSERT_NE(TestEnv::platform(), nullptr);
        QObject::connect(TestEnv::platform(), &Platform::IPlatform::audioDeviceChanged, controller->audioCtrl(),
                         &Controllers::AudioController::startReinitTimer);
    }

    void addModels(VtrlUI::UIModel* root) override { root->setAudioModel(new VtrlUI::AudioModel(root)); }

    Core::Audio::AudioRender* engine() const { return controller->audioRender(); }
    VtrlUI::AudioDevicesModel* list(bool input) const
    {
        VtrlUI::AudioModel* audio = model->audioModel();
        return qobject_cast<VtrlUI::AudioDevicesModel*>(input ? audio->audioInDevices() : audio->audioOutDevices());
    }
    // Reads the model behind the panel, not the engine, so a true result means the name has
    // already come through to the interface. engineIndex looks the same name up on the engine's
    // side.
    bool listed(bool input, const QString& name) const
    {
        VtrlUI::AudioDevicesModel* devices = list(input);
        for (int row = 0; row < devices->rowCount(); ++row)
            if (devices->data(devices->index(row), VtrlUI::AudioDevicesModel::NameRole).toString() == name)
                return true;
        return false;
    }
    // Returns the engine's own number for a device, which need not match its row in the combo. The
    // first match wins, so names have to be distinct, and an empty optional covers both a missing
    // device list and an unknown name.
    std::optional<unsigned> engineIndex(bool input, const QString& name) const
    {
        if (const auto devices = input ? engine()->inDevices() : engine()->outDevices())
            for (const auto& [index, device] : *devices)
                if (QString::fromStdString(device) == name)
                    return index;
        return std::nullopt;
    }
    // The devices plugged in reach the panel's list.
    void plugged(bool input, const QString& name)
    {
        ASSERT_TRUE(TestEnv::waitUntil([&] { return listed(input, name); }, 10000)) << name.toStdString();
    }

    QQuickItem* combo(bool input) const
    {
        return named(input ? QStringLiteral("user.settings.cbAudioInput")
                           : QStringLiteral("user.settings.cbAudioOutput"));
    }
    // Asks the combo for the text at its current index, so the check covers what the user would
    // read. The result stays empty if the call cannot be made.
    QString shownDevice(bool input) const
    {
        QString shown;
        QMetaObject::invokeMethod(combo(input), "textAt", Q_RETURN_ARG(QString, shown),
                                  Q_ARG(int, combo(input)->property("currentIndex").toInt()));
        return shown;
    }
    // The row of the open list that shows the name.
    QQuickItem* row(bool input, const QString& name) const
    {
        QVariant view;
        QMetaObject::invokeMethod(combo(input), "getView", Q_RETURN_ARG(QVariant, view));
        auto* list = qvariant_cast<QQuickItem*>(view);
        if (!list)
            return nullptr;
        QQuickItem* rows = qvariant_cast<QQuickItem*>(list->property("contentItem"));
        // Children without a contentItem, or whose contentItem carries another text, are passed
        // over. A null contentItem on the view gives an empty list and so a null result.
        for (QQuickItem* entry : rows ? rows->childItems() : QList<QQuickItem*>{}) {
            QQuickItem* label = qvariant_cast<QQuickItem*>(entry->property("contentItem"));
            if (label && label->property("text").toString() == name)
                return entry;
        }
        return nullptr;
    }
    void chooseWithMouse(bool input, const QString& name)
    {
        clickItem(combo(input));
        QQuickItem* entry = nullptr;
        // The row is looked up again on every poll, because it may not exist until the list has
        // opened. The lambda leaves the last row found in entry, which is the one clicked below.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return (entry = row(input, name)) && entry->isVisible(); }, 3000));
        TestEnv::settle(100);
        clickItem(entry);
    }
    // Down the page's groups to the combo, into its list with A, along the rows to the name, A.
    void chooseWithPad(bool input, const QString& name)
    {
        // The count bounds the walk so that a combo out of the pad's reach fails the assertion
        // below instead of looping forever. No move is made if the combo already has the focus.
        for (int i = 0; i < 20 && !focused(combo(input)); ++i)
            move(MoveDirection::Down);
        ASSERT_TRUE(focused(combo(input)));
        pad(ActionType::ButtonA);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return row(input, name) != nullptr; }, 3000));
        // The list opens on the current device: up to its top, then down to the name.
        for (int i = 0; i < 10; ++i)
            move(MoveDirection::Up);
        // With the wanted name in row 2, two moves down from the top end the loop. It can also end
        // by running out of moves, so the focus is asserted before A is pressed.
        for (int i = 0; i < 10 && !focused(row(input, name)); ++i)
            move(MoveDirection::Down);
        ASSERT_TRUE(focused(row(input, name)));
        screenshot(QStringLiteral("user-settings-audio-pad"));
        pad(ActionType::ButtonA);
    }

    // As a member of the derived class it is destroyed before the base fixture's members, and each
    // test gets its own.
    PulseDevices pulse;
};

// Whichever way the user picks it, the microphone is the engine's, and a session's audio then
// records from that source.
TEST_F(UserAudioTest, TheMicrophoneChosenOnThePageIsTheOneASessionRecordsFrom)
{
    const QString desk = pulse.unique(QStringLiteral("vtrl-desk"));
    const QString headset = pulse.unique(QStringLiteral("vtrl-headset"));
    pulse.addSource(desk, 48000, 1);
    pulse.addSource(headset, 48000, 1);
    plugged(true, desk);
    plugged(true, headset);
    click(QStringLiteral("user.menu.2"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(combo(true)); }, 3000));
    struct Case
    {
        const char* how;
        QString device;
        bool byPad;
    };
    // Neighbouring cases name different devices: headset, desk, headset. Repeating one would let
    // the waits below pass on the previous choice without proving that the new pick worked.
    for (const Case& c :
         {Case{"mouse", headset, false}, Case{"pad", desk, true}, Case{"mouse again", headset, false}}) {
        SCOPED_TRACE(c.how);
        const std::optional<unsigned> index = engineIndex(true, c.device);
        ASSERT_TRUE(index.has_value());
        if (c.byPad)
            chooseWithPad(true, c.device);
        else
            chooseWithMouse(true, c.device);
        // An ASSERT inside the choosing helpers leaves only the helper, so the test has to stop
        // here itself.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(TestEnv::waitUntil([&] { return engine()->currentInDevice() == *index; }, 5000));
        Core::Audio::Tester* tester = controller->audioCtrl()->tester();
        EXPECT_TRUE(TestEnv::waitUntil([&] { return tester->currentInDevice() == *index; }, 5000));
        // The choice has to arrive in three places, the engine, the tester and the page's model,
        // and each is polled against the same engine index.
        EXPECT_TRUE(TestEnv::waitUntil([&] { return model->audioModel()->currAudioIn() == int(*index); }, 5000))
            << model->audioModel()->currAudioIn();
        TestEnv::settle(50);
        EXPECT_EQ(shownDevice(true), c.device) << "the list keeps the choice";

        // A session's start: its microphone stream opens on the chosen source.
        engine()->setSessionActive(true);
        engine()->setMicMuted(false);
        engine()->start();
        // EXPECT rather than ASSERT, so that after a failure the lines below still mute and stop
        // the engine.
        EXPECT_TRUE(
            TestEnv::waitUntil([&] { return engine()->hasMic() && pulse.recordingDevice() == c.device; }, 10000))
            << pulse.recordingDevice().toStdString();
        engine()->setMicMuted(true);
        engine()->setSessionActive(false);
        engine()->stop();
        // An index of -1 means no recording stream is left. Without this wait the next case could
        // read the device of the stream that is still closing.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pulse.recordingStreamIndex() == -1; }, 10000));
    }
    screenshot(QStringLiteral("user-settings-audio-devices"));
}

// A device gone between the list and the test: the dialog says so, and the lists follow.
TEST_F(UserAudioTest, ATestOnADeviceThatCannotBeOpenedShowsSetupFailed)
{
    click(QStringLiteral("user.menu.2"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(combo(true)); }, 3000));
    for (const bool input : {false, true}) {
        SCOPED_TRACE(input ? "input" : "output");
        const QString name =
            pulse.unique(input ? QStringLiteral("vtrl-gone-mic") : QStringLiteral("vtrl-gone-speaker"));
        const int module = input ? pulse.addSource(name, 48000, 1) : pulse.addSink(name, 48000, 2);
        plugged(input, name);
        chooseWithMouse(input, name);
        ASSERT_FALSE(HasFatalFailure());
        // The choice must have settled in the combo before the device goes, otherwise the test
        // button could act on another device.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shownDevice(input) == name; }, 5000));
        // The button is clicked right after the removal, with no wait for the lists. Waiting would
        // let them drop the device, and the test would no longer start on one that has gone.
        pulse.remove(module);
        click(input ? QStringLiteral("user.settings.btnAudioInput") : QStringLiteral("user.settings.btnAudioOutput"));
        // The answer comes once the tester's thread tried the device.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogs->visible(); }, 10000));
        EXPECT_EQ(dialogs->title(), QStringLiteral("Setup failed"));
        EXPECT_EQ(dialogs->text(),
                  QStringLiteral("Please check your device is not acquired exclusively by other application."));
        EXPECT_EQ(dialogs->btns(), QStringList{QStringLiteral("OK")});
        EXPECT_EQ(dialogs->icon(), QStringLiteral("alarm"));
        EXPECT_EQ(dialogs->dlgWidth(), 400);
        EXPECT_EQ(dialogs->dlgHeight(), 355);
        Core::Audio::Tester* tester = controller->audioCtrl()->tester();
        // The failed attempt must leave neither direction marked as running.
        EXPECT_FALSE(tester->inTestRunning() || tester->outTestRunning());
        TestEnv::settle(300);
        screenshot(QStringLiteral("user-settings-setup-failed-") +
                   (input ? QLatin1String("input") : QLatin1String("output")));
        // Button 0 is OK, the only entry in the list checked above.
        dialogs->buttonClicked(0);
        EXPECT_FALSE(dialogs->visible());
        EXPECT_TRUE(TestEnv::waitUntil([&] { return !listed(input, name); }, 10000)) << "the lists are read again";
    }
}

} // namespace
