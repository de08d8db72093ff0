#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "platform/mac/InetWatcher.h"
#include "platform/mac/os/AudioDevices.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <vector>

using Platform::Mac::InetWatcher;
using Platform::Mac::Os::AudioDevices;
using TestEnv::LogCapture;

namespace {

// A sound server of the test's own, in a runtime folder of its own, so it can be missing,
// started and restarted without touching the run's server.
class PrivateSoundServer
{
public:
    PrivateSoundServer()
        : _runtime(QDir::tempPath() + QStringLiteral("/vtrl-pulse-XXXXXX"))
    {
    }
    ~PrivateSoundServer() { stop(); }

    QString runtime() const { return _runtime.path(); }

    bool start()
    {
        const int code = run(QStringLiteral("pulseaudio -D -n --exit-idle-time=-1 --log-target=file:%1/pulse.log "
                                            "-L module-native-protocol-unix -L module-null-sink")
                                 .arg(runtime()));
        return code == 0 &&
               TestEnv::waitUntil([this] { return run(QStringLiteral("pactl info >/dev/null")) == 0; }, 5000);
    }

    void stop()
    {
        if (run(QStringLiteral("pulseaudio --check")) != 0)
            return;
        run(QStringLiteral("pulseaudio -k"));
        TestEnv::waitUntil([this] { return run(QStringLiteral("pulseaudio --check")) != 0; }, 5000);
    }

    // Connections the server holds for one process.
    int clientsOf(qint64 pid) const
    {
        return TestEnv::output(
                   inRuntime(QStringLiteral("pactl list clients | grep -c 'application.process.id = \"%1\"'").arg(pid)))
            .toInt();
    }

    int run(const QString& command) const { return TestEnv::run(inRuntime(command)); }

private:
    // No session bus: the server would find the run's one through the display and clash
    // with the run's server there, or start a bus that outlives the test.
    QString inRuntime(const QString& command) const
    {
        return QStringLiteral("env -u PULSE_SERVER -u DISPLAY DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "
                              "XDG_RUNTIME_DIR=%1 %2")
            .arg(runtime(), command);
    }

    QTemporaryDir _runtime;
};

// A client process with a watcher, pointed at the private server.
class WatcherProcess
{
public:
    WatcherProcess(const QString& runtime, const QStringList& retryDelays)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.remove(QStringLiteral("PULSE_SERVER"));
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::MergedChannels);
        _process.start(QStringLiteral(VTRL_AUDIO_CHILD_PATH), retryDelays);
        _process.waitForStarted(5000);
    }
    ~WatcherProcess()
    {
        _process.kill();
        _process.waitForFinished(5000);
    }

    qint64 pid() const { return _process.processId(); }
    bool running() const { return _process.state() == QProcess::Running; }

    QString output()
    {
        _output += QString::fromUtf8(_process.readAll());
        return _output;
    }

    bool waitForOutput(const QString& text, int timeoutMs)
    {
        return TestEnv::waitUntil([&] { return output().contains(text); }, timeoutMs);
    }

    // User and system time the process used so far.
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(::sysconf(_SC_CLK_TCK));
    }

private:
    QProcess _process;
    QString _output;
};

// No server for a while, then one that starts, restarts and gets a new device: one
// connection at a time, and the client stays idle while it waits.
TEST(SoundServerConnection, OneConnectionThroughAbsenceAndRestarts)
{
    PrivateSoundServer server;
    ASSERT_TRUE(server.run(QStringLiteral("pulseaudio --check")) != 0);
    WatcherProcess client(server.runtime(), {QStringLiteral("20"), QStringLiteral("200")});
    ASSERT_TRUE(client.waitForOutput(QStringLiteral("watching"), 10000)) << client.output().toStdString();
    EXPECT_TRUE(client.output().contains(QLatin1String("No sound server;")));
    const double idleFrom = client.cpuSeconds();
    TestEnv::settle(3000);
    ASSERT_TRUE(client.running()) << client.output().toStdString();
    EXPECT_LT(client.cpuSeconds() - idleFrom, 0.3) << "retrying must not keep a core busy";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first start" : "restart");
        ASSERT_TRUE(server.start());
        EXPECT_TRUE(TestEnv::waitUntil([&] { return server.clientsOf(client.pid()) == 1; }, 5000));
        // Several retry periods later: still one.
        TestEnv::settle(1000);
        EXPECT_EQ(server.clientsOf(client.pid()), 1);
        if (round == 0) {
            server.stop();
            ASSERT_TRUE(client.waitForOutput(QStringLiteral("Sound server went away;"), 5000));
        }
    }
    EXPECT_EQ(client.output().count(QStringLiteral("Sound server connected")), 2) << client.output().toStdString();

    // The renewed connection still tells of devices.
    const int before = client.output().count(QStringLiteral("device changed"));
    ASSERT_EQ(server.run(QStringLiteral("pactl load-module module-null-sink sink_name=vtrl_late >/dev/null")), 0);
    EXPECT_TRUE(
        TestEnv::waitUntil([&] { return client.output().count(QStringLiteral("device changed")) > before; }, 5000));
}

// The real first delay: a restarted server is found again about a second later.
TEST(SoundServerConnection, RealRetryDelayFindsARestartedServer)
{
    PrivateSoundServer server;
    ASSERT_TRUE(server.start());
    WatcherProcess client(server.runtime(), {});
    ASSERT_TRUE(TestEnv::waitUntil([&] { return server.clientsOf(client.pid()) == 1; }, 5000));
    server.stop();
    ASSERT_TRUE(client.waitForOutput(QStringLiteral("Sound server went away;"), 5000));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return server.clientsOf(client.pid()) == 1; }, 5000));
    EXPECT_LT(timer.elapsed(), AudioDevices::cFirstRetryMs + 2000);
    TestEnv::settle(AudioDevices::cFirstRetryMs + 500);
    EXPECT_EQ(server.clientsOf(client.pid()), 1);
}

// Network: every change is made in a private network namespace of the test thread, so the
// machine's own interfaces are never touched. The watcher's socket is opened there too.
class PrivateNetwork
{
public:
    PrivateNetwork()
    {
        _home = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (_home >= 0 && ::unshare(CLONE_NEWNET) != 0) {
            ::close(_home);
            _home = -1;
        }
    }
    ~PrivateNetwork()
    {
        if (_home >= 0) {
            ::setns(_home, CLONE_NEWNET);
            ::close(_home);
        }
    }
    bool entered() const { return _home >= 0; }

private:
    int _home = -1;
};

const QString link = QStringLiteral("vtrltest0");

class InetWatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "Needs root to make a private network namespace";
        _net = std::make_unique<PrivateNetwork>();
        ASSERT_TRUE(_net->entered()) << "cannot make a private network namespace";
        // Not every kernel has dummy links; a bridge without ports is as good for this.
        ASSERT_EQ(TestEnv::run(
                      QStringLiteral("ip link add %1 type dummy 2>/dev/null || ip link add %1 type bridge").arg(link)),
                  0);
        _watcher = std::make_unique<InetWatcher>();
        QObject::connect(_watcher.get(), &InetWatcher::deviceChanged, [this] {
            ++_signals;
            _lastSignalMs = _clock.elapsed();
        });
        _clock.start();
    }

    void TearDown() override
    {
        if (_watcher)
            _watcher->deinit();
        _watcher.reset();
        _net.reset();
    }

    // Runs the commands without blocking the event loop; returns when they ended, in ms.
    qint64 change(const QString& commands)
    {
        QProcess p;
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commands.arg(link)});
        EXPECT_TRUE(TestEnv::waitUntil([&] { return p.state() == QProcess::NotRunning; }, 5000));
        EXPECT_EQ(p.exitCode(), 0) << commands.toStdString() << p.readAllStandardError().toStdString();
        return _clock.elapsed();
    }

    std::unique_ptr<PrivateNetwork> _net;
    std::unique_ptr<InetWatcher> _watcher;
    QElapsedTimer _clock;
    int _signals = 0;
    qint64 _lastSignalMs = -1;
};

TEST_F(InetWatcherTest, BurstGivesOneSignalAfterTheDelay)
{
    _watcher->init();
    struct Case
    {
        const char* what;
        const char* commands;
        int expected;
    };
    const Case cases[] = {
        {"link up and two addresses at once",
         "ip link set %1 up && ip addr add 127.1.2.3/32 dev %1 && ip addr add 127.1.2.4/32 dev %1", 1},
        {"changes spaced under the delay",
         "ip addr add 127.1.2.5/32 dev %1 && sleep 0.1 && ip addr del 127.1.2.5/32 dev %1 && sleep 0.1 && "
         "ip route add 127.9.0.0/16 dev %1",
         1},
        {"route removed", "ip route del 127.9.0.0/16 dev %1", 1},
        {"IPv6 only", "ip -6 addr add fd00::1/128 dev %1 nodad 2>/dev/null; true", 0},
        {"link down", "ip link set %1 down", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        _signals = 0;
        const qint64 ended = change(QString::fromLatin1(c.commands));
        if (c.expected) {
            EXPECT_TRUE(TestEnv::waitUntil([&] { return _signals > 0; }, 2000));
        }
        TestEnv::settle(InetWatcher::emitDelayMs + 300);
        EXPECT_EQ(_signals, c.expected);
        // The last change was noticed no later than the commands ended.
        if (c.expected) {
            EXPECT_GE(_lastSignalMs - ended, InetWatcher::emitDelayMs - 50);
        }
    }
}

TEST_F(InetWatcherTest, DeinitStopsAtOnceAndNothingFollows)
{
    _watcher->init();
    change(QStringLiteral("ip link set %1 up"));
    QElapsedTimer t;
    t.start();
    _watcher->deinit();
    EXPECT_LT(t.elapsed(), 100);
    _signals = 0;
    change(QStringLiteral("ip addr add 127.1.2.3/32 dev %1"));
    TestEnv::settle(InetWatcher::emitDelayMs + 300);
    EXPECT_EQ(_signals, 0);
}

TEST_F(InetWatcherTest, StoreThatCannotBeCreatedOnlyWarns)
{
    // No descriptor left: the kernel's notices cannot be opened.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowest = ::dup(0);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit none = old;
    none.rlim_cur = rlim_t(lowest);
    {
        LogCapture warnings({}, {QtWarningMsg});
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        _watcher->init();
        ::setrlimit(RLIMIT_NOFILE, &old);
        EXPECT_TRUE(warnings.has(QStringLiteral("MacInet: Failed to create SC store"))) << warnings.all().toStdString();
    }

    change(QStringLiteral("ip link set %1 up && ip addr add 127.1.2.3/32 dev %1"));
    TestEnv::settle(InetWatcher::emitDelayMs + 300);
    EXPECT_EQ(_signals, 0);

    // Idle, not broken: a later start works.
    _watcher->init();
    change(QStringLiteral("ip addr add 127.1.2.4/32 dev %1"));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return _signals == 1; }, 2000));
}

} // namespace
