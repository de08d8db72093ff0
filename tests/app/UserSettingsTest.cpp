/*
 * Checks that a language picked on the user page changes the running interface and is still in
 * force when the real executable starts next. The first half clicks through the client in this
 * process; that client is then shut down and a separate process is judged by its output.
 * openSettings() sets the window that item() and click() rely on, so it has to run before them.
 */
#include "ClientProcess.h"
#include "common/QuickItems.h"
#include "shell/ShellFixture.h"

#include "app/GlobalHelper.h"
#include "app/VtrlGui.h"
#include "base/Conf.h"
#include "common/Wait.h"
#include "ui/PageManager.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

class UserSettingsTest : public ShellTest
{
protected:
    QQuickItem* item(const QString& name) const { return TestEnv::findItem(window->contentItem(), name); }
    void click(const QString& name)
    {
        QQuickItem* target = nullptr;
        // The item is looked up again on each poll, so one created late is still found. Full
        // opacity is required so that the click does not land during a fade.
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] { return (target = item(name)) && target->isVisible() && target->opacity() == 1.0; }, 5000))
            << name.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        TestEnv::settle(30);
    }

    // The user page's settings tab in the whole client, past the splash.
    void openSettings()
    {
        window = qobject_cast<QQuickWindow*>(gui()->mainWindow());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, int(TestEnv::slackBound(5000))));
        auto* helper = qvariant_cast<Global::GlobalHelper*>(
            gui()->engine()->rootContext()->contextProperty(QStringLiteral("gHelper")));
        ASSERT_NE(helper, nullptr);
        VtrlUI::PageManager* pages = gui()->pageManager();
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->loadProgress() >= 1.0; }, 10000));
        helper->setSplashShown(true);
        window->resize(1366, 768);
        // The resize takes effect later, and click positions are computed from the laid-out scene.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return window->contentItem()->width() == 1366; }, 3000));
        pages->showPage(VtrlUI::User);
        click(QStringLiteral("user.menu.2"));
    }

    QQuickWindow* window = nullptr;
};

// The whole client in this process switches its language from the user page; the real
// executable started afterwards comes up in it.
TEST_F(UserSettingsTest, TheLanguageChosenOnTheUserPageSwitchesAtOnceAndSurvivesARestart)
{
    openSettings();
    // A failed assertion in a helper returns only from that helper, so the test has to stop itself
    // here.
    ASSERT_FALSE(HasFatalFailure());
    QQmlContext* root = gui()->engine()->rootContext();
    auto* conf = qvariant_cast<Global::Conf*>(root->contextProperty(QStringLiteral("cppConf")));
    ASSERT_NE(conf, nullptr);
    QQuickItem* play = nullptr;
    ASSERT_TRUE(
        TestEnv::waitUntil([&] { return (play = item(QStringLiteral("user.settings.btnAudioOutput"))); }, 5000));
    EXPECT_EQ(play->property("text").toString(), QStringLiteral("Play"));
    click(QStringLiteral("user.settings.langBtn"));
    click(QStringLiteral("user.lang.de"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return conf->currLocale().name().startsWith(QLatin1String("de")); }, 5000));
    // This is the item found before the switch, so its text has to change in place, without the
    // page being built anew.
    EXPECT_EQ(play->property("text").toString(), QStringLiteral("Spielen"));
    EXPECT_FALSE(item(QStringLiteral("user.langSelector"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("user.settings.flag"))->property("source").toString().endsWith("/de.svg"));

    quitAndRun();
    gui()->shutdown();
    // The client in this process is gone before the new one starts, so the language cannot come
    // from live state.
    app.reset();

    ClientProcess client;
    // The translator's line is awaited first, as the output fills while the process starts.
    ASSERT_TRUE(client.waitForOutput(QStringLiteral("Translator was"))) << client.output().toStdString();
    EXPECT_TRUE(client.output().contains(QStringLiteral("Success. Loaded: \"de\""))) << client.output().toStdString();
    ASSERT_TRUE(client.closeMainWindow());
    ASSERT_TRUE(client.waitForExit());
    EXPECT_EQ(client.exitCode(), 0);
}

} // namespace
