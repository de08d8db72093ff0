/*
 * Runs MacosUpdater and UpdateController against a local repository server and a small
 * installation in a temporary folder, whose program is a shell script that prints its build. Used
 * directly, the updater goes through preInstallCheck, downloadUpdate and processUpdater in that
 * order. Through the controller, startUpdater launches the same work as a task, waitForUpdate
 * waits for it, and the result is then read from the updater model once the event loop has
 * delivered it. Outcomes are judged on disk: snapshots of the installation, the folders left
 * beside it, and the file the new program writes when it starts.
 */
#include "TarBuilder.h"
#include "UpdateFixture.h"

#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/MacosUpdater.h"
#include "controllers/UpdateController.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>

#include <functional>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

using namespace UpdateTest;
using Controllers::MacosUpdater;

namespace {

// A real installation in a temporary prefix, the repository that updates it, and the
// installer pointed at both.
class UpdateInstall : public testing::Test
{
public:
    // The server has to listen before config() asks for its address, and the snapshot has to
    // follow installOld(), since failed updates are compared with it.
    void SetUp() override
    {
        ASSERT_TRUE(repository.listen());
        installOld();
        before = snapshot(install());
    }

    // The old build as the install rules lay it out: the program, its files and the marker.
    void installOld()
    {
        // Called again after a successful update, so it must give the same tree each time;
        // otherwise later rows would differ from the snapshot in "before".
        writeFile(install() + QStringLiteral("/vantrelium"), program("old"), cExecutable);
        writeFile(install() + QStringLiteral("/data/old.txt"), "old data");
        QFile::link(QStringLiteral("data/old.txt"), install() + QStringLiteral("/current"));
        // Without this file the updater treats the folder as somebody else's and refuses with
        // NotOwnFolder, as the ownership test below shows.
        writeFile(install() + QLatin1Char('/') + QLatin1String(MacosUpdater::cInstallMarker), "made by the installer");
    }

    QString install() const { return prefix.filePath(QStringLiteral("Vantrelium")); }
    // The file the new program writes on starting, not the installer's marker. It lies beside the
    // installation, so it never shows in a snapshot of it.
    QString marker() const { return prefix.filePath(QStringLiteral("started")); }

    // The new build, packed by the tar tool; folder is the archive's top-level folder.
    QByteArray newArchive(QFile::Permissions mode = cExecutable, const QString& folder = QStringLiteral("Vantrelium"))
    {
        // The tree stays in "sources" after packing, and an installed update is compared with it.
        // Passing a mode without execute bits gives a build that cannot be started; passing
        // another folder name gives an archive without a Vantrelium folder.
        const QString source = sources.filePath(folder);
        // A test may call this once per row, and files of the previous build must not end up in
        // the next archive.
        QDir(source).removeRecursively();
        writeFile(source + QStringLiteral("/vantrelium"), program("new"), mode);
        // Noise, so the archive stays large enough to report progress in steps.
        QByteArray noise(300000, '\0');
        // Random bytes do not compress, so the archive keeps about 300 KB. The range is counted in
        // 32-bit words: 300000 / 4 = 75000.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        writeFile(source + QStringLiteral("/data/new.txt"), noise);
        return tarOf(sources.path(), folder);
    }

    // Short timeouts keep the failing rows quick: a server that never answers costs a few seconds
    // at most. The extra certificate makes the test server's own authority acceptable to the
    // client.
    Controllers::UpdaterConfig config() const
    {
        Controllers::UpdaterConfig c;
        c.repository = repository.baseUrl();
        c.publicKey = repository.publicKey();
        c.extraCaPem = caPem();
        c.connectMs = 2000;
        c.totalMs = 3000;
        c.stallMs = 1000;
        return c;
    }

    // Starts the installed program the way the platform relaunches the client: detached,
    // from the installation's own path.
    Controllers::InstallTarget target() const
    {
        // Path and marker are copied into the starter, which therefore needs nothing from the
        // fixture when it runs. It returns what startDetached returns, so a program that cannot be
        // executed counts as a failed start.
        const QString program = install() + QStringLiteral("/vantrelium");
        const QString started = marker();
        return {install(), QStringLiteral("vantrelium"), [program, started] {
                    QProcess process;
                    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                    // Added to the system environment rather than replacing it; the script writes
                    // its build into the file named here.
                    environment.insert(QStringLiteral("VTRL_STARTED"), started);
                    process.setProcessEnvironment(environment);
                    process.setProgram(program);
                    return process.startDetached();
                }};
    }

    // Backups of the old installation and the updater's work folders. The work folders' names
    // begin with a dot, so they are listed only with the Hidden filter.
    QStringList leftovers() const
    {
        return QDir(prefix.path())
            .entryList({QStringLiteral("Vantrelium.backup-*"), QStringLiteral(".vantrelium-update-*")},
                       QDir::AllEntries | QDir::Hidden);
    }

    Peers::UpdateRepository repository;
    QTemporaryDir prefix;
    QTemporaryDir sources;
    // The old installation as SetUp left it, which a refused or failed update must give back.
    QMap<QString, QByteArray> before;
};

} // namespace

// The specified rule for progress reports: a jump of more than 10 points is not taken.
TEST(UpdateProgress, TakesStepsOfAtMostTenPoints)
{
    // The rows around 20 show the edges: 30 is a step of exactly 10 and is taken, 31 is a step of
    // 11 and is not. 20.9 counts as 20, which is no progress. A total of 0 gives no percentage,
    // and 1000 of 1000 after 95 is 100, a step of 5.
    struct
    {
        int last;
        double total;
        double now;
        // The percentage to report, or nullopt when the report is dropped.
        std::optional<int> taken;
    } const cases[] = {
        {0, 100, 5, 5},
        {5, 100, 12, 12},
        {12, 100, 20, 20},
        {20, 100, 35, std::nullopt},
        {20, 100, 30, 30},
        {20, 100, 31, std::nullopt},
        {20, 100, 20.9, std::nullopt},
        {0, 0, 0, std::nullopt},
        {95, 1000, 1000, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Controllers::PlatformUpdater::acceptProgress(c.last, c.total, c.now), c.taken)
            << c.last << " " << c.now << "/" << c.total;
}

TEST_F(UpdateInstall, DownloadsOnlyWholeArchivesOverHttps)
{
    const QByteArray archive = newArchive();
    const QByteArray plainBase = "http://127.0.0.1:" + QByteArray::number(repository.server().port());
    struct
    {
        const char* name;
        std::function<void(Peers::UpdateRepository&)> publish;
        // Passed to downloadUpdate, where it chooses between the stable and the latest archive
        // path.
        bool latest;
        bool downloads;
        // High enough not to matter; the rows about size set it to the archive's size or one byte
        // less.
        qint64 maxArchiveBytes = qint64(1) << 30;
    } const cases[] = {
        {"the stable archive", [&](Peers::UpdateRepository& r) { r.publishArchive(false, archive); }, false, true},
        {"the latest archive", [&](Peers::UpdateRepository& r) { r.publishArchive(true, archive); }, true, true},
        {"a redirect on the same scheme",
         [&](Peers::UpdateRepository& r) {
             r.publishArchive(true, archive);
             // Archive and signature are fetched by separate requests, so both stable paths need a
             // redirect to their latest counterpart.
             for (const QByteArray& suffix : {QByteArray(), QByteArray(".sig")})
                 r.server().redirect(Peers::UpdateRepository::archivePath(false) + suffix,
                                     r.baseUrl().toUtf8() + Peers::UpdateRepository::archivePath(true) + suffix);
         },
         false, true},
        {"a redirect to plain HTTP",
         [&](Peers::UpdateRepository& r) {
             r.publishArchive(true, archive);
             r.server().redirect(Peers::UpdateRepository::archivePath(false),
                                 plainBase + Peers::UpdateRepository::archivePath(true));
         },
         false, false},
        {"a missing archive", [](Peers::UpdateRepository&) {}, false, false},
        {"a cut archive",
         [&](Peers::UpdateRepository& r) {
             // Publishing first puts the signature in place. The archive's path is then overridden
             // to send half of the bytes while keeping the full size as the total.
             r.publishArchive(false, archive);
             r.server().serveInSlices(Peers::UpdateRepository::archivePath(false), archive.left(archive.size() / 2),
                                      archive.size(), 16384, 0);
         },
         false, false},
        {"a missing signature",
         [&](Peers::UpdateRepository& r) { r.server().serve(Peers::UpdateRepository::archivePath(false), archive); },
         false, false},
        {"a stalled archive",
         [](Peers::UpdateRepository& r) { r.server().serveNever(Peers::UpdateRepository::archivePath(false)); }, false,
         false},
        {"an archive of the largest size taken", [&](Peers::UpdateRepository& r) { r.publishArchive(false, archive); },
         false, true, archive.size()},
        {"an archive larger than taken", [&](Peers::UpdateRepository& r) { r.publishArchive(false, archive); }, false,
         false, archive.size() - 1},
        {"a larger archive of no announced size",
         [&](Peers::UpdateRepository& r) {
             // With no size announced up front the updater cannot refuse at once; it has to count
             // what arrives and stop past the limit.
             r.publishArchive(false, archive);
             r.server().serveSlowly(Peers::UpdateRepository::archivePath(false), archive, 65536, 0);
         },
         false, false, archive.size() - 1},
        {"a signature larger than any signature",
         [&](Peers::UpdateRepository& r) {
             // The archive itself is fine and the signature is one byte over cMaxSignatureBytes,
             // so the signature's own limit must fail the download.
             r.publishArchive(false, archive);
             r.server().serve(Peers::UpdateRepository::archivePath(false) + ".sig",
                              QByteArray(int(Controllers::PlatformUpdater::cMaxSignatureBytes) + 1, 's'));
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each row, so that nothing published or redirected by an earlier row is
        // still answered.
        Peers::UpdateRepository fresh;
        ASSERT_TRUE(fresh.listen());
        c.publish(fresh);
        // The public key stays that of the fixture's repository while the files come from another
        // one. The rows still succeed, because downloadUpdate does not check the signature;
        // processUpdater does.
        Controllers::UpdaterConfig settings = config();
        settings.repository = fresh.baseUrl();
        settings.maxArchiveBytes = c.maxArchiveBytes;
        MacosUpdater updater(settings, target());
        // Connected without a receiver object, the lambda runs directly in the emitting call, so
        // the list is complete when downloadUpdate returns.
        QList<int> reports;
        QObject::connect(&updater, &Controllers::PlatformUpdater::progressUpdated,
                         [&](int percent) { reports << percent; });

        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(updater.downloadUpdate(c.latest), c.downloads);
        // Bounds the stalled row above all: 2 * 3000 ms, however the server behaves.
        EXPECT_LT(clock.elapsed(), 2 * settings.totalMs);
        if (c.downloads) {
            EXPECT_EQ(readFile(updater.getResPath()), archive);
            EXPECT_EQ(readFile(updater.getResPath() + QStringLiteral(".sig")), fresh.sign(archive));
        } else {
            EXPECT_FALSE(QFileInfo::exists(updater.getResPath()));
            // Calling last() on an empty list is not allowed, hence the ASSERT. The closing -1 is
            // how a failed download is reported.
            ASSERT_FALSE(reports.isEmpty());
            EXPECT_EQ(reports.last(), -1);
        }
        // The private folder beside the installation, nobody else's to read.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(QFileInfo(QFileInfo(updater.getResPath()).absolutePath()).permissions() & others, 0);
        // Dropping the last part of the work folder's path must give the prefix. This holds after
        // a failed download too, since the updater still exists here.
        EXPECT_EQ(QFileInfo(updater.getResPath()).absolutePath().section(QLatin1Char('/'), 0, -2), prefix.path());
    }
}

TEST_F(UpdateInstall, ProgressClimbsInStepsToTheWholeArchive)
{
    const QByteArray archive = newArchive();
    repository.publishArchive(false, archive);
    // A slice is a fortieth of the archive rounded up, so there are at most 40 of them, each about
    // 2.5 percent, sent 15 ms apart. That stays well under the 10-point limit, above which reports
    // would be dropped and 100 might never be reached.
    repository.server().serveInSlices(Peers::UpdateRepository::archivePath(false), archive, archive.size(),
                                      archive.size() / 40 + 1, 15);
    MacosUpdater updater(config(), target());
    QList<int> reports;
    QObject::connect(&updater, &Controllers::PlatformUpdater::progressUpdated,
                     [&](int percent) { reports << percent; });

    ASSERT_TRUE(updater.downloadUpdate(false));
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), 100);
    // Starting from 0 also demands that the first report is above 0 and at most 10, and that no -1
    // appears among them.
    int last = 0;
    for (int percent : reports) {
        EXPECT_GT(percent, last);
        EXPECT_LE(percent - last, 10);
        last = percent;
    }
}

TEST_F(UpdateInstall, CustomPathMustBeHttps)
{
    // A good archive is on offer at the ordinary address, so the refusal comes from the custom
    // path and the updater must not fall back to the repository.
    repository.publishArchive(false, newArchive());
    Controllers::UpdaterConfig settings = config();
    settings.customPath = QStringLiteral("http://127.0.0.1:%1").arg(repository.server().port());
    MacosUpdater updater(settings, target());

    EXPECT_FALSE(updater.downloadUpdate(false));
    // The refusal comes before any connection is used: no request reached the server.
    EXPECT_TRUE(repository.server().requests().isEmpty());
}

// Success replaces the installation in its own path and starts the new one from there;
// every failure leaves the old one as it was, byte for byte, and able to run.
TEST_F(UpdateInstall, InstallsOrRollsBack)
{
    Peers::UpdateRepository stranger;
    struct
    {
        const char* name;
        std::function<void(UpdateInstall&)> publish;
        bool installs;
    } const cases[] = {
        {"a good archive", [](UpdateInstall& t) { t.repository.publishArchive(false, t.newArchive()); }, true},
        {"a wrongly signed archive",
         [&](UpdateInstall& t) {
             const QByteArray archive = t.newArchive();
             // The signature is a real one over exactly these bytes, but from a key the client
             // does not know.
             t.repository.publishArchive(false, archive, stranger.sign(archive));
         },
         false},
        {"a corrupted archive",
         [](UpdateInstall& t) {
             QByteArray archive = t.newArchive();
             // Signed before the change; afterwards one bit in the middle is flipped, so the size
             // stays the same and just the content betrays it.
             const QByteArray signature = t.repository.sign(archive);
             archive[archive.size() / 2] = char(archive[archive.size() / 2] ^ 1);
             t.repository.publishArchive(false, archive, signature);
         },
         false},
        {"a signed archive whose link leaves the installation",
         [](UpdateInstall& t) {
             // Correctly signed, so it is the unpacking that has to refuse it. While staged, ".."
             // is merely the staging folder, but once moved into place the link would open the
             // folder holding the installation.
             TarBuilder tar;
             tar.add("Vantrelium/", '5', {}, {}, 0755);
             tar.add("Vantrelium/vantrelium", '0', program("new"), {}, 0755);
             tar.add("Vantrelium/neighbours", '2', {}, "..");
             t.repository.publishArchive(false, tar.gzipped());
         },
         false},
        {"a signed archive that climbs out",
         [](UpdateInstall& t) {
             // Called to fill the source folder; the archive it returns is not used. The same tree
             // is then packed with "../" before each name and signed properly.
             t.newArchive();
             t.repository.publishArchive(false, tarOf(t.sources.path(), QStringLiteral("Vantrelium"),
                                                      QStringLiteral("-P --transform 's,^,../,'")));
         },
         false},
        {"an archive without the installation",
         [](UpdateInstall& t) {
             // The archive is sound and signed, but its top-level folder is "Other", so there is
             // no installation in it to put in place.
             t.repository.publishArchive(false, t.newArchive(cExecutable, QStringLiteral("Other")));
         },
         false},
        {"a new build that does not start",
         [](UpdateInstall& t) {
             // Read and write permission but no execute bit: the archive passes every check up to
             // the start, and the old installation must come back after that fails.
             t.repository.publishArchive(false, t.newArchive(QFile::ReadOwner | QFile::WriteOwner));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by an earlier row's program would pass for a start in this one.
        QFile::remove(marker());
        c.publish(*this);
        MacosUpdater updater(config(), target());
        // Every row gets through the check and the download, including those with bad signatures,
        // so each refusal below belongs to processUpdater.
        ASSERT_TRUE(updater.preInstallCheck());
        ASSERT_TRUE(updater.downloadUpdate(false));

        EXPECT_EQ(updater.processUpdater(), c.installs);
        EXPECT_EQ(updater.installError(), Controllers::PlatformUpdater::Unspecified);
        // A work folder may remain after a failure while the updater still exists; after a success
        // it must be gone. A backup may not remain in either case, as the next line checks.
        EXPECT_TRUE(leftovers().isEmpty() || !c.installs) << leftovers().join(' ').toStdString();
        EXPECT_TRUE(QDir(prefix.path()).entryList({QStringLiteral("Vantrelium.backup-*")}, QDir::AllEntries).isEmpty());
        if (c.installs) {
            // The new installation, marked as the installer's so that it updates again.
            QMap<QString, QByteArray> installed = snapshot(install());
            // The archive holds no such marker, so the updater has to add it. It is taken out of
            // the map before the comparison with the packed tree, which would otherwise differ by
            // this one entry.
            EXPECT_TRUE(QFileInfo(install() + QLatin1Char('/') + QLatin1String(MacosUpdater::cInstallMarker)).isFile());
            installed.remove(QLatin1String(MacosUpdater::cInstallMarker));
            EXPECT_EQ(installed, snapshot(sources.filePath(QStringLiteral("Vantrelium"))));
            // The program was started detached and writes the file in its own time, so the test
            // has to wait for it.
            ASSERT_TRUE(TestEnv::waitUntil([&] { return QFileInfo::exists(marker()); }, 10000));
            EXPECT_EQ(readFile(marker()), QByteArray("new\n"));
            // The next rows start from the old installation again.
            QDir(install()).removeRecursively();
            installOld();
        } else {
            EXPECT_EQ(snapshot(install()), before);
            QProcess old;
            // Equal bytes are not quite enough: the restored program is run as well and must name
            // itself as the old build.
            old.start(install() + QStringLiteral("/vantrelium"), QStringList());
            ASSERT_TRUE(old.waitForFinished(10000));
            EXPECT_EQ(old.readAllStandardOutput(), QByteArray("old\n"));
        }
    }
}

// A client that lives in a folder of other things (~/.local/bin, the build tree, /opt/x):
// the update is refused before anything is downloaded, with the error that says how to
// update, and not one file there changes.
TEST(UpdateOwnership, AFolderTheInstallerDidNotMakeIsNeverReplaced)
{
    Peers::UpdateRepository repository;
    ASSERT_TRUE(repository.listen());
    QTemporaryDir home;
    const QString bin = home.filePath(QStringLiteral("bin"));
    // The folder holds the client's program but no install marker, next to files that replacing
    // the whole folder would destroy.
    writeFile(bin + QStringLiteral("/vantrelium"), program("old"), cExecutable);
    writeFile(bin + QStringLiteral("/other-tool"), program("other"), cExecutable);
    writeFile(bin + QStringLiteral("/precious.txt"), "the user's own");
    QTemporaryDir sources;
    writeFile(sources.filePath(QStringLiteral("Vantrelium/vantrelium")), program("new"), cExecutable);
    // A valid, properly signed update is available, so the folder is the one reason left to
    // refuse.
    repository.publishArchive(false, tarOf(sources.path(), QStringLiteral("Vantrelium")));
    const auto before = snapshot(home.path());

    Controllers::UpdaterConfig settings;
    settings.repository = repository.baseUrl();
    settings.publicKey = repository.publicKey();
    settings.extraCaPem = caPem();
    TestEnv::LogCapture log;
    Host host;
    // The pointer is kept for the direct call further down, made while the controller still
    // exists.
    auto* updater = new MacosUpdater(settings, {bin, QStringLiteral("vantrelium"), [] { return true; }});
    Controllers::UpdateController updates(&host, updater);
    updates.setModel(host.updModel());
    // The start itself succeeds; the refusal comes from the task and reaches the user through the
    // model.
    ASSERT_TRUE(updates.startUpdater(false));
    updates.waitForUpdate();
    // The task may be over before the model hears of it, so the event loop has to run until the
    // progress turns negative, the sign of a failed update.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return host.updModel()->updateProgress() < 0; }, 5000));
    EXPECT_EQ(host.updModel()->errorCode(), Controllers::PlatformUpdater::NotOwnFolder);
    EXPECT_TRUE(log.contains(QStringLiteral("the folder holding the app was not made by its installer")));
    EXPECT_TRUE(repository.server().requests().isEmpty()) << "something was downloaded";
    // Asked directly, the installer refuses as well.
    EXPECT_FALSE(updater->processUpdater());
    // Compared from the folder above, so a backup or work folder left beside "bin" would show too.
    EXPECT_EQ(snapshot(home.path()), before);
}

// Quitting while the archive trickles in (4 bytes a second, for ten minutes) ends the
// download at once: the update controller goes within moments, the installation is as it
// was and no work folder is left.
TEST_F(UpdateInstall, QuittingDuringASlowDownloadEndsItAndLeavesNothing)
{
    const QByteArray archive = newArchive();
    repository.publishArchive(false, archive);
    // Four bytes each 1000 ms: the 300 KB or so would take most of a day, so the download cannot
    // finish by itself during the test.
    repository.server().serveSlowly(Peers::UpdateRepository::archivePath(false), archive, 4, 1000);
    Controllers::UpdaterConfig settings = config();
    // Ten minutes in total and 30 seconds without data, both far beyond the 10-second bound below.
    // With the fixture's short limits a timeout would end the download, and the test would prove
    // nothing about quitting.
    settings.totalMs = 600000;
    settings.stallMs = 30000;
    TestEnv::LogCapture log;
    Host host;
    // Held by pointer so that the test decides when the controller is destroyed, which is what
    // quitting amounts to here.
    auto updates = std::make_unique<Controllers::UpdateController>(&host, new MacosUpdater(settings, target()));
    updates->setModel(host.updModel());
    ASSERT_TRUE(updates->startUpdater(false));
    // Quitting before the transfer has begun would test another case. The settling time after it
    // lets some bytes arrive.
    ASSERT_TRUE(
        TestEnv::waitUntil([&] { return log.contains(QStringLiteral("Downloading update archive from")); }, 10000));
    TestEnv::settle(1500);

    QElapsedTimer quitting;
    quitting.start();
    // The destructor has to stop the running task and see it end: the failure is already in the
    // log and the work folder already gone when the lines below look.
    updates.reset();
    EXPECT_LT(quitting.elapsed(), 10000) << "the quit waited for the download";
    EXPECT_TRUE(log.contains(QStringLiteral("Update download failed.")));
    EXPECT_EQ(snapshot(install()), before);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(' ').toStdString();
}

// What an update that was killed left beside the installation goes at the next start;
// nothing else there does.
TEST_F(UpdateInstall, AKilledUpdatesFolderGoesAtTheNextStart)
{
    // A half-unpacked update of the kind a killed client leaves, in a work folder with the
    // updater's name pattern.
    writeFile(prefix.filePath(QStringLiteral(".vantrelium-update-Ab12Cd/staged/Vantrelium/vantrelium")),
              program("half"));
    // The name fits the pattern, but it is a plain file and not a folder, so the cleanup must
    // leave it.
    writeFile(prefix.filePath(QStringLiteral(".vantrelium-update-notours")), "a file of that name");
    writeFile(prefix.filePath(QStringLiteral("neighbour/file")), "kept");
    Host host;
    {
        // Creating the controller is enough to trigger the cleanup; no update is started. The
        // inner scope ends it before the remaining files are checked.
        Controllers::UpdateController updates(&host, new MacosUpdater(config(), target()));
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] { return !QFileInfo::exists(prefix.filePath(QStringLiteral(".vantrelium-update-Ab12Cd"))); }, 5000));
    }
    EXPECT_TRUE(QFileInfo(prefix.filePath(QStringLiteral(".vantrelium-update-notours"))).isFile());
    EXPECT_EQ(readFile(prefix.filePath(QStringLiteral("neighbour/file"))), QByteArray("kept"));
    EXPECT_EQ(snapshot(install()), before);
}

// The whole road through the controller: the dialog's Install, the task on the pool, the
// model the dialog shows, and the end of this client once the new one started.
TEST_F(UpdateInstall, ControllerRunsTheUpdateTask)
{
    struct
    {
        const char* name;
        bool published;
        bool installs;
    } const cases[] = {{"an update", true, true}, {"a missing archive", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(marker());
        // A server that publishes nothing, for the failing row. The fixture's repository would not
        // do, since it still offers the archive of the first row.
        Peers::UpdateRepository fresh;
        ASSERT_TRUE(fresh.listen());
        if (c.published)
            repository.publishArchive(false, newArchive());
        Controllers::UpdaterConfig settings = config();
        settings.repository = c.published ? repository.baseUrl() : fresh.baseUrl();
        Host host;
        Controllers::UpdateController updates(&host, new MacosUpdater(settings, target()));
        updates.setModel(host.updModel());
        bool finished = false;
        QObject::connect(&updates, &Controllers::UpdateController::updateFinished, [&] { finished = true; });
        // A leftover error from an earlier attempt, set so that the reset to 0 by startUpdater can
        // be seen.
        host.updModel()->setErrorCode(5);

        ASSERT_TRUE(updates.startUpdater(false));
        // Both values are read right after the call, before the event loop runs, so startUpdater
        // must set them itself and not leave it to the task.
        EXPECT_TRUE(host.updModel()->downloading());
        EXPECT_EQ(host.updModel()->errorCode(), 0);
        updates.waitForUpdate();
        // A download that goes faster than the 10-point steps leaves the bar where it was.
        ASSERT_TRUE(
            TestEnv::waitUntil([&] { return c.installs ? finished : host.updModel()->updateProgress() < 0; }, 5000));
        // Checked in both rows: a failed download must not announce a finished update, since that
        // signal ends the running client.
        EXPECT_EQ(finished, c.installs);
        EXPECT_EQ(host.updModel()->errorCode(), 0);
        // In the failing row the 100 ms wait is expected to run out, because no new program may
        // start.
        EXPECT_EQ(TestEnv::waitUntil([&] { return QFileInfo::exists(marker()); }, c.installs ? 10000 : 100),
                  c.installs);
    }
}

// The dialog's excerpt comes from the channel's changelog off the GUI thread; one that is
// late or empty leaves the excerpt as it was.
TEST(UpdateChangelog, ExcerptArrivesInTimeOrNotAtAll)
{
    // The first line of the text becomes the title and the lines up to the first blank one the
    // body, with "\r\n" read as "\n": "2.1.0", then "- faster" and "- calmer", while the 2.0.0
    // block is left out. A single line gives a title and an empty body; an empty text changes
    // neither.
    struct
    {
        const char* name;
        QString text;
        int delayMs;
        QString title;
        QString body;
    } const cases[] = {
        {"the first block", QStringLiteral("2.1.0\r\n- faster\n- calmer\n\n2.0.0\n- older"), 0, QStringLiteral("2.1.0"),
         QStringLiteral("- faster\n- calmer")},
        {"a single line", QStringLiteral("2.1.0"), 0, QStringLiteral("2.1.0"), QString()},
        {"nothing", QString(), 0, QStringLiteral("before"), QStringLiteral("kept")},
        {"a late answer", QStringLiteral("2.1.0\n- late"), 1000, QStringLiteral("before"), QStringLiteral("kept")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        Controllers::UpdateController updates(&host, new MacosUpdater({}, {QDir::tempPath(), {}, {}}));
        updates.setModel(host.updModel());
        // Known values, so that an excerpt left alone can be told from one that was cleared.
        host.updModel()->setChangelogTitle(QStringLiteral("before"));
        host.updModel()->setChangelogBody(QStringLiteral("kept"));
        // The source runs on another thread and may still be asleep when the controller has given
        // up on it, so it captures copies instead of the loop's row.
        const QString text = c.text;
        const int delayMs = c.delayMs;
        // The second argument is the patience in milliseconds: the late row answers after 1000,
        // well past the 200 granted.
        updates.setChangelogSource(
            [text, delayMs](bool) {
                QThread::msleep(unsigned(delayMs));
                return text;
            },
            200);
        int prepared = 0;
        QObject::connect(&updates, &Controllers::UpdateController::changelogPrepared, [&] { ++prepared; });

        QElapsedTimer clock;
        clock.start();
        updates.prepareChangelog(true);
        // Holds for the late row as well, where the source sleeps for a second, so the call cannot
        // be running it itself.
        EXPECT_LT(clock.elapsed(), 100); // the GUI thread goes on at once
        // The signal comes once in every row, also when there is nothing to show, so a dialog
        // waiting for it is not left hanging.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return prepared == 1; }, 2000));
        // Under 900 ms means before the late answer at 1000, so in that row it is the time limit
        // that ended the wait.
        EXPECT_LT(clock.elapsed(), 900);
        // The late answer, once it comes, changes nothing.
        TestEnv::waitUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }, 3000);
        // With the pool idle, a late result could still sit in the event queue; this gives it the
        // chance to be delivered before the values are checked.
        TestEnv::settle(20);
        EXPECT_EQ(prepared, 1);
        EXPECT_EQ(host.updModel()->changelogTitle(), c.title);
        EXPECT_EQ(host.updModel()->changelogBody(), c.body);
    }
}

// Disabled, so only the read-only-volume test starts it: in a mount namespace of its own, it
// makes its installation's folder a read-only mount and tries to update it.
TEST_F(UpdateInstall, DISABLED_ReadOnlyVolumeChild)
{
    // Published while everything is still writable, and a good archive, so nothing but the volume
    // stands in the way.
    repository.publishArchive(false, newArchive());
    const QByteArray folder = QFile::encodeName(prefix.path());
    // Binding the folder onto itself turns it into a mount point of its own. Making it read-only
    // takes a second call, because the kernel ignores that flag while creating a bind mount.
    ASSERT_EQ(::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr), 0) << strerror(errno);
    ASSERT_EQ(::mount(nullptr, folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0)
        << strerror(errno);

    TestEnv::LogCapture log;
    MacosUpdater updater(config(), target());
    EXPECT_FALSE(updater.preInstallCheck());
    EXPECT_EQ(updater.installError(), Controllers::PlatformUpdater::ReadOnlyVolume);
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot install update: target app is on a read-only volume:")));

    // The same refusal once more through the controller, where it has to reach the model as a
    // failed update with its error code.
    Host host;
    Controllers::UpdateController updates(&host, new MacosUpdater(config(), target()));
    updates.setModel(host.updModel());
    updates.startUpdater(false);
    updates.waitForUpdate();
    EXPECT_TRUE(TestEnv::waitUntil([&] { return host.updModel()->updateProgress() < 0; }, 5000));
    EXPECT_EQ(host.updModel()->errorCode(), 1);
    EXPECT_TRUE(repository.server().requests().isEmpty()) << "something was downloaded";
    ::umount2(folder.constData(), MNT_DETACH);
}

// An installation on a read-only volume is refused before anything is downloaded, with the
// read-only error for the dialog.
TEST(UpdateReadOnly, AnInstallationOnAReadOnlyVolumeIsRefusedBeforeTheDownload)
{
    QProcess child;
    // Both output streams in one, so a failed check in the child appears whole in this test's
    // message.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // A user and mount namespace of its own: no privileges needed, nothing mounted outside.
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                 QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=UpdateInstall.DISABLED_ReadOnlyVolumeChild")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches no test also exits with 0, so the exit code alone would not show that
    // the child test ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}
