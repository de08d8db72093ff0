/*
 * Checks how Platform::Common reads the command line, which arguments it hands to a relaunch, what
 * it publishes to a UI model and when it updates the remembered latest version. ParsingPlatform
 * supplies trivial answers for the platform-specific methods, so that the shared code can run by
 * itself. The option rows each get a new platform, so no option carries over from one row to the
 * next. The update test points the platform at a local feed server through its repository field.
 */
#include "peers/TestCa.h"
#include "peers/UpdateFeedServer.h"
#include "platform/UpdateFeed.h"
#include "platform/mac/MacPlatform.h"
#include "view/UIModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The rows fill this by position, so the order of the fields matters: software, update, h264,
// h265, tray, path.
struct Flags
{
    bool software, update, h264, h265, tray;
    const char* path;
};

// The arguments leave out the program name; the test puts it in front.
struct Row
{
    std::vector<const char*> args;
    Flags expected;
};

// Only the command-line half of the probe, on a platform object of its own.
class ParsingPlatform : public Platform::Common
{
public:
    void setPlatformWinId(void*) override {}
    void readApplicationPath() override {}
    bool isRawInput() const override { return false; }
    bool clipVisibleCursor(bool, bool) override { return false; }
    bool isCursorClipped() const override { return false; }
    void setLockCursor(bool) override {}
    QByteArray encryptString(const QByteArray& s) override { return s; }
    std::optional<QByteArray> decryptString(const QByteArray& s) override { return s; }
    void minimizeWindow(bool) const override {}
    void maximizeWindow() const override {}
    void normalizeWindow() const override {}
    void toggleMaximize() const override {}
    bool singleRun(int&, char**) override { return true; }
    bool checkInternetConnection() const override { return true; }
    void openPreferences() const override {}
    // Reads repository at each call, so a test has to set it before it checks for updates.
    QString updatesPath(bool latest) const override { return Platform::UpdateFeed::channelBase(repository, latest); }
    QStringList arguments() const { return _arguments; }

    QString repository;
};

TEST(CommandLine, SetsLaunchOptions)
{
    // A separate -u takes the next argument whatever it looks like: in "-u -t" the path becomes
    // "-t" and the tray option stays off. In "-u=/a/b -t" the path is attached, so -t is still
    // read as an option. Unknown words change nothing.
    const std::vector<Row> rows = {
        {{}, {false, false, false, false, false, ""}},
        {{"-s"}, {true, false, false, false, false, ""}},
        {{"-u", "/tmp/feed"}, {false, true, false, false, false, "/tmp/feed"}},
        {{"-u", "-t"}, {false, true, false, false, false, "-t"}},
        {{"-u"}, {false, true, false, false, false, ""}},
        {{"-h264", "-h265"}, {false, false, true, true, false, ""}},
        {{"-t", "-x", "--unknown", "word"}, {false, false, false, false, true, ""}},
        {{"-h", "-help", "-v"}, {false, false, false, false, false, ""}},
        {{"-s", "-u=/a/b", "-t"}, {true, true, false, false, true, "/a/b"}},
    };
    for (const Row& row : rows) {
        // The casts only fit literals to the type that main() receives. Writing through these
        // pointers would be undefined.
        std::vector<char*> argv{const_cast<char*>("/opt/vantrelium")};
        for (const char* a : row.args)
            argv.push_back(const_cast<char*>(a));
        int argc = static_cast<int>(argv.size());

        ParsingPlatform platform;
        EXPECT_FALSE(platform.probeOpenGL(argc, argv.data()));
        const auto* o = platform.getOptions();
        const std::string where = row.args.empty() ? "(none)" : row.args.front();
        EXPECT_EQ(o->softwareRendering, row.expected.software) << where;
        EXPECT_EQ(o->updateAvailable, row.expected.update) << where;
        EXPECT_EQ(o->forceH264, row.expected.h264) << where;
        EXPECT_EQ(o->forceH265, row.expected.h265) << where;
        EXPECT_EQ(o->sysTrayDisabled, row.expected.tray) << where;
        EXPECT_FALSE(o->tabletMode);
        EXPECT_EQ(platform.getCustomUpdatePath(), QString::fromLatin1(row.expected.path)) << where;
        // Arguments that set no option are kept as well, and the program name counts: "-u
        // /tmp/feed" gives 3.
        EXPECT_EQ(platform.arguments().size(), argc);
        EXPECT_EQ(platform.arguments().front(), QStringLiteral("/opt/vantrelium"));
    }
}

TEST(CommandLine, RelaunchDropsTheUpdatePath)
{
    // A path goes together with its option, but another option after it stays: "-u /p -t" leaves
    // -t, and "-update -s" leaves -s. An attached value takes nothing further, so /y survives
    // "--update=/x /y". Longer words such as -upd are kept, while a bare u is dropped. In each row
    // -m comes last.
    const std::vector<std::pair<QStringList, QStringList>> rows = {
        {{"prog"}, {"prog", "-m"}},
        {{"prog", "-u", "/p", "-t"}, {"prog", "-t", "-m"}},
        {{"prog", "--update=/x", "/y"}, {"prog", "/y", "-m"}},
        {{"prog", "-u=/x"}, {"prog", "-m"}},
        {{"prog", "-update", "-s"}, {"prog", "-s", "-m"}},
        {{"prog", "-u", "/a", "-u", "/b", "-h264"}, {"prog", "-h264", "-m"}},
        {{"prog", "-s", "-u"}, {"prog", "-s", "-m"}},
        {{"prog", "-ux", "-upd", "u"}, {"prog", "-ux", "-upd", "-m"}},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(Platform::Common::relaunchArguments(in), out) << in.join(' ').toStdString();
}

TEST(Platform, PublishesTabletModeOnEveryModel)
{
    ParsingPlatform platform;
    VtrlUI::UIModel model;
    // Has to watch before setUIModel(), which is the call expected to send the signal.
    QSignalSpy spy(&model, &VtrlUI::UIModel::isTabletChanged);
    EXPECT_EQ(platform.uiModel(), nullptr);
    platform.setUIModel(&model);
    EXPECT_EQ(platform.uiModel(), &model);
    // One signal is expected although the value is false. Fatal on failure, because the next line
    // reads that entry.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(model.isTablet());
}

// The latest channel's version is what the last latest-channel check read; the stable
// channel and a failed check leave it alone.
TEST(Platform, RemoteLatestVersionFollowsTheLatestChannel)
{
    Platform::UpdateFeed::addTrustedCaPem(Peers::TestCa::instance().caCertificate().toPem());
    Peers::UpdateFeedServer server;
    ASSERT_TRUE(server.listen());
    auto feed = [](const QByteArray& version) {
        return "<Updates><PackageUpdate><Name>Vantrelium</Name><Version>" + version +
               "</Version></PackageUpdate></Updates>";
    };
    // The stable channel offers the higher version on purpose: if its check stored what it read,
    // the result would be 7.0.0 instead of 1.12.3.
    server.serve("/c/Updates.xml", feed("7.0.0"));
    server.serve("/c/latest/Updates.xml", feed("1.12.3"));
    ParsingPlatform platform;
    platform.repository = server.baseUrl() + QStringLiteral("/c");

    EXPECT_EQ(platform.checkUpdates(true), Platform::UpdateFeed::UpdateAvailable);
    EXPECT_EQ(Platform::IPlatform::getRemoteLatestVersion(), Version(1, 12, 3));
    // UpdateAvailable shows that the stable feed was really read, so the unchanged version below
    // means something.
    EXPECT_EQ(platform.checkUpdates(false), Platform::UpdateFeed::UpdateAvailable);
    EXPECT_EQ(Platform::IPlatform::getRemoteLatestVersion(), Version(1, 12, 3));
    // Replaces the latest feed with text that cannot be parsed, so the check fails after a
    // successful download.
    server.serve("/c/latest/Updates.xml", "broken<");
    EXPECT_EQ(platform.checkUpdates(true), Platform::UpdateFeed::Failed);
    EXPECT_EQ(Platform::IPlatform::getRemoteLatestVersion(), Version(1, 12, 3));
}

} // namespace
