#include "platform/mac/os/Keychain.h"
#include "base/Settings.h"
#include "common/GuiGaps.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "platform/IPlatform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>

using Platform::Mac::Os::Keychain;

namespace {

const QByteArray cNoBus = QByteArrayLiteral("unix:path=/nonexistent/vtrl-bus");

// Every test starts without a session bus and leaves the process as it found it.
class KeychainTest : public testing::Test
{
protected:
    void SetUp() override
    {
        _bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", cNoBus);
    }
    void TearDown() override
    {
        Keychain::setTimeouts(Keychain::cRequestTimeoutMs, Keychain::cRetryAfterMs);
        qputenv("DBUS_SESSION_BUS_ADDRESS", _bus);
    }

    QByteArray _bus;
};

TEST_F(KeychainTest, SealsAndOpensSecrets)
{
    for (const QByteArray& secret : {QByteArray("eyJhbGciOiJIUzI1NiJ9.payload.sig"), QByteArray(""),
                                     QByteArray(4096, 'x'), QByteArray("with\0zero", 9)}) {
        const QByteArray sealed = Keychain::protect(secret);
        ASSERT_TRUE(Keychain::isProtected(sealed));
        if (!secret.isEmpty()) {
            EXPECT_FALSE(sealed.contains(secret));
        }
        EXPECT_EQ(Keychain::unprotect(sealed), secret);
    }
    // A fresh nonce each time: equal secrets do not look equal on disk.
    EXPECT_NE(Keychain::protect("same"), Keychain::protect("same"));
}

TEST_F(KeychainTest, KeyFileIsPrivateToTheUser)
{
    Keychain::protect("make sure the key exists");
    const QString path = Keychain::keyFilePath();
    EXPECT_TRUE(path.startsWith(TestEnv::home()));
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST_F(KeychainTest, ClearValuesPassAndTamperedOnesFail)
{
    EXPECT_EQ(Keychain::unprotect("plain-legacy-token"), QByteArray("plain-legacy-token"));

    QByteArray sealed = Keychain::protect("secret-token");
    sealed[sealed.size() - 1] = static_cast<char>(sealed[sealed.size() - 1] ^ 1);
    EXPECT_EQ(Keychain::unprotect(sealed), QByteArray());
    EXPECT_EQ(Keychain::unprotect(Keychain::protect("secret-token").left(10)), QByteArray());
}

bool keyFileExists()
{
    return QFileInfo::exists(Keychain::keyFilePath());
}

// A private session bus with an unlocked gnome-keyring on it, in its own process group.
// The keyring's files live in the folder given, so a later service can find them again.
class SecretService
{
public:
    explicit SecretService(const QString& dataFolder)
        : _data(dataFolder)
    {
    }

    bool start(QString& why)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()) {
            why = QStringLiteral("dbus-run-session or gnome-keyring-daemon is not installed");
            return false;
        }
        const QString addressFile = _runtime.path() + QStringLiteral("/address");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), _data);
        env.insert(QStringLiteral("ADDRESS_FILE"), addressFile);
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("DISPLAY"));
        _process.setProcessEnvironment(env);
        _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // setsid makes the child the leader of a new group; the keyring stays in the
        // foreground there, so one kill reaches the bus, the keyring and what they start.
        _process.start(QStringLiteral("setsid"),
                       {QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("/bin/sh"),
                        QStringLiteral("-c"),
                        QStringLiteral("printf test-password | gnome-keyring-daemon --foreground --unlock"
                                       " --components=secrets >/dev/null & gdbus wait --session --timeout 10"
                                       " org.freedesktop.secrets || exit 3; printf '%s %s' \"$!\""
                                       " \"$DBUS_SESSION_BUS_ADDRESS\" >\"$ADDRESS_FILE.new\" &&"
                                       " mv \"$ADDRESS_FILE.new\" \"$ADDRESS_FILE\" && wait")});
        if (!_process.waitForStarted(5000)) {
            why = QStringLiteral("the session bus did not start");
            return false;
        }
        for (int i = 0; i < 240 && !QFileInfo::exists(addressFile); ++i) {
            if (_process.waitForFinished(50)) {
                why = QStringLiteral("gnome-keyring-daemon did not start (exit %1)").arg(_process.exitCode());
                return false;
            }
        }
        QFile file(addressFile);
        if (!file.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("the session bus gave no address within 12 s");
            return false;
        }
        const QList<QByteArray> parts = file.readAll().split(' ');
        _keyringPid = parts.value(0).toLongLong();
        _address = parts.value(1);
        qputenv("DBUS_SESSION_BUS_ADDRESS", _address);
        return _keyringPid > 0 && !_address.isEmpty();
    }

    // The keyring stays on the bus and takes requests, but answers none of them.
    void pause() const { ::kill(static_cast<pid_t>(_keyringPid), SIGSTOP); }
    void resume() const { ::kill(static_cast<pid_t>(_keyringPid), SIGCONT); }

    // The items of the keyring's default collection, asked over the bus as any other client
    // would (not through the code under test).
    QStringList items() const
    {
        QProcess gdbus;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(_address));
        gdbus.setProcessEnvironment(env);
        gdbus.start(QStringLiteral("gdbus"),
                    {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                     QStringLiteral("org.freedesktop.secrets"), QStringLiteral("--object-path"),
                     QStringLiteral("/org/freedesktop/secrets/aliases/default"), QStringLiteral("--method"),
                     QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                     QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Items")});
        if (!gdbus.waitForFinished(5000) || gdbus.exitCode() != 0)
            return {QStringLiteral("<no answer>")};
        QStringList found;
        for (const QString& part : QString::fromUtf8(gdbus.readAllStandardOutput()).split(QLatin1Char('\''))) {
            if (part.startsWith(QStringLiteral("/org/freedesktop/secrets/collection/")))
                found.append(part);
        }
        return found;
    }

    // Nothing of the service outlives it: the whole group goes, a paused keyring too.
    void stop()
    {
        if (_process.state() == QProcess::NotRunning)
            return;
        const pid_t group = static_cast<pid_t>(_process.processId());
        ::kill(-group, SIGCONT);
        ::kill(-group, SIGTERM);
        if (!_process.waitForFinished(3000)) {
            ::kill(-group, SIGKILL);
            _process.waitForFinished(3000);
        }
        // The group may outlive its leader for a moment.
        TestEnv::waitUntil([group] { return ::kill(-group, 0) != 0; }, 3000);
        ::kill(-group, SIGKILL);
    }

    ~SecretService() { stop(); }

private:
    QString _data;
    QTemporaryDir _runtime{QDir::tempPath() + QStringLiteral("/vtrl-bus-XXXXXX")};
    QProcess _process;
    QByteArray _address;
    qint64 _keyringPid = 0;
};

class KeychainKeyring : public KeychainTest
{
protected:
    void SetUp() override
    {
        KeychainTest::SetUp();
        QFile::remove(Keychain::keyFilePath());
    }

    bool startService(SecretService& service)
    {
        QString why;
        const bool started = service.start(why);
        EXPECT_TRUE(started) << "No Secret Service can run here: " << why.toStdString();
        return started;
    }

    QTemporaryDir _keyringData;
};

TEST_F(KeychainKeyring, FallsBackToTheKeyFileWithoutABus)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray sealed = Keychain::protect("file-held-token");
    ASSERT_TRUE(Keychain::isProtected(sealed));
    EXPECT_TRUE(keyFileExists());
    EXPECT_EQ(Keychain::unprotect(sealed), QByteArray("file-held-token"));
    // No bus is no wait.
    EXPECT_LT(timer.elapsed(), 1000);
}

TEST_F(KeychainKeyring, KeepsTheKeyInTheSecretService)
{
    // Sealed before the keyring ran: the key file from then still opens it.
    const QByteArray underFileKey = Keychain::protect("file-held-token");
    ASSERT_TRUE(keyFileExists());

    SecretService service(_keyringData.path());
    if (!startService(service))
        return;
    EXPECT_EQ(Keychain::unprotect(underFileKey), QByteArray("file-held-token"));

    QFile::remove(Keychain::keyFilePath());
    ASSERT_TRUE(service.items().isEmpty());
    const QByteArray sealed = Keychain::protect("ring-held-token");
    ASSERT_TRUE(Keychain::isProtected(sealed));
    EXPECT_FALSE(keyFileExists());
    EXPECT_EQ(service.items().size(), 1);
    EXPECT_EQ(Keychain::unprotect(sealed), QByteArray("ring-held-token"));

    // Pool threads have no event loop of their own; the same key serves them.
    std::optional<QByteArray> fromWorker;
    QByteArray sealedByWorker;
    std::thread worker([&] {
        fromWorker = Keychain::unprotect(sealed);
        sealedByWorker = Keychain::protect("worker-token");
    });
    worker.join();
    EXPECT_EQ(fromWorker, QByteArray("ring-held-token"));
    EXPECT_EQ(Keychain::unprotect(sealedByWorker), QByteArray("worker-token"));
    EXPECT_FALSE(keyFileExists());
    EXPECT_EQ(service.items().size(), 1);
}

// The keyring of a new session that takes requests and never answers: tokens sealed under
// its key are kept and read once it answers again, and no call waits more than once.
TEST_F(KeychainKeyring, AKeyringThatStopsAnsweringNeverSignsTheUserOut)
{
    Global::Settings store(TestEnv::platform());
    {
        SecretService first(_keyringData.path());
        if (!startService(first))
            return;
        store.saveUser({QStringLiteral("player@example.com"), QStringLiteral("api.example.com"),
                        QStringLiteral("access-5e1f"), QStringLiteral("userdata-77"), QStringLiteral("refresh-9a")});
        ASSERT_EQ(first.items().size(), 1);
        ASSERT_FALSE(keyFileExists());
    }
    const QByteArray sealed = QSettings().value(QStringLiteral("User/rt")).toByteArray();
    ASSERT_TRUE(Keychain::isProtected(sealed));

    // The next session finds the same keyring files; its keyring hangs before the first read.
    SecretService next(_keyringData.path());
    if (!startService(next))
        return;
    next.pause();
    const int retryAfterMs = 1500;
    Keychain::setTimeouts(Keychain::cRequestTimeoutMs, retryAfterMs);

    // One real wait of the full time-out, then none while the keyring is left alone.
    QElapsedTimer timer;
    timer.start();
    const Global::Settings::UserInfo waiting = store.loadUser();
    EXPECT_GE(timer.elapsed(), Keychain::cRequestTimeoutMs - 100);
    EXPECT_LT(timer.elapsed(), Keychain::cRequestTimeoutMs + 1500);
    EXPECT_TRUE(waiting.tokensUnavailable);
    EXPECT_TRUE(waiting.refreshToken.isEmpty());
    EXPECT_EQ(waiting.email, QStringLiteral("player@example.com"));
    timer.restart();
    EXPECT_EQ(Keychain::unprotect(sealed), std::nullopt);
    EXPECT_LT(timer.elapsed(), 500);
    EXPECT_EQ(QSettings().value(QStringLiteral("User/rt")).toByteArray(), sealed);

    // Once it answers, a later read gets the tokens back.
    next.resume();
    TestEnv::settle(retryAfterMs + 200);
    const Global::Settings::UserInfo back = store.loadUser();
    EXPECT_FALSE(back.tokensUnavailable);
    EXPECT_EQ(back.accessToken, QStringLiteral("access-5e1f"));
    EXPECT_EQ(back.refreshToken, QStringLiteral("refresh-9a"));

    // The key read once is kept: a keyring that hangs again costs nothing.
    next.pause();
    timer.restart();
    EXPECT_EQ(Keychain::unprotect(sealed), QByteArray("refresh-9a"));
    EXPECT_LT(timer.elapsed(), 500);
}

// A keyring that hangs holds up the thread that asked it for a key, never the store's other
// readers: the GUI thread goes on reading its settings and drawing meanwhile.
TEST_F(KeychainKeyring, AHangingKeyringHoldsUpNoOtherReadOfTheStore)
{
    Global::Settings store(TestEnv::platform());
    {
        SecretService first(_keyringData.path());
        if (!startService(first))
            return;
        store.saveUser({QStringLiteral("player@example.com"), QStringLiteral("api.example.com"),
                        QStringLiteral("access-1"), QStringLiteral("userdata-1"), QStringLiteral("refresh-1")});
        ASSERT_EQ(first.items().size(), 1);
    }
    SecretService next(_keyringData.path());
    if (!startService(next))
        return;
    next.pause();
    store.saveMouseSense(1.5f);

    TestEnv::GuiGaps gaps;
    int reads = 0;
    QTimer reading;
    QObject::connect(&reading, &QTimer::timeout, [&] {
        EXPECT_FLOAT_EQ(store.loadMouseSense(), 1.5f);
        ++reads;
    });
    reading.start(10);
    std::atomic<bool> loaded{false};
    Global::Settings::UserInfo user;
    // A sign-in task on a pool thread asks for the saved login.
    std::thread signIn([&] {
        user = store.loadUser();
        loaded = true;
    });
    const bool answered = TestEnv::waitUntil([&] { return loaded.load(); }, Keychain::cRequestTimeoutMs + 10000);
    signIn.join();
    reading.stop();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(user.tokensUnavailable);
    EXPECT_EQ(user.email, QStringLiteral("player@example.com"));
    EXPECT_LT(gaps.longest(), TestEnv::GuiGaps::cBoundMs);
    // The GUI thread read all along the keyring's wait.
    EXPECT_GT(reads, Keychain::cRequestTimeoutMs / 10 / 4);
    next.resume();
}

} // namespace
