/*
 * Checks keyboard layout and machine queries against the real system. The fixture points DISPLAY
 * at its own Xvfb and runs this same program as a child to show one active window; the test then
 * switches layouts with setxkbmap and reads them back. DISPLAY is shared by the whole process, so
 * each test that changes it puts it back.
 */
#include "platform/Info.h"
#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "common/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Real XKB on an X server of the test's own, so no other test program sees the layouts
// switch and nothing else switches them under this one.
class KeyboardLayouts : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(_display.name().isEmpty()) << "Xvfb did not start";
        _runDisplay = qgetenv("DISPLAY");
        qputenv("DISPLAY", _display.name().toLocal8Bit());
        QProcess child;
        // Copied after DISPLAY is switched, so the child opens its window on the private server.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without this variable the child would skip its test and still exit with 0, leaving the
        // first keymap in place.
        env.insert(QStringLiteral("VTRL_ACTIVE_WINDOW_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("VTRL_TEST_HOME"), TestEnv::home());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KeyboardActiveWindow.*")});
        ASSERT_TRUE(child.waitForFinished(30000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    }
    void TearDown() override { qputenv("DISPLAY", _runDisplay); }

    void setLayout(const QString& arguments)
    {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(TestEnv::run(QStringLiteral("setxkbmap -display %1 %2").arg(_display.name(), arguments)), 0)
            << arguments.toStdString();
    }

    // Built before SetUp() and destroyed after TearDown(), so the server outlives every use of its
    // name.
    TestEnv::ExtraDisplay _display{640, 480};
    QByteArray _runDisplay;
};

// A fresh Xvfb keeps its first keymap until a window of a client has been active on it; the
// test's own program, started on the display, makes one so.
TEST(KeyboardActiveWindow, Show)
{
    if (!qEnvironmentVariableIsSet("VTRL_ACTIVE_WINDOW_CHILD"))
        GTEST_SKIP() << "only runs on the private display of KeyboardLayouts";
    QWindow window;
    window.resize(100, 100);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return window.isActive(); }, 5000));
}

TEST_F(KeyboardLayouts, ListsLayoutsAndNamesTheCurrentOne)
{
    setLayout(QStringLiteral("-layout us,de"));
    EXPECT_EQ(Core::Sys::Info::keyboardLayouts(), QStringList({"English (US)", "German"}));
    Core::Sys::Info::updateKeyboardLayouts();
    EXPECT_EQ(Core::Sys::Info::keyboardLayoutList(), QStringList({"English (US)", "German"}));

    struct Row
    {
        const char* arguments;
        int lcid;
    };
    // The first layout listed counts as current: "us,de" gives 1033, "de,us" gives 1031. A variant
    // can change the result: "ch" gives 2055, with "fr" 4108.
    for (const Row& row : {Row{"-layout us,de", 1033}, Row{"-layout de,us", 1031}, Row{"-layout ch -variant fr", 4108},
                           Row{"-layout ch", 2055}, Row{"-layout ch -variant legacy", 2055}, Row{"-layout fr", 1036},
                           Row{"-layout br", 2070}, Row{"-layout ru", 1049}}) {
        setLayout(QString::fromLatin1(row.arguments));
        EXPECT_EQ(Core::Sys::Info::currentKeyboardLayout(), row.lcid) << row.arguments;
    }
}

TEST(KeyboardWithoutDisplay, GivesUpAfterFiveAttempts)
{
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":97");
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(Core::Sys::Info::keyboardLayouts().isEmpty());
    // An immediate failure would return the same empty list; only the elapsed time shows the
    // retries.
    EXPECT_GE(timer.elapsed(), 200);
    EXPECT_EQ(Core::Sys::Info::currentKeyboardLayout(), 1033);
    qputenv("DISPLAY", display);
}

TEST(MachineInfo, DescribesThisMachine)
{
    const QStringList cpus = Core::Sys::Info::cpuNames();
    // ASSERT, because front() must not be called on an empty list.
    ASSERT_EQ(cpus.size(), 1);
    EXPECT_FALSE(cpus.front().isEmpty());
    // The bound is 268435456, so RAM() has to count in bytes.
    EXPECT_GT(Core::Sys::Info::RAM(), 256ull * 1024 * 1024);
}

} // namespace
