/*
 * Runs the client's start-up update check against a repository on loopback and compares what it
 * leaves behind in the platform's launch options, the updater and UI models, the dialogs asked for
 * and the stored settings. Each run publishes feeds or leaves them out, builds a host and waits
 * until the check's outcome has been applied to the updater model. The platform object and
 * QSettings are shared by the tests, so both are put back to a known state around them. The
 * address has to reach the platform before a check starts.
 */
#include "UpdateFixture.h"

#include "common/Wait.h"
#include "controllers/MacosUpdater.h"
#include "controllers/UpdateController.h"
#include "controllers/UpdateStartupCheck.h"
#include "platform/UpdateFeed.h"

using namespace UpdateTest;
using Dialog = Global::ModalsController::ModalDialogIndex;

namespace {

// The client's platform asks a real repository on loopback.
class StartupCheck : public testing::Test
{
protected:
    // Clearing the settings drops a latest version recorded by an earlier test, which would
    // otherwise suppress the dialog. The repository has to listen before its address is handed on.
    void SetUp() override
    {
        QSettings().clear();
        ASSERT_TRUE(repository.listen());
        pointPlatformAt(repository.baseUrl());
    }

    // The options belong to the shared platform and outlive the test. Without this reset, a flag
    // set here, such as the one the custom path test sets by hand, would still be on in the next
    // test.
    void TearDown() override
    {
        Core::Video::FFMPEG::LaunchOptions* options = TestEnv::platform()->getOptions();
        options->updateAvailable = false;
        options->forcedUpdate = false;
        options->latestUpdatePossible = false;
        pointPlatformAt(QString());
    }

    // Every change of address repeats both calls in this order, settings first, then
    // initialisation.
    static void pointPlatformAt(const QString& repository)
    {
        TestEnv::platform()->setServiceSettings({QString(), repository, caPem()});
        TestEnv::platform()->appInit();
    }

    // One start of the client: its check, applied on this (the GUI) thread.
    void start(Host& host, const QString& customPath = QString())
    {
        Controllers::UpdaterConfig config;
        config.repository = repository.baseUrl();
        config.customPath = customPath;
        Controllers::UpdateController updates(
            &host, new Controllers::MacosUpdater(config, {QDir::tempPath() + QStringLiteral("/none"), {}, {}}));
        updates.setModel(host.updModel());
        bool applied = false;
        // Connected before the check starts, so a quick answer is not missed. The signal is
        // awaited even in cases that expect no update, so it marks the end of the check and not
        // that an update was found.
        QObject::connect(host.updModel(), &VtrlUI::UpdaterModel::haveUpdateChanged, [&] { applied = true; });
        Controllers::UpdateStartupCheck::start(&host, &updates);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return applied; }, 10000));
    }

    Peers::UpdateRepository repository;
};

// Raises the minor number and zeroes the patch, so 2.3.4 gives 2.4.0, which is newer whatever the
// patch number of this client is.
QString newer()
{
    const Version ours = Platform::UpdateFeed::clientVersion();
    return QString::fromStdString(std::string(Version(ours.major, ours.minor + 1, 0)));
}

QString ours()
{
    return QString::fromStdString(std::string(Platform::UpdateFeed::clientVersion()));
}

} // namespace

TEST_F(StartupCheck, StableThenLatestChannel)
{
    struct
    {
        const char* name;
        QString stable; // empty: the channel cannot be read
        bool forced;
        QString latest;
        // The version already recorded before the start; empty leaves the record unset.
        QString toldBefore;
        bool updateAvailable, forcedUpdate, latestPossible, shown;
        QVector<Dialog> dialogs;
        // Empty means the record is expected to keep the value of toldBefore.
        QString toldAfter;
    } const cases[] = {
        {"a forced stable update", newer(), true, newer(), {}, true, true, false, false, {Dialog::UpdateDialog}, {}},
        {"a stable update", newer(), false, {}, {}, true, false, false, false, {Dialog::UpdateDialog}, {}},
        {"a new latest version",
         ours(),
         false,
         newer(),
         {},
         false,
         false,
         true,
         false,
         {Dialog::InitialSettingsDialog},
         newer()},
        {"a latest version told before", ours(), false, newer(), newer(), false, false, true, true, {}, newer()},
        {"a stable channel that fails",
         {},
         false,
         newer(),
         {},
         false,
         false,
         true,
         false,
         {Dialog::InitialSettingsDialog},
         newer()},
        {"a latest channel no newer than this client", ours(), false, ours(), {}, false, false, false, false, {}, {}},
        {"a latest channel that fails", ours(), false, {}, {}, false, false, false, false, {}, {}},
        {"a newer version told than offered",
         ours(),
         false,
         newer(),
         QStringLiteral("99.0.0"),
         false,
         false,
         true,
         true,
         {},
         newer()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        // A repository of its own for each case, so a feed published by the previous case cannot
        // answer. A channel whose version is empty is not published at all, which makes reading it
        // fail.
        Peers::UpdateRepository fresh;
        ASSERT_TRUE(fresh.listen());
        pointPlatformAt(fresh.baseUrl());
        if (!c.stable.isEmpty())
            fresh.publishFeed(false, c.stable, c.forced);
        if (!c.latest.isEmpty())
            fresh.publishFeed(true, c.latest);
        // The host is built after the settings are cleared, and the version told before is stored
        // before the check starts, since the check compares against it.
        Host host;
        if (!c.toldBefore.isEmpty())
            host.settings()->setLatestAppNotified(c.toldBefore);

        start(host);
        const Core::Video::FFMPEG::LaunchOptions* options = TestEnv::platform()->getOptions();
        EXPECT_EQ(options->updateAvailable, c.updateAvailable);
        EXPECT_EQ(options->forcedUpdate, c.forcedUpdate);
        EXPECT_EQ(options->latestUpdatePossible, c.latestPossible);
        EXPECT_EQ(host.updModel()->haveUpdate(), c.updateAvailable);
        EXPECT_EQ(host.updModel()->forceUpdate(), c.forcedUpdate);
        EXPECT_EQ(host.uiModel()->latestUpdatePossible(), c.latestPossible);
        // True when the version on record is not older than the one offered. With 99.0.0 on record
        // and newer() offered, no dialog is asked for, yet the record still moves to newer().
        EXPECT_EQ(host.uiModel()->latestAppShown(), c.shown);
        EXPECT_EQ(host.dialogs(), c.dialogs);
        EXPECT_EQ(host.settings()->getLatestAppNotified(), c.toldAfter.isEmpty() ? c.toldBefore : c.toldAfter);
    }
}

// The version last told survives the restart: the same latest version is offered once.
TEST_F(StartupCheck, OffersALatestVersionOnce)
{
    // The stable channel offers this client's own version, so only the latest channel has
    // something to announce.
    repository.publishFeed(false, ours());
    repository.publishFeed(true, newer());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // Each run gets a new host while QSettings is left alone between them. Run 0 asks for the
        // dialog and records the version; run 1 finds the record and stays quiet.
        Host host;
        start(host);
        EXPECT_EQ(host.uiModel()->latestAppShown(), run == 1);
        EXPECT_EQ(host.dialogs().contains(Dialog::InitialSettingsDialog), run == 0);
    }
}

// With an update path on the command line no feed is read; the command line's flag offers
// the update.
TEST_F(StartupCheck, CustomPathSkipsTheFeeds)
{
    // A forced update is published on purpose: had the feed been read, forceUpdate would turn true
    // below.
    repository.publishFeed(false, newer(), true);
    TestEnv::platform()->getOptions()->updateAvailable = true;
    Host host;
    start(host, repository.baseUrl());

    // Gives a stray request time to arrive before the empty request list is taken as proof.
    TestEnv::settle(100);
    EXPECT_TRUE(repository.server().requests().isEmpty());
    EXPECT_TRUE(host.updModel()->haveUpdate());
    EXPECT_FALSE(host.updModel()->forceUpdate());
    EXPECT_FALSE(TestEnv::platform()->getOptions()->latestUpdatePossible);
    EXPECT_EQ(host.dialogs(), QVector<Dialog>{Dialog::UpdateDialog});
}
