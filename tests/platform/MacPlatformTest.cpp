#include "platform/mac/MacPlatform.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class MacPlatformWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "needs an X display (scripts/test starts Xvfb)";
    }
};

TEST_F(MacPlatformWindow, RawInputHidesTheCursorOnlyOverAVisibleWindow)
{
    Platform::MacPlatform platform;
    EXPECT_FALSE(platform.toggleRawInput()); // no window yet
    EXPECT_FALSE(platform.isRawInput());

    QWindow window;
    window.resize(320, 200);
    window.create();
    platform.setPlatformWinId(reinterpret_cast<void*>(window.winId()));
    EXPECT_FALSE(platform.toggleRawInput()); // hidden, as in the tray
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    window.show();
    ASSERT_TRUE(platform.toggleRawInput());
    EXPECT_TRUE(platform.isRawInput());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);

    ASSERT_TRUE(platform.toggleRawInput());
    EXPECT_FALSE(platform.isRawInput());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MacPlatformApp, MicrophoneIsAllowedAtOnceAndPreferencesAreHarmless)
{
    Platform::MacPlatform platform;
    EXPECT_TRUE(platform.audioAllowed());
    platform.openPreferences();
    platform.openPreferences();
}

} // namespace
