#include "platform/mac/MacPlatform.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "platform/Logging.h"
#include "platform/mac/os/Application.h"
#include "platform/mac/os/Keychain.h"
#include "platform/mac/os/SingleInstance.h"
#include "platform/mac/os/Window.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>

#include <unistd.h>

#include <X11/Xlib.h>

namespace {

class MacPlatformWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            GTEST_FAIL() << "needs an X display (scripts/test starts Xvfb)";
    }
};

// The cursor's look is the cursor commander's alone: raw input never touches the
// application's override cursor.
TEST_F(MacPlatformWindow, RawInputFlipsOnlyOverAVisibleWindowAndLeavesTheCursorAlone)
{
    Platform::MacPlatform platform;
    TestEnv::LogCapture log;
    EXPECT_FALSE(platform.toggleRawInput()); // no window yet
    EXPECT_FALSE(platform.isRawInput());

    QWindow window;
    window.resize(320, 200);
    window.create();
    platform.setPlatformWinId(reinterpret_cast<void*>(window.winId()));
    EXPECT_FALSE(platform.toggleRawInput()); // hidden, as in the tray
    EXPECT_FALSE(platform.isRawInput());

    window.show();
    ASSERT_TRUE(platform.toggleRawInput());
    EXPECT_TRUE(platform.isRawInput());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(platform.toggleRawInput());
    EXPECT_FALSE(platform.isRawInput());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(log.count(QStringLiteral("Enable raw input, cursor is hidden. 0")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Disable raw input, cursor is visible. -1")), 1);
}

// The desktop has no privacy pane to open: asking says so once in the log, however often.
TEST(MacPlatformApp, PreferencesWithoutAPaneSaySoOnce)
{
    Platform::MacPlatform platform;
    TestEnv::LogCapture log;
    platform.openPreferences();
    platform.openPreferences();
    EXPECT_EQ(log.count(QStringLiteral("No system privacy settings to open on this desktop")), 1);
}

} // namespace

namespace {

// The Motif hints Qt leaves on an X window for the window manager, read from the server.
struct MotifHints
{
    unsigned long flags = 0;
    unsigned long functions = 0;
    unsigned long decorations = 0;
};
constexpr unsigned long cHintsDecorations = 1ul << 1;
constexpr unsigned long cDecorTitle = 1ul << 3;
constexpr unsigned long cDecorMaximize = 1ul << 6;

MotifHints motifHints(WId id)
{
    MotifHints hints;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return hints;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    if (XGetWindowProperty(display, static_cast<::Window>(id), name, 0, 5, False, AnyPropertyType, &type, &format,
                           &items, &after, &data) == Success &&
        data) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        if (format == 32 && items >= 3)
            hints = {values[0], values[1], values[2]};
        XFree(data);
    }
    XCloseDisplay(display);
    return hints;
}

using Platform::MacPlatform;
using Platform::Mac::Os::Application;
using Platform::Mac::Os::Window;

TEST_F(MacPlatformWindow, WindowLookFollowsFullScreenAndStreaming)
{
    VtrlUI::UIModel model;
    VtrlUI::StreamModel stream;
    model.setStreamModel(&stream);
    MacPlatform platform;
    platform.setUIModel(&model);
    QSignalSpy entered(&model, &VtrlUI::UIModel::didEnterFullScreen);

    QWindow window;
    window.setTitle("Vantrelium");
    window.resize(320, 200);
    window.create();
    EXPECT_EQ(motifHints(window.winId()).decorations & (cDecorTitle | cDecorMaximize), cDecorTitle | cDecorMaximize);
    platform.setPlatformWinId(reinterpret_cast<void*>(window.winId()));
    // What the window manager is told: no title bar of its own, no maximise button.
    TestEnv::settle(50);
    const MotifHints hints = motifHints(window.winId());
    EXPECT_TRUE(hints.flags & cHintsDecorations);
    EXPECT_EQ(hints.decorations & (cDecorTitle | cDecorMaximize), 0u);
    EXPECT_EQ(Window::collectionBehavior(&window), MacPlatform::cNormalCollection);

    // Becoming active while streaming in a window.
    stream.setStreamStarted(true);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return window.isActive(); }, 5000));
    EXPECT_EQ(Application::presentationOptions(), MacPlatform::cStreamingWindowOptions);

    window.showFullScreen();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return Window::styleMask(&window) & Window::FullScreen; }, 5000));
    EXPECT_EQ(Application::presentationOptions(), MacPlatform::cStreamingFullScreenOptions);
    EXPECT_EQ(Window::collectionBehavior(&window), MacPlatform::cFullScreenCollection);
    EXPECT_EQ(motifHints(window.winId()).decorations & cDecorMaximize, 0u);
    EXPECT_FALSE(Application::menuBarVisible());
    EXPECT_EQ(entered.size(), 1);

    // Leaving full screen on the streaming page keeps the streaming look.
    stream.setStreamPageOn(true);
    window.showNormal();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !(window.windowStates() & Qt::WindowFullScreen); }, 5000));
    EXPECT_EQ(Application::presentationOptions(), MacPlatform::cStreamingFullScreenOptions);
    EXPECT_EQ(Window::collectionBehavior(&window), MacPlatform::cFullScreenCollection);

    stream.setStreamPageOn(false);
    window.showFullScreen();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return window.windowStates() & Qt::WindowFullScreen; }, 5000));
    window.showNormal();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return Application::presentationOptions() == 0; }, 5000));
    EXPECT_EQ(Window::collectionBehavior(&window), MacPlatform::cNormalCollection);
    EXPECT_EQ(motifHints(window.winId()).decorations & (cDecorTitle | cDecorMaximize), 0u);
}

// A second start of the same user and home is refused and brings the first window forward.
TEST_F(MacPlatformWindow, SecondStartAsksTheFirstToComeForward)
{
    int argc = 0;
    MacPlatform platform;
    ASSERT_TRUE(platform.singleRun(argc, nullptr));
    QWindow window;
    window.resize(200, 100);
    window.create();
    platform.setPlatformWinId(reinterpret_cast<void*>(window.winId()));
    int requests = 0;
    QObject::connect(&platform, &Platform::IPlatform::newConnection, [&] { ++requests; });

    // The other start: this test program again, in the same home.
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VTRL_TEST_HOME", TestEnv::home());
    env.insert("VTRL_CLAIM_CHILD", "1");
    second.setProcessEnvironment(env);
    second.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=SingleInstanceChild.*"});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 3);
    EXPECT_TRUE(TestEnv::waitUntil([&] { return requests == 1; }, 5000));
    EXPECT_TRUE(window.isVisible());

    // Once released, the next start holds the instance again.
    platform.deinit();
    EXPECT_TRUE(Platform::Mac::Os::SingleInstance::claim());
    Platform::Mac::Os::SingleInstance::release();
}

// A restart hands the instance to the new process while this one is still alive.
TEST_F(MacPlatformWindow, RestartLetsTheNewInstanceIn)
{
    int argc = 0;
    MacPlatform platform;
    ASSERT_TRUE(platform.singleRun(argc, nullptr));
    const QString result = TestEnv::home() + QStringLiteral("/restart-claim");
    QFile::remove(result);
    // The new instance is this test program again, told which test to run by its environment.
    qputenv("VTRL_TEST_HOME", TestEnv::home().toLocal8Bit());
    qputenv("VTRL_CLAIM_CHILD", "1");
    qputenv("VTRL_CLAIM_RESULT", result.toLocal8Bit());
    qputenv("GTEST_FILTER", "SingleInstanceChild.*");
    qputenv("GTEST_ALSO_RUN_DISABLED_TESTS", "1");
    platform.restartApp();
    for (const char* name :
         {"VTRL_TEST_HOME", "VTRL_CLAIM_CHILD", "VTRL_CLAIM_RESULT", "GTEST_FILTER", "GTEST_ALSO_RUN_DISABLED_TESTS"})
        qunsetenv(name);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return QFileInfo::exists(result); }, 20000));
    QFile file(result);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("claimed"));
}

// Another start of this user: this test program again, in the same home, without a runtime
// folder; its exit code is 0 when it got the instance, 3 when it was refused.
int secondStart()
{
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VTRL_TEST_HOME", TestEnv::home());
    env.insert("VTRL_CLAIM_CHILD", "1");
    env.remove("XDG_RUNTIME_DIR");
    // Without a runtime folder the sound library would make one under /tmp that outlives the test.
    env.insert("PULSE_RUNTIME_PATH", TestEnv::home() + "/pulse-runtime");
    second.setProcessEnvironment(env);
    second.start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=SingleInstanceChild.*"});
    return second.waitForFinished(20000) ? second.exitCode() : -1;
}

// Without a runtime folder the guard lives in a folder only this user can enter, never in
// the shared temporary folder, and a second start finds it there.
TEST(SingleInstance, WithoutARuntimeFolderTheGuardStaysInAPrivateFolder)
{
    using Platform::Mac::Os::SingleInstance;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder = TestEnv::home() + QStringLiteral("/cache/vantrelium-run");
    const QString elsewhere = TestEnv::home() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    struct Case
    {
        const char* what;
        const char* prepare;
        bool guarded;
    };
    for (const Case& c : {Case{"missing", "true", true}, Case{"open to others", "mkdir -m 777 '%1'", true},
                          Case{"a link elsewhere", "ln -s '%2' '%1'", false}}) {
        SCOPED_TRACE(c.what);
        TestEnv::run(QStringLiteral("rm -rf '%1'").arg(folder));
        ASSERT_EQ(TestEnv::run(QString::fromLatin1(c.prepare).arg(folder, elsewhere)), 0);
        ASSERT_TRUE(SingleInstance::claim());
        if (c.guarded) {
            const QFileInfo info(folder);
            EXPECT_TRUE(info.isDir() && !info.isSymLink());
            EXPECT_EQ(info.ownerId(), ::getuid());
            EXPECT_EQ(info.permissions() & 0x0077, 0);
            EXPECT_EQ(QDir(folder).entryList({"vantrelium-*.sock"}, QDir::System).size(), 1);
        }
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
        EXPECT_EQ(secondStart(), c.guarded ? 3 : 0);
        SingleInstance::release();
    }
    EXPECT_TRUE(QDir::temp().entryList({"vantrelium-*.sock"}, QDir::System).isEmpty());
    qputenv("XDG_RUNTIME_DIR", runtime);
}

QStringList threadNames()
{
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

// The platform's threads say whose they are: the log writers, the sound-server and network
// watchers and, once a keyring was asked, the keyring thread.
TEST(PlatformThreads, CarryTheirNames)
{
    // A platform another test ended has taken the process's log writers with it.
    if (!Platform::Log::fileLogger())
        Platform::Log::createFileLogger((TestEnv::home() + QStringLiteral("/threads.log")).toStdString());
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vtrl-bus");
    Platform::Mac::Os::Keychain::unprotect(Platform::Mac::Os::Keychain::protect("named"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    const QStringList names = threadNames();
    for (const char* name : {"vtrl-log", "vtrl-audiodev", "vtrl-netlink", "vtrl-keyring"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name << " in " << names.join(' ').toStdString();
}

} // namespace

// Disabled, so it runs only as the second start of the tests above.
TEST(SingleInstanceChild, DISABLED_Claim)
{
    ASSERT_TRUE(qEnvironmentVariableIsSet("VTRL_CLAIM_CHILD")) << "only runs as the second start of the tests above";
    const bool claimed = Platform::Mac::Os::SingleInstance::claim();
    if (qEnvironmentVariableIsSet("VTRL_CLAIM_RESULT")) {
        QFile file(qEnvironmentVariable("VTRL_CLAIM_RESULT") + QStringLiteral(".new"));
        if (file.open(QIODevice::WriteOnly))
            file.write(claimed ? "claimed" : "refused");
        file.close();
        file.rename(qEnvironmentVariable("VTRL_CLAIM_RESULT"));
    }
    _exit(claimed ? 0 : 3);
}
