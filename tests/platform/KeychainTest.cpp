#include "platform/mac/os/Keychain.h"
#include "common/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <thread>

using Platform::Mac::Os::Keychain;

namespace {

TEST(Keychain, SealsAndOpensSecrets)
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

TEST(Keychain, KeyFileIsPrivateToTheUser)
{
    // A desktop keyring of whoever runs the tests must not take the key away from the file.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    Keychain::protect("make sure the key exists");
    const QString path = Keychain::keyFilePath();
    EXPECT_TRUE(path.startsWith(TestEnv::home()));
    struct stat st
    {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST(Keychain, ClearValuesPassAndTamperedOnesFail)
{
    EXPECT_EQ(Keychain::unprotect("plain-legacy-token"), QByteArray("plain-legacy-token"));

    QByteArray sealed = Keychain::protect("secret-token");
    sealed[sealed.size() - 1] = static_cast<char>(sealed[sealed.size() - 1] ^ 1);
    EXPECT_TRUE(Keychain::unprotect(sealed).isEmpty());
    EXPECT_TRUE(Keychain::unprotect(Keychain::protect("secret-token").left(10)).isEmpty());
}

const QByteArray cNoBus = QByteArrayLiteral("unix:path=/nonexistent/vtrl-bus");

bool keyFileExists()
{
    return QFileInfo::exists(Keychain::keyFilePath());
}

// The items of the keyring's default collection, asked over the bus as any other client would
// (not through the library under test).
QStringList keyringItems()
{
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                 QStringLiteral("org.freedesktop.secrets"), QStringLiteral("--object-path"),
                 QStringLiteral("/org/freedesktop/secrets/aliases/default"), QStringLiteral("--method"),
                 QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                 QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Items")});
    if (!gdbus.waitForFinished(5000) || gdbus.exitCode() != 0)
        return {QStringLiteral("<no answer>")};
    QStringList items;
    const QString out = QString::fromUtf8(gdbus.readAllStandardOutput());
    for (const QString& part : out.split(QLatin1Char('\''))) {
        if (part.startsWith(QStringLiteral("/org/freedesktop/secrets/collection/")))
            items.append(part);
    }
    return items;
}

// A private session bus with an unlocked gnome-keyring on it, in its own process group.
class SecretService
{
public:
    bool start(QString& why)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty()) {
            why = QStringLiteral("dbus-run-session or gnome-keyring-daemon is not installed");
            return false;
        }
        const QString root = TestEnv::home() + QStringLiteral("/keyring");
        const QString addressFile = root + QStringLiteral("/address");
        QDir().mkpath(root + QStringLiteral("/runtime"));
        QFile::setPermissions(root + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(addressFile);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("ADDRESS_FILE"), addressFile);
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("DISPLAY"));
        mProcess.setProcessEnvironment(env);
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // setsid makes the child the leader of a new group, so one kill reaches the bus,
        // the keyring and everything they start.
        mProcess.start(
            QStringLiteral("setsid"),
            {QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
             QStringLiteral("printf test-password | gnome-keyring-daemon --unlock --components=secrets"
                            " >/dev/null || exit 3; printf %s \"$DBUS_SESSION_BUS_ADDRESS\" >\"$ADDRESS_FILE.new\""
                            " && mv \"$ADDRESS_FILE.new\" \"$ADDRESS_FILE\" && exec sleep 300")});
        if (!mProcess.waitForStarted(5000)) {
            why = QStringLiteral("the session bus did not start");
            return false;
        }
        for (int i = 0; i < 100 && !QFileInfo::exists(addressFile); ++i) {
            if (mProcess.waitForFinished(50)) {
                why = QStringLiteral("gnome-keyring-daemon did not start (exit %1)").arg(mProcess.exitCode());
                return false;
            }
        }
        QFile file(addressFile);
        if (!file.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("the session bus gave no address within 5 s");
            return false;
        }
        mAddress = file.readAll();
        qputenv("DBUS_SESSION_BUS_ADDRESS", mAddress);
        return true;
    }

    ~SecretService()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        ::kill(-static_cast<pid_t>(mProcess.processId()), SIGTERM);
        if (!mProcess.waitForFinished(3000)) {
            ::kill(-static_cast<pid_t>(mProcess.processId()), SIGKILL);
            mProcess.waitForFinished(3000);
        }
    }

private:
    QProcess mProcess;
    QByteArray mAddress;
};

// Sealed under the file key by the first test and opened again once a keyring runs.
QByteArray gSealedUnderFileKey;

// These run in order: the one without a bus first, as a process keeps its first bus.
TEST(KeychainKeyring, FallsBackToTheKeyFileWithoutABus)
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", cNoBus);
    QFile::remove(Keychain::keyFilePath());

    gSealedUnderFileKey = Keychain::protect("file-held-token");
    ASSERT_TRUE(Keychain::isProtected(gSealedUnderFileKey));
    EXPECT_TRUE(keyFileExists());
    EXPECT_EQ(Keychain::unprotect(gSealedUnderFileKey), QByteArray("file-held-token"));
}

TEST(KeychainKeyring, KeepsTheKeyInTheSecretService)
{
    SecretService service;
    QString why;
    if (!service.start(why))
        GTEST_SKIP() << "No Secret Service can run here: " << why.toStdString();

    // A key file from before the keyring still opens what it sealed.
    if (!gSealedUnderFileKey.isEmpty()) {
        ASSERT_TRUE(keyFileExists());
        EXPECT_EQ(Keychain::unprotect(gSealedUnderFileKey), QByteArray("file-held-token"));
    }

    QFile::remove(Keychain::keyFilePath());
    ASSERT_TRUE(keyringItems().isEmpty());

    const QByteArray sealed = Keychain::protect("ring-held-token");
    ASSERT_TRUE(Keychain::isProtected(sealed));
    EXPECT_FALSE(keyFileExists());
    EXPECT_EQ(keyringItems().size(), 1);
    EXPECT_EQ(Keychain::unprotect(sealed), QByteArray("ring-held-token"));

    // Pool threads have no event loop of their own; the same key serves them.
    QByteArray fromWorker;
    QByteArray sealedByWorker;
    std::thread worker([&] {
        fromWorker = Keychain::unprotect(sealed);
        sealedByWorker = Keychain::protect("worker-token");
    });
    worker.join();
    EXPECT_EQ(fromWorker, QByteArray("ring-held-token"));
    EXPECT_EQ(Keychain::unprotect(sealedByWorker), QByteArray("worker-token"));
    EXPECT_FALSE(keyFileExists());
    EXPECT_EQ(keyringItems().size(), 1);
}

} // namespace
