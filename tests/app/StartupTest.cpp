/*
 * Runs the client as a separate process and judges it from outside, by its output, its exit code,
 * its windows and the settings store it leaves on disk. A typical test seeds the store, starts the
 * client, waits for the output "Translator was", closes the main window and then reads what was
 * printed and stored. The store has one path for the whole file, so a test that depends on a key
 * sets or clears it first. Seeding has to be over before the client starts, and results are read
 * after it has exited.
 */
#include "ClientProcess.h"
#include "UserDesk.h"
#include "common/ConsentAsked.h"
#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "common/Wait.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>

namespace {

class Startup : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running. Failing instead of skipping
        // means that a run without a display cannot pass as a success; an unset and an empty
        // DISPLAY count the same.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_FAIL() << "needs an X display (scripts/test starts Xvfb)";
    }
};

// The positions of the texts in the output, in the order given; -1 where one is missing
// or out of order.
bool inOrder(const QString& output, const QStringList& texts)
{
    // Each search starts where the last match ended, so other output may lie between the texts,
    // and a text listed twice must be there twice: "a b a" satisfies {a, a} but not {b, b}. Taking
    // the earliest match each time is enough, as it leaves the most output for the texts that
    // follow.
    int from = 0;
    for (const QString& text : texts) {
        const int at = output.indexOf(text, from);
        if (at < 0) {
            // Records which text broke the order; the caller's EXPECT_TRUE alone would only say
            // that something did.
            ADD_FAILURE() << "missing or out of order: " << text.toStdString();
            return false;
        }
        from = at + text.size();
    }
    return true;
}

// Up, then closed by the window manager's close button: no tray, so the client quits.
void closeAndExpectCleanExit(ClientProcess& client)
{
    // A fatal assertion here leaves only this helper: the calling test is marked as failed but
    // goes on with its next statement.
    ASSERT_TRUE(client.closeMainWindow());
    ASSERT_TRUE(client.waitForExit());
    EXPECT_EQ(client.exitCode(), 0) << client.output().toStdString();
}

TEST_F(Startup, OpensTheWindowAndQuitsThroughTheFixedTeardown)
{
    ClientProcess client({QStringLiteral("-h264"), QStringLiteral("-u"), QStringLiteral("/tmp/feed")});
    // The close must not come before the start-up is through, or the lines checked below might not
    // have been printed yet.
    ASSERT_TRUE(client.waitForOutput(QStringLiteral("Translator was"))) << client.output().toStdString();
    closeAndExpectCleanExit(client);

    const QString out = client.output();
    EXPECT_TRUE(out.contains(QLatin1String("Having -h264: Force h264 codec")));
    EXPECT_TRUE(out.contains(QLatin1String("Having custom update path -u: /tmp/feed")));
    // One chain from the OpenGL check to the end of the shutdown: a teardown step that moves ahead
    // of another fails here even if all the lines are still printed.
    EXPECT_TRUE(inOrder(out, {QStringLiteral("[MacOS OpenGL Checker]: OpenGL "),
                              QStringLiteral("\"Vantrelium\" \"1.10.24 (Beta)\" 4981582f (c) \"Vantrelium Games\""),
                              QStringLiteral("Loading system translation..."), QStringLiteral("Screen geometry:"),
                              QStringLiteral("Close app caught"), QStringLiteral("\t\t\tQuitting..."),
                              QStringLiteral("Threads finished!"), QStringLiteral("\t\t\tShutting down..."),
                              QStringLiteral("\t\t\tShutdown complete")}));
    // The threads have to be finished by the time the quit looks at them, so the line about
    // waiting for them must not appear.
    EXPECT_FALSE(out.contains(QLatin1String("Waiting for threads to finish")));
    EXPECT_TRUE(QFileInfo::exists(TestEnv::home() + QStringLiteral("/data/Vantrelium Games/vtrl_client.log")));
}

TEST_F(Startup, ASecondStartIsRefusedAndBringsTheFirstForward)
{
    ClientProcess first;
    // The first client has to be fully up before the second starts, or it would be open which of
    // the two gets refused.
    ASSERT_TRUE(first.waitForOutput(QStringLiteral("Translator was"))) << first.output().toStdString();

    ClientProcess second;
    // Nothing closes the second client; it has to end by itself.
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.output().contains(QLatin1String("Already running, aborting...")));
    // The refusal has to come before the start banner, so a refused client does not get as far as
    // announcing a start.
    EXPECT_FALSE(second.output().contains(QLatin1String("Starting  \"Vantrelium\"")));
    // This line comes from the other process and may be printed after the second one has exited,
    // hence a wait and not a look at the output so far.
    EXPECT_TRUE(first.waitForOutput(QStringLiteral("Another start asked this one to come forward")));

    closeAndExpectCleanExit(first);
    // Gone with the first instance: the next start is admitted.
    ClientProcess third;
    ASSERT_TRUE(third.waitForOutput(QStringLiteral("Translator was"))) << third.output().toStdString();
    closeAndExpectCleanExit(third);
}

TEST_F(Startup, NoOpenGLEndsTheProcessBeforeAnyWindow)
{
    // With this variable at "none", Qt's xcb platform plugin loads neither GLX nor EGL, so the
    // client meets a display that works but has no OpenGL.
    ClientProcess client({}, {{QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none")}});
    ASSERT_TRUE(client.waitForExit());
    EXPECT_EQ(client.exitCode(), 1);
    EXPECT_TRUE(client.output().contains(QLatin1String("Failed to probe OpenGL, aborting...")));
    // The version banner follows the OpenGL check in a normal start, so its absence shows that the
    // process stopped at the check.
    EXPECT_FALSE(client.output().contains(QLatin1String("\"Vantrelium\" \"1.10.24 (Beta)\"")));
}

// What the controller is told of the screen, on screens of several sizes.
TEST_F(Startup, PublishesTheScreenMetricsInOrder)
{
    struct Case
    {
        int width, height;
        QString scaleFactor; // empty: left to the client
        QString pixelSize, ratio;
    };
    // The size is expected in physical pixels whatever the scale: 2880 x 1800 at ratio 2 is
    // reported as it is, not as 1440 x 900. The rows for 1280 and 1300 share the height 800 and
    // set no scale, so they pin the switch from 0.85 to 1 between those two widths.
    const Case cases[] = {
        {2880, 1800, QStringLiteral("2"), QStringLiteral("QSize(2880, 1800)"), QStringLiteral("2")},
        // Small screens get the whole interface at 85 %.
        {1280, 800, QString(), QStringLiteral("QSize(1280, 800)"), QStringLiteral("0.85")},
        {1300, 800, QString(), QStringLiteral("QSize(1300, 800)"), QStringLiteral("1")},
        // A scale the user set is kept, small screen or not.
        {1280, 800, QStringLiteral("1.25"), QStringLiteral("QSize(1280, 800)"), QStringLiteral("1.25")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Declared before the client so that it is destroyed after it; the client must not lose
        // its X server while it runs.
        TestEnv::ExtraDisplay display(c.width, c.height);
        ASSERT_FALSE(display.name().isEmpty());
        QMap<QString, QString> env{{QStringLiteral("DISPLAY"), display.name()}};
        // An empty factor leaves the variable out of the map altogether, so that the client picks
        // the scale by itself.
        if (!c.scaleFactor.isEmpty())
            env.insert(QStringLiteral("QT_SCALE_FACTOR"), c.scaleFactor);
        ClientProcess client({}, env);
        ASSERT_TRUE(client.waitForOutput(QStringLiteral("Translator was"))) << client.output().toStdString();
        closeAndExpectCleanExit(client);
        const QString out = client.output();
        EXPECT_TRUE(out.contains(QStringLiteral("human resolution: ") + c.pixelSize)) << out.toStdString();
        // The space at the end closes the number: without it, an expected ratio of 1 would also be
        // found in "1.25".
        EXPECT_TRUE(out.contains(QStringLiteral("pixel ratio: ") + c.ratio + QLatin1Char(' '))) << out.toStdString();
        EXPECT_TRUE(inOrder(out, {QStringLiteral("Screen size: ") + c.pixelSize + QStringLiteral(" ratio ") + c.ratio,
                                  QStringLiteral("Saving Refresh Rate: "), QStringLiteral("macOS menu bar height: 0"),
                                  QStringLiteral("Screen geometry: QRect(0,0 ")}));
    }
}

// What the user had before a start is what the store holds after the quit; an empty store
// gets the default picture.
// The system's terminate (a logout, a shut-down) and Ctrl+C in a terminal quit the way the
// window's close does: through the orderly quit, the store written, exit code 0.
TEST_F(Startup, ATerminateOrAnInterruptQuitsInOrder)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        // Removes the whole group, so that the Brightness/Preset found at the end can only have
        // been written by this run's quit. The temporary QSettings saves the removal when it is
        // destroyed, before the client starts.
        QSettings(TestEnv::userStorePath(), QSettings::IniFormat).remove(QStringLiteral("Brightness"));
        ClientProcess client;
        ASSERT_TRUE(client.waitForOutput(QStringLiteral("Translator was"))) << client.output().toStdString();
        ASSERT_EQ(::kill(pid_t(client.pid()), signal), 0);
        ASSERT_TRUE(client.waitForExit()) << client.output().toStdString();
        EXPECT_EQ(client.exitCode(), 0) << client.output().toStdString();
        // The signal's name comes from strsignal, as in the trace above; for SIGTERM in an English
        // locale the line looked for is "Quitting on Terminated".
        EXPECT_TRUE(
            inOrder(client.output(), {QStringLiteral("Quitting on ") + QString::fromLocal8Bit(strsignal(signal)),
                                      QStringLiteral("\t\t\tQuitting..."), QStringLiteral("\t\t\tShutdown complete")}));
        EXPECT_TRUE(
            QSettings(TestEnv::userStorePath(), QSettings::IniFormat).contains(QStringLiteral("Brightness/Preset")));
    }
}

// Qt's plugins come from beside the executable, never from whatever folder the client was
// started in, where anyone may have left a library that would run as the client.
TEST_F(Startup, PluginsComeOnlyFromBesideTheExecutable)
{
    // The plugin is put in the same place in both cases; what changes is whether the client's
    // executable lies in that folder too, and with it whether the plugin may load.
    struct Case
    {
        const char* name;
        bool besideTheExecutable;
        bool loaded;
    };
    for (const Case c :
         {Case{"in the folder it was started from", false, false}, Case{"beside the executable", true, true}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString plugins = folder.filePath(QStringLiteral("PlugIns/imageformats"));
        ASSERT_TRUE(QDir().mkpath(plugins));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VTRL_MARKER_PLUGIN), plugins + QStringLiteral("/libmarker.so")));
        QString program = QStringLiteral(VTRL_CLIENT_PATH);
        if (c.besideTheExecutable) {
            // With the copy in the folder, PlugIns becomes a neighbour of the executable;
            // otherwise the client runs from its build path and the folder is merely its working
            // directory.
            program = folder.filePath(QStringLiteral("vantrelium"));
            ASSERT_TRUE(QFile::copy(QStringLiteral(VTRL_CLIENT_PATH), program));
        }
        // The marker plugin gets this path through the environment, and a file there afterwards is
        // the proof that it was loaded.
        const QString marker = folder.filePath(QStringLiteral("loaded"));
        const QString before = QDir::currentPath();
        // A child process inherits the working directory it is started in, so the change goes
        // around the client's construction and is undone at once, before it can affect anything
        // else in this process.
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        ClientProcess client(program, {}, {{QStringLiteral("VTRL_PLUGIN_MARKER"), marker}});
        QDir::setCurrent(before);
        // Past the splash: the window's pictures are loaded.
        ASSERT_NE(client.waitForWindow(1200), 0u) << client.output().toStdString();
        closeAndExpectCleanExit(client);
        // Finding no marker means something only because the wait above went past the loading of
        // pictures, the point where image format plugins are looked for.
        EXPECT_EQ(QFileInfo::exists(marker), c.loaded);
    }
}

TEST_F(Startup, StoredPictureAndWindowSurviveAStartAndAQuit)
{
    using Values = QMap<QString, QVariant>;
    // Where a key is also in the defaults below, its value differs from the one there, so a client
    // that ignored the store and wrote its defaults would fail the seeded case.
    const Values seeded{
        {QStringLiteral("Brightness/Preset"), 2},       {QStringLiteral("Brightness/Brightness"), 0.11},
        {QStringLiteral("Brightness/Contrast"), 1.4},   {QStringLiteral("Brightness/Saturation"), 0.9},
        {QStringLiteral("Window/windowX"), 123},        {QStringLiteral("Window/windowY"), 77},
        {QStringLiteral("Window/maximizeX"), 5},        {QStringLiteral("Window/maximizeY"), 6},
        {QStringLiteral("Window/maximizeState"), true},
    };
    const Values defaults{
        {QStringLiteral("Brightness/Preset"), 0},      {QStringLiteral("Brightness/Brightness"), 0.03},
        {QStringLiteral("Brightness/Contrast"), 1.26}, {QStringLiteral("Brightness/Saturation"), 1.06},
        {QStringLiteral("Window/windowX"), -1},        {QStringLiteral("Window/maximizeState"), false},
    };
    struct Case
    {
        const char* what;
        Values before, after;
    };
    for (const Case& c : {Case{"seeded", seeded, seeded}, Case{"empty", {}, defaults}}) {
        SCOPED_TRACE(c.what);
        {
            // The block ends the life of this QSettings, whose destructor writes the values to
            // disk before the client reads them.
            QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
            store.clear();
            for (auto it = c.before.begin(); it != c.before.end(); ++it)
                store.setValue(it.key(), it.value());
        }
        ClientProcess client;
        ASSERT_TRUE(client.waitForOutput(QStringLiteral("Translator was"))) << client.output().toStdString();
        closeAndExpectCleanExit(client);

        QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
        for (auto it = c.after.begin(); it != c.after.end(); ++it) {
            ASSERT_TRUE(store.contains(it.key())) << it.key().toStdString();
            // An INI file gives values back as text, and the text "true" converts to the double 0
            // while the bool true converts to 1, so booleans need a comparison of their own. The
            // integers go through the double branch without loss.
            if (it.value().userType() == QMetaType::Bool) {
                EXPECT_EQ(store.value(it.key()).toBool(), it.value().toBool()) << it.key().toStdString();
            } else {
                // The tolerance allows for a value that was held as a float on the way: 1.4 is
                // then off by less than 1e-7.
                EXPECT_NEAR(store.value(it.key()).toDouble(), it.value().toDouble(), 1e-6) << it.key().toStdString();
            }
        }
    }
}

// Crash reporting starts with every start once the user answered the question, with that
// answer on sharing crashes (a start without it leaves its note among the pending records),
// and not at all before.
TEST_F(Startup, CrashReportingStartsWithTheUsersAnswer)
{
    const QString db = TestEnv::home() + QStringLiteral("/data/Vantrelium Games/Vantrelium/db");
    struct Case
    {
        const char* what;
        bool asked;
        unsigned advanced;
        int notes;
    };
    // The two values of "advanced" differ in a single bit, 0x10, which is clear in the case that
    // does not share. "never asked" has the same value as "shared", so only the missing answer can
    // be what keeps reporting from starting there.
    for (const Case& c : {Case{"never asked", false, 0x3000007F, 0}, Case{"not shared", true, 0x3000006F, 1},
                          Case{"shared", true, 0x3000007F, 0}}) {
        SCOPED_TRACE(c.what);
        // Records outlive the process that wrote them, so the folder is emptied for the count
        // below to cover this start alone.
        QDir(db).removeRecursively();
        {
            QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
            store.clear();
            store.setValue(QStringLiteral("advanced"), c.advanced);
            if (c.asked)
                TestEnv::markConsentAsked(store);
        }
        ClientProcess client;
        ASSERT_TRUE(client.waitForOutput(QStringLiteral("Translator was"))) << client.output().toStdString();
        closeAndExpectCleanExit(client);
        if (c.asked)
            EXPECT_TRUE(inOrder(client.output(), {QStringLiteral("\"Vantrelium\" \"1.10.24 (Beta)\""),
                                                  QStringLiteral("Starting sentry: DB path ") + db}));
        else
            EXPECT_FALSE(client.output().contains(QStringLiteral("Starting sentry"))) << "started before the answer";
        // A folder that does not exist lists no entries, so the count is also 0 when reporting
        // never started and the folder was not made.
        EXPECT_EQ(QDir(db).entryList({QStringLiteral("*.msg")}, QDir::Files).size(), c.notes);
    }
}

// The saved language or the system's decides the first translation; the service only
// ever hears a language the interface can show. English is the texts' own language: a plain
// C or English system is no failure.
TEST_F(Startup, LoadsTheSavedOrSystemTranslationAndFallsBackToEnglish)
{
    // An empty saved language means that the key is absent. The last three fields are what the
    // output must show: the line on loading, then the language told to the service, and whether
    // the warning appears.
    struct Case
    {
        QString saved, systemLocale, loaded, told;
        bool warned;
    };
    const QString warning = QStringLiteral("Failed to load translations for locale:");
    // "pt" finds the translation pt_BR, yet the service hears it with a hyphen, as pt-BR; a system
    // set to de_AT falls back to plain de. The unknown "xx" warns and ends at English, while the C
    // locale reaches English without a warning.
    const Case cases[] = {
        {QStringLiteral("de"), QStringLiteral("en_US.UTF-8"), QStringLiteral("Success. Loaded: \"de\""),
         QStringLiteral("Interface language: \"de\""), false},
        {QStringLiteral("pt"), QStringLiteral("en_US.UTF-8"), QStringLiteral("Success. Loaded: \"pt_BR\""),
         QStringLiteral("Interface language: \"pt-BR\""), false},
        {QString(), QStringLiteral("de_AT.UTF-8"), QStringLiteral("Success. Loaded: \"de\""),
         QStringLiteral("Interface language: \"de\""), false},
        {QStringLiteral("xx"), QStringLiteral("en_US.UTF-8"), warning, QStringLiteral("Interface language: \"en\""),
         true},
        {QString(), QStringLiteral("C"), QStringLiteral("Loading system translation..."),
         QStringLiteral("Interface language: \"en\""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.toStdString() + "/" + c.systemLocale.toStdString());
        {
            QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
            // The key has to be removed, not just left alone: a language saved by the case before
            // would win over the system's.
            if (c.saved.isEmpty())
                store.remove(QStringLiteral("General/Language"));
            else
                store.setValue(QStringLiteral("General/Language"), c.saved);
        }
        // LC_ALL takes precedence over LANG and the single LC_ variables, so the locale of the
        // machine running the tests does not decide the case.
        ClientProcess client({},
                             {{QStringLiteral("LC_ALL"), c.systemLocale}, {QStringLiteral("LANG"), c.systemLocale}});
        ASSERT_TRUE(client.waitForOutput(QStringLiteral("Translator was"))) << client.output().toStdString();
        closeAndExpectCleanExit(client);
        EXPECT_TRUE(inOrder(client.output(), {c.loaded, c.told})) << client.output().toStdString();
        EXPECT_EQ(client.output().contains(warning), c.warned) << client.output().toStdString();
    }
}

// The window opens where and as large as the user left it, within what the screen holds; a
// close keeps the size it has then for the next start.
TEST_F(Startup, TheWindowOpensAtTheSizeAndPlaceItWasLeftAt)
{
    {
        QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
        store.setValue(QStringLiteral("Window/windowX"), 40);
        store.setValue(QStringLiteral("Window/windowY"), 30);
        store.setValue(QStringLiteral("Window/windowWidth"), 1300);
        store.setValue(QStringLiteral("Window/windowHeight"), 700);
    }
    ClientProcess client;
    const unsigned long window = client.waitForWindow(1200);
    ASSERT_NE(window, 0u) << client.output().toStdString();
    UserDesk desk(qEnvironmentVariable("DISPLAY"));
    ASSERT_TRUE(desk.open());
    // The rectangle reaches to 1340 across and 730 down, so the display has to be at least that
    // large for the window to keep its place and size.
    const QRect expected(40, 30, 1300, 700);
    // The window manager may place and size the window after it first appears, so its geometry is
    // polled for up to five seconds.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return desk.onScreen(window) == expected; }, 5000))
        << desk.onScreen(window).x() << "," << desk.onScreen(window).y() << " " << desk.onScreen(window).width() << "x"
        << desk.onScreen(window).height();
    closeAndExpectCleanExit(client);
    QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("Window/windowWidth")).toInt(), 1300);
    EXPECT_EQ(store.value(QStringLiteral("Window/windowHeight")).toInt(), 700);
    // Drops the whole group, so that a later start does not inherit this test's place and size.
    store.remove(QStringLiteral("Window"));
}

} // namespace
