#include "ClientProcess.h"
#include "UserDesk.h"
#include "common/ConsentAsked.h"
#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "common/Wait.h"

#include <QPoint>
#include <QRect>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

// The first-run dialog's panel: nothing else shows this colour undimmed while it is up.
constexpr QRgb cPanel = 0x151923;
constexpr int cPanelWidth = 420;

// The bounds, on the screen, of the window's pixels of that colour; empty when it has none.
QRect findColour(UserDesk& desk, unsigned long window, QRgb rgb)
{
    const QRect visible = desk.onScreen(window);
    const QImage image = visible.isEmpty() ? QImage() : desk.grab(visible);
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != rgb)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(visible.topLeft());
}

// The real client of a new user on a display of its own.
class FirstStart : public testing::Test
{
protected:
    void SetUp() override
    {
        display = std::make_unique<TestEnv::ExtraDisplay>(1920, 1080);
        ASSERT_FALSE(display->name().isEmpty()) << "no X server for the client";
        QSettings(TestEnv::userStorePath(), QSettings::IniFormat).clear();
    }

    // The next test starts on a store of its own choosing, not on this one's answers.
    void TearDown() override { QSettings(TestEnv::userStorePath(), QSettings::IniFormat).clear(); }

    std::unique_ptr<ClientProcess> start()
    {
        return std::make_unique<ClientProcess>(QStringList{}, QMap<QString, QString>{{"DISPLAY", display->name()}});
    }

    void quit(ClientProcess& client)
    {
        ASSERT_TRUE(client.closeMainWindow());
        ASSERT_TRUE(client.waitForExit());
        EXPECT_EQ(client.exitCode(), 0) << client.output().toStdString();
    }

    // The panel of the first-run dialog once it is on the screen; empty when it never came.
    QRect panelOnScreen(ClientProcess& client, UserDesk& desk, int timeoutMs)
    {
        const unsigned long window = client.waitForWindow(1200);
        QRect panel;
        TestEnv::waitUntil(
            [&] {
                panel = findColour(desk, window, cPanel);
                return std::abs(panel.width() - cPanelWidth) <= 4;
            },
            timeoutMs);
        return std::abs(panel.width() - cPanelWidth) <= 4 ? panel : QRect();
    }

    std::unique_ptr<TestEnv::ExtraDisplay> display;
};

const QString cQueued = QStringLiteral("showDialog:  \"InitialSettingsDialog\"");

TEST_F(FirstStart, ANewUserIsAskedOnTheFirstStartAndNotAgainAfterAnswering)
{
    {
        std::unique_ptr<ClientProcess> client = start();
        UserDesk desk(display->name());
        ASSERT_TRUE(desk.open());
        const QRect panel = panelOnScreen(*client, desk, 30000);
        ASSERT_FALSE(panel.isEmpty()) << client->output().toStdString();
        EXPECT_TRUE(client->output().contains(cQueued));
        // "Allow": the right button, 120 by 40 and 20 in from the lower right corner of the
        // dialog, whose outline is one pixel around the panel.
        const QRect dialog = panel.adjusted(-1, -1, 1, 1);
        desk.click(QPoint(dialog.right() + 1 - 20 - 60, dialog.bottom() + 1 - 20 - 20));
        ASSERT_TRUE(client->waitForOutput(QStringLiteral("User allowed sharing crash reports.")))
            << client->output().toStdString();
        EXPECT_TRUE(client->waitForOutput(QStringLiteral("dialogClosed \"InitialSettingsDialog\"")));
        quit(*client);
    }
    {
        QSettings store(TestEnv::userStorePath(), QSettings::IniFormat);
        EXPECT_TRUE(store.value(QStringLiteral("Consent/Shown")).toBool());
        EXPECT_TRUE(store.value(QStringLiteral("Consent/Given")).toBool());
    }

    std::unique_ptr<ClientProcess> again = start();
    UserDesk desk(display->name());
    ASSERT_TRUE(desk.open());
    ASSERT_TRUE(again->waitForOutput(QStringLiteral("Translator was"))) << again->output().toStdString();
    EXPECT_TRUE(panelOnScreen(*again, desk, 3000).isEmpty());
    EXPECT_FALSE(again->output().contains(cQueued)) << again->output().toStdString();
    quit(*again);
}

} // namespace
