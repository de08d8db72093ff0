#include "ClientProcess.h"
#include "UserDesk.h"
#include "common/ConsentAsked.h"
#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "peers/TestCa.h"
#include "peers/UpdateRepository.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <signal.h>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray sha256(const QString& path)
{
    return QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
}

// Near the line from the primary button gradient's one end colour (#2094D9) to the other
// (#5B36ED).
bool onGradient(QRgb pixel)
{
    const double r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    const double from[] = {32, 148, 217};
    const double span[] = {91 - 32, 54 - 148, 237 - 217};
    const double d[] = {r - from[0], g - from[1], b - from[2]};
    const double t = (d[0] * span[0] + d[1] * span[1] + d[2] * span[2]) /
                     (span[0] * span[0] + span[1] * span[1] + span[2] * span[2]);
    if (t < -0.05 || t > 1.05)
        return false;
    double distance = 0;
    for (int i = 0; i < 3; ++i)
        distance += (d[i] - t * span[i]) * (d[i] - t * span[i]);
    return distance < 16 * 16;
}

// What a user sees of the update dialog's Install button on the screen: the only control
// drawn in the primary button's full gradient once the dialog's cover dims everything else.
// The bounds of each patch of the gradient's colours at least a button's size.
std::vector<QRect> gradientButtons(const QImage& screen)
{
    const int width = screen.width();
    const int height = screen.height();
    std::vector<char> mask(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[size_t(y) * size_t(width) + size_t(x)] = onGradient(screen.pixel(x, y));

    std::vector<QRect> found;
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (mask[size_t(start)] != 1)
            continue;
        QRect bounds(start % width, start / width, 1, 1);
        stack.assign(1, start);
        mask[size_t(start)] = 2;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % width;
            const int y = at / width;
            bounds = bounds.united(QRect(x, y, 1, 1));
            const int next[] = {x > 0 ? at - 1 : -1, x + 1 < width ? at + 1 : -1, y > 0 ? at - width : -1,
                                y + 1 < height ? at + width : -1};
            for (int n : next)
                if (n >= 0 && mask[size_t(n)] == 1) {
                    mask[size_t(n)] = 2;
                    stack.push_back(n);
                }
        }
        if (bounds.width() >= 100 && bounds.height() >= 25)
            found.push_back(bounds);
    }
    return found;
}

// Under the pointer the gradient turns round: its left end takes the right end's colour.
bool hovered(UserDesk& desk, const QRect& button)
{
    const QImage pixel = desk.grab(QRect(button.left() + 2, button.center().y(), 1, 1));
    return !pixel.isNull() && onGradient(pixel.pixel(0, 0)) && qRed(pixel.pixel(0, 0)) > 70;
}

// The processes that run the executable at this path (and not one that was replaced there).
std::vector<qint64> processesOf(const QString& executable)
{
    std::vector<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const QString state = QString::fromLatin1(readFile(QStringLiteral("/proc/%1/stat").arg(pid)));
        if (state.section(QLatin1Char(')'), -1).trimmed().startsWith(QLatin1Char('Z')))
            continue; // ended, not yet reaped
        if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)) == executable)
            found.push_back(pid);
    }
    return found;
}

bool running(qint64 pid)
{
    const QString state = QString::fromLatin1(readFile(QStringLiteral("/proc/%1/stat").arg(pid)));
    return !state.isEmpty() && !state.section(QLatin1Char(')'), -1).trimmed().startsWith(QLatin1Char('Z'));
}

// The real client installed in a prefix as a user installs it, on a screen of its own, with
// an update repository on loopback that offers the next release.
class UpdateRelaunch : public testing::Test
{
protected:
    void SetUp() override
    {
        display = std::make_unique<TestEnv::ExtraDisplay>(1920, 1080);
        ASSERT_FALSE(display->name().isEmpty()) << "no X server for the client";

        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(VTRL_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(VTRL_BUILD_DIR), QStringLiteral("--prefix"),
                       prefix.path(), QStringLiteral("--strip")});
        ASSERT_TRUE(install.waitForFinished(60000));
        ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

        ASSERT_TRUE(repository.listen());
        const std::unique_ptr<QSettings> fresh = ClientProcess::freshStore();
        QSettings& store = *fresh;
        store.setValue(QStringLiteral("Service/updateRepository"), repository.baseUrl());
        store.setValue(QStringLiteral("Service/updatePublicKey"),
                       QString::fromLatin1(repository.publicKey().toBase64()));
        for (auto it = userSettings.begin(); it != userSettings.end(); ++it)
            store.setValue(it.key(), it.value());
    }

    void TearDown() override
    {
        // A client the test did not see to its end goes with the test.
        for (const qint64 pid : processesOf(executable()))
            ::kill(pid_t(pid), SIGKILL);
        QSettings(TestEnv::userStorePath(), QSettings::IniFormat).clear();
    }

    static QString logPath() { return TestEnv::home() + QStringLiteral("/data/Vantrelium Games/vtrl_client.log"); }

    QString appDir() const { return prefix.filePath(QStringLiteral("lib/vantrelium")); }
    QString executable() const { return appDir() + QStringLiteral("/vantrelium"); }

    // The next release as the repository ships it: its installation folder, packed.
    QByteArray nextRelease(QFile::Permissions mode = {})
    {
        const QString folder = sources.filePath(QStringLiteral("Vantrelium"));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VTRL_NEXT_CLIENT_PATH), folder + QStringLiteral("/vantrelium")));
        if (mode)
            QFile::setPermissions(folder + QStringLiteral("/vantrelium"), mode);
        const QString packed = sources.filePath(QStringLiteral("next.tar.gz"));
        EXPECT_EQ(TestEnv::run(QStringLiteral("cd '%1' && tar -czf '%2' Vantrelium").arg(sources.path(), packed)), 0);
        const QByteArray archive = readFile(packed);
        QDir(sources.path()).removeRecursively();
        return archive;
    }

    // Started from the prefix's launcher, as a user starts it.
    std::unique_ptr<ClientProcess> startInstalled()
    {
        return std::make_unique<ClientProcess>(prefix.filePath(QStringLiteral("bin/vantrelium")), QStringList(),
                                               QMap<QString, QString>{{QStringLiteral("DISPLAY"), display->name()}});
    }

    // The update dialog the start-up check opens, and its Install button pressed.
    void pressInstall(ClientProcess& client)
    {
        ASSERT_TRUE(client.waitForOutput(QStringLiteral("_show:  \"UpdateDialog\""))) << client.output().toStdString();
        UserDesk desk(display->name());
        ASSERT_TRUE(desk.open());
        // As a user does: the pointer onto the button, which lights up once it takes the pointer
        // (the window may still move into its place meanwhile, and the button with it), then a click.
        std::vector<QRect> buttons;
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] {
                buttons = gradientButtons(desk.grab());
                if (buttons.size() != 1)
                    return false;
                desk.hover(buttons.front().center());
                return TestEnv::waitUntil([&] { return hovered(desk, buttons.front()); }, 1000);
            },
            20000))
            << buttons.size() << " buttons\n"
            << client.output().toStdString();
        desk.clickHere();
    }

    void expectUserSettings()
    {
        QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
        for (auto it = userSettings.begin(); it != userSettings.end(); ++it)
            EXPECT_NEAR(store.value(it.key()).toDouble(), it.value().toDouble(), 1e-6) << it.key().toStdString();
    }
    QStringList besideTheInstallation() const
    {
        return QDir(prefix.filePath(QStringLiteral("lib")))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QMap<QString, QVariant> userSettings{
        {QStringLiteral("Brightness/Preset"), 2},     {QStringLiteral("Brightness/Brightness"), 0.11},
        {QStringLiteral("Brightness/Contrast"), 1.4}, {QStringLiteral("Window/windowX"), 123},
        {QStringLiteral("Window/windowY"), 77},
    };
    std::unique_ptr<TestEnv::ExtraDisplay> display;
    QTemporaryDir prefix;
    QTemporaryDir sources;
    Peers::UpdateRepository repository;
};

// The user presses Install in the dialog the start-up check opened: the new release replaces
// the installation in its own path, this client ends, and the one that starts in its place
// is the new release, with the user's settings as they were.
TEST_F(UpdateRelaunch, InstallReplacesTheInstallationAndStartsTheNewRelease)
{
    ASSERT_EQ(QFileInfo(prefix.filePath(QStringLiteral("bin/vantrelium"))).canonicalFilePath(), executable());
    repository.publishFeed(false, QStringLiteral(VTRL_NEXT_VERSION));
    repository.publishArchive(false, nextRelease());

    std::unique_ptr<ClientProcess> old = startInstalled();
    pressInstall(*old);
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(old->waitForExit()) << old->output().toStdString();
    EXPECT_EQ(old->exitCode(), 0) << old->output().toStdString();
    EXPECT_FALSE(running(old->pid()));
    // The relaunch is asked from the update task's thread; what it touches belongs to the GUI's.
    EXPECT_FALSE(old->output().contains(QStringLiteral("from another thread"))) << old->output().toStdString();

    std::vector<qint64> relaunched;
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !(relaunched = processesOf(executable())).empty(); }, 10000))
        << old->output().toStdString();
    ASSERT_EQ(relaunched.size(), 1u);
    const qint64 pid = relaunched.front();
    EXPECT_NE(pid, old->pid());
    EXPECT_EQ(sha256(executable()), sha256(QStringLiteral(VTRL_NEXT_CLIENT_PATH)));
    EXPECT_EQ(besideTheInstallation(), QStringList{QStringLiteral("vantrelium")}) << "no backup or work folder left";
    ASSERT_NE(ClientProcess::waitForWindowOf(pid, display->name(), 1200), 0u) << readFile(logPath()).toStdString();
    EXPECT_TRUE(TestEnv::waitUntil(
        [&] { return readFile(logPath()).contains("\"Vantrelium\" \"" VTRL_NEXT_VERSION " (Beta)\""); }, 10000));

    ASSERT_TRUE(ClientProcess::closeWindowOf(pid, display->name()));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !running(pid); }, 20000));
    expectUserSettings();
}

// A release its signature does not vouch for is never unpacked, and one that does not start
// is taken out again: either way the installation stays as it was, byte for byte, and the
// client that was asked to install it goes on running from it, still the one instance that
// a later start brings forward.
TEST_F(UpdateRelaunch, AReleaseThatFailsLeavesTheClientRunningFromItsInstallation)
{
    struct Case
    {
        const char* name;
        bool strangersSignature;
        QFile::Permissions mode;
        const char* logged;
    };
    const Case cases[] = {
        {"a stranger's signature", true, {}, "Refusing the update archive"},
        {"a release that cannot start", false, QFile::ReadOwner | QFile::WriteOwner,
         "The new app did not start, attempting rollback from backup."},
    };
    const QByteArray installed = sha256(executable());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray release = nextRelease(c.mode);
        Peers::UpdateRepository stranger;
        repository.publishFeed(false, QStringLiteral(VTRL_NEXT_VERSION));
        repository.publishArchive(false, release, (c.strangersSignature ? stranger : repository).sign(release));

        std::unique_ptr<ClientProcess> client = startInstalled();
        pressInstall(*client);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(client->waitForOutput(QString::fromLatin1(c.logged))) << client->output().toStdString();
        TestEnv::settle(500);
        EXPECT_EQ(processesOf(executable()), std::vector<qint64>{client->pid()});
        EXPECT_EQ(sha256(executable()), installed);

        std::unique_ptr<ClientProcess> second = startInstalled();
        ASSERT_TRUE(second->waitForExit());
        EXPECT_EQ(second->exitCode(), 1) << second->output().toStdString();
        EXPECT_TRUE(client->waitForOutput(QStringLiteral("Another start asked this one to come forward")));

        ASSERT_TRUE(client->closeMainWindow());
        ASSERT_TRUE(client->waitForExit());
        EXPECT_EQ(client->exitCode(), 0) << client->output().toStdString();
        EXPECT_EQ(sha256(executable()), installed);
        EXPECT_EQ(besideTheInstallation(), QStringList{QStringLiteral("vantrelium")});
        expectUserSettings();
    }
}

// A client copied into a folder of other things (~/.local/bin, say) is offered the update
// and the user presses Install: it refuses, says how to update, and not one file there,
// its own included, changes.
TEST_F(UpdateRelaunch, AClientInAFolderOfOtherThingsRefusesToReplaceIt)
{
    QTemporaryDir home;
    const QString bin = home.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/vantrelium");
    ASSERT_TRUE(QFile::copy(executable(), program));
    for (const QString& other : {QStringLiteral("other-tool"), QStringLiteral("precious.txt")}) {
        QFile file(bin + QLatin1Char('/') + other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the user's own " + other.toUtf8());
    }
    const auto contents = [&] {
        QStringList entries;
        for (const QString& name : QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            entries << name + QLatin1Char(':') + QString::fromLatin1(sha256(bin + QLatin1Char('/') + name).toHex());
        return entries;
    };
    const QStringList before = contents();
    repository.publishFeed(false, QStringLiteral(VTRL_NEXT_VERSION));
    repository.publishArchive(false, nextRelease());

    ClientProcess client(program, {}, {{QStringLiteral("DISPLAY"), display->name()}});
    pressInstall(client);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(client.waitForOutput(QStringLiteral("the folder holding the app was not made by its installer")))
        << client.output().toStdString();
    TestEnv::settle(500);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("bin")})
        << "nothing made beside the folder";
    for (const auto& request : repository.server().requests())
        EXPECT_FALSE(request.path.contains("tar.gz")) << "the archive was downloaded";

    ASSERT_TRUE(client.closeMainWindow());
    ASSERT_TRUE(client.waitForExit());
    EXPECT_EQ(client.exitCode(), 0) << client.output().toStdString();
    EXPECT_EQ(contents(), before);
}

// The user quits while the archive trickles in at 4 bytes a second: the client ends at
// once, its installation as it was and nothing left beside it.
TEST_F(UpdateRelaunch, QuittingDuringASlowDownloadEndsTheClientAtOnce)
{
    const QByteArray installed = sha256(executable());
    const QByteArray release = nextRelease();
    repository.publishFeed(false, QStringLiteral(VTRL_NEXT_VERSION));
    repository.publishArchive(false, release);
    repository.server().serveSlowly(Peers::UpdateRepository::archivePath(false), release, 4, 1000);

    std::unique_ptr<ClientProcess> client = startInstalled();
    pressInstall(*client);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(client->waitForOutput(QStringLiteral("Downloading update archive from")))
        << client->output().toStdString();
    TestEnv::settle(1500);

    ASSERT_TRUE(client->closeMainWindow());
    ASSERT_TRUE(client->waitForExit(15000)) << "the quit waited for the download\n" << client->output().toStdString();
    EXPECT_EQ(client->exitCode(), 0) << client->output().toStdString();
    EXPECT_EQ(sha256(executable()), installed);
    EXPECT_EQ(besideTheInstallation(), QStringList{QStringLiteral("vantrelium")});
}

} // namespace
