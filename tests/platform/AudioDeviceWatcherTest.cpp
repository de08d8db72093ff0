/*
 * Changes a running PulseAudio server through pactl and counts the deviceChanged signals that
 * AudioDeviceWatcher sends for each change. The steps form one sequence, each relying on the
 * devices and defaults left by those before it. For each step the count is cleared, the command is
 * run, the expected signals are awaited, and a pause lets surplus ones show up. A guard restores
 * the defaults and unloads the modules when the test ends, also after a failed assertion.
 */
#include "platform/mac/AudioDeviceWatcher.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "platform/mac/os/AudioDevices.h"

#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using Platform::Mac::AudioDeviceWatcher;
using Platform::Mac::Os::AudioDevices;
using TestEnv::output;

namespace {

// Audio: the sound server of the test run, reached through XDG_RUNTIME_DIR or PULSE_SERVER.
// All steps are in one test, in a program whose tests run alone: they change the server's
// devices and defaults, which any other test process would see too, and every other test's
// stream would be a change here.
TEST(AudioDeviceWatcher, OneSignalPerChangedPropertyAndListenersFollowDefaults)
{
    if (TestEnv::run(QStringLiteral("pactl info >/dev/null 2>&1")) != 0)
        GTEST_FAIL() << "No PulseAudio server answers (start one with pulseaudio -D -n and keep XDG_RUNTIME_DIR "
                        "or PULSE_SERVER exported)";

    const QString sink = output(QStringLiteral("pactl get-default-sink"));
    const QString source = output(QStringLiteral("pactl get-default-source"));
    ASSERT_FALSE(sink.isEmpty());
    ASSERT_FALSE(source.isEmpty());
    // The process id keeps the names apart from devices that another run may have left behind.
    const QString a = QStringLiteral("vtrl_watch_a%1").arg(::getpid());
    const QString b = QStringLiteral("vtrl_watch_b%1").arg(::getpid());
    std::vector<QString> modules;
    // The defaults go back first, while the devices they replace still exist. The list is captured
    // by reference, so modules loaded later are unloaded too.
    auto restore = [&] {
        TestEnv::run(QStringLiteral("pactl set-default-sink %1; pactl set-default-source %2").arg(sink, source));
        for (const QString& m : modules)
            TestEnv::run(QStringLiteral("pactl unload-module %1 2>/dev/null").arg(m));
    };
    struct Guard
    {
        std::function<void()> f;
        ~Guard() { f(); }
    } guard{restore};

    auto watcher = std::make_unique<AudioDeviceWatcher>();
    std::atomic<int> count{0};
    std::atomic<bool> onTestThread{false};
    QThread* testThread = QThread::currentThread();
    // A direct connection runs the handler on the thread that emits, which is the thread
    // onTestThread is meant to record. That can be a different thread from the test's, hence the
    // atomic variables.
    QObject::connect(
        watcher.get(), &AudioDeviceWatcher::deviceChanged, watcher.get(),
        [&] {
            onTestThread = onTestThread || QThread::currentThread() == testThread;
            ++count;
        },
        Qt::DirectConnection);

    // Plays at 48000 Hz into sinks that were loaded at 44100 Hz, which is the difference the two
    // sample rate steps depend on.
    const QString play = QStringLiteral("timeout 1 pacat --playback --raw --rate=48000 --device=%1 /dev/zero");
    const int played = 124; // timeout's exit code once it stopped the stream
    struct Step
    {
        const char* what;
        QString command;
        int expected; // -1: at least one
        int exitCode = 0;
        bool loadsModule = false;
    };
    // The last command keeps its two placeholders, because the module numbers are known only after
    // the first two steps have run.
    const Step steps[] = {
        {"new output device", QStringLiteral("pactl load-module module-null-sink sink_name=%1 rate=44100").arg(a), 1, 0,
         true},
        {"another output device", QStringLiteral("pactl load-module module-null-sink sink_name=%1 rate=44100").arg(b),
         1, 0, true},
        {"default output", QStringLiteral("pactl set-default-sink %1").arg(a), 1},
        {"default input", QStringLiteral("pactl set-default-source %1.monitor").arg(b), 1},
        {"sample rate of the default input", play.arg(b), -1, played},
        {"default input back", QStringLiteral("pactl set-default-source %1").arg(source), 1},
        {"default output back", QStringLiteral("pactl set-default-sink %1").arg(sink), 1},
        {"sample rate of a device no longer default", play.arg(b), 0, played},
        {"both devices removed", QStringLiteral("pactl unload-module %1 && pactl unload-module %2"), 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before the command, since a signal may arrive while the command is still
        // running.
        count = 0;
        if (step.loadsModule) {
            // On success pactl prints the number of the new module, which is needed to unload it.
            const QString module = output(step.command);
            ASSERT_FALSE(module.isEmpty()) << step.command.toStdString();
            modules.push_back(module);
        } else {
            QString command = step.command;
            if (command.contains(QLatin1String("%1"))) {
                ASSERT_EQ(modules.size(), 2u);
                command = command.arg(modules[0], modules[1]);
            }
            ASSERT_EQ(TestEnv::run(command + QStringLiteral(" >/dev/null")), step.exitCode) << command.toStdString();
        }
        if (step.expected != 0) {
            // With -1 the maximum is 1, so at least one signal is awaited. With 2 both must
            // arrive.
            EXPECT_TRUE(TestEnv::waitUntil([&] { return count >= std::max(step.expected, 1); }, 3000));
        }
        // Lets a surplus signal arrive before the exact count is compared. For a step that expects
        // none, this is the whole observation time.
        TestEnv::settle(300);
        if (step.expected >= 0) {
            EXPECT_EQ(count, step.expected);
        }
        if (step.command.contains(QLatin1String("set-default-sink ") + a)) {
            EXPECT_NE(AudioDevices::defaultOutputDevice(), 0u);
        }
    }
    // The last step has already unloaded both modules, so the guard must not try them again.
    modules.clear();
    EXPECT_FALSE(onTestThread) << "signals come from the sound server's notification thread";

    // Gone means gone: no call after destruction.
    watcher.reset();
    // Cleared after the destruction, so what is counted from here on could only come from a
    // watcher that is gone.
    count = 0;
    const QString module = output(QStringLiteral("pactl load-module module-null-sink sink_name=%1").arg(a));
    if (!module.isEmpty())
        modules.push_back(module);
    TestEnv::settle(300);
    EXPECT_EQ(count, 0);
}

} // namespace
