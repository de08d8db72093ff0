#include "platform/Info.h"
#include "common/TestMain.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Real XKB on the run's X server; the layouts are switched with setxkbmap.
class KeyboardLayouts : public testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    }
    void TearDown() override { TestEnv::run(QStringLiteral("setxkbmap -layout us")); }

    static void setLayout(const QString& arguments)
    {
        ASSERT_EQ(TestEnv::run(QStringLiteral("setxkbmap ") + arguments), 0) << arguments.toStdString();
    }

    // Some X servers take the request and keep their keymap; nothing can be measured there.
    static bool serverTakesLayouts()
    {
        setLayout(QStringLiteral("-layout de"));
        return TestEnv::run(QStringLiteral("setxkbmap -query | grep -q '^layout: *de$'")) == 0;
    }
};

// One test, so no other test of this program switches layouts under it.
TEST_F(KeyboardLayouts, ListsLayoutsAndNamesTheCurrentOne)
{
    if (!serverTakesLayouts())
        GTEST_SKIP() << "this X server ignores keymap changes (setxkbmap has no effect)";
    setLayout(QStringLiteral("-layout us,de"));
    EXPECT_EQ(Core::Sys::Info::keyboardLayouts(), QStringList({"English (US)", "German"}));
    Core::Sys::Info::updateKeyboardLayouts();
    EXPECT_EQ(Core::Sys::Info::keyboardLayoutList(), QStringList({"English (US)", "German"}));

    struct Row
    {
        const char* arguments;
        int lcid;
    };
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
    EXPECT_GE(timer.elapsed(), 200);
    EXPECT_EQ(Core::Sys::Info::currentKeyboardLayout(), 1033);
    qputenv("DISPLAY", display);
}

TEST(MachineInfo, DescribesThisMachine)
{
    const QStringList cpus = Core::Sys::Info::cpuNames();
    ASSERT_EQ(cpus.size(), 1);
    EXPECT_FALSE(cpus.front().isEmpty());
    EXPECT_GT(Core::Sys::Info::RAM(), 256ull * 1024 * 1024);
}

} // namespace
