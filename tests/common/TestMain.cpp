#include "common/TestMain.h"
#include "common/ExtraDisplay.h"
#include "common/HangWatch.h"
#include "common/PrivateHome.h"

#include "platform/IPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

QString gHome;
Platform::IPlatform* gPlatform = nullptr;

} // namespace

// Test programs may start the platform before the application object, as the client does.
void vtrlTestBeforeApp(int& argc, char** argv);
// Programs that test windows or the cursor get a graphical application when a display exists.
bool vtrlTestWantsGui();
// Programs whose tests build the client's own application object say so; the others
// get this default.
__attribute__((weak)) bool vtrlTestMakesOwnApp()
{
    return false;
}
// Programs whose tests take the keyboard focus or move the pointer say so; the others share
// the run's display.
__attribute__((weak)) bool vtrlTestWantsOwnDisplay()
{
    return false;
}

namespace TestEnv {

QString home()
{
    return gHome;
}
Platform::IPlatform* platform()
{
    return gPlatform;
}
void setPlatform(Platform::IPlatform* platform)
{
    gPlatform = platform;
}

int run(const QString& command)
{
    return QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
}

QString output(const QString& command)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace TestEnv

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    TestEnv::startHangWatch();

    // A death-test child runs this program again and must share its parent's home.
    const QString given = qEnvironmentVariable("VTRL_TEST_HOME");
    std::optional<QTemporaryDir> home;
    if (given.isEmpty()) {
        home.emplace(QDir::tempPath() + QStringLiteral("/vtrl-test-XXXXXX"));
        home->setAutoRemove(!qEnvironmentVariableIsSet("VTRL_KEEP_TEST_HOME"));
    }
    gHome = home ? home->path() : given;
    TestEnv::usePrivateHome(gHome);

    // Before anything opens the display. A death-test child inherits the parent's server.
    std::unique_ptr<TestEnv::ExtraDisplay> display;
    if (vtrlTestWantsOwnDisplay() && !qEnvironmentVariableIsEmpty("DISPLAY") && given.isEmpty() &&
        !testing::GTEST_FLAG(list_tests)) {
        display = std::make_unique<TestEnv::ExtraDisplay>(1920, 1080);
        if (display->name().isEmpty()) {
            fprintf(stderr, "no X server of this test's own could be started\n");
            return 1;
        }
        qputenv("DISPLAY", display->name().toLocal8Bit());
    }

    vtrlTestBeforeApp(argc, argv);

    std::unique_ptr<QCoreApplication> app;
    if (!vtrlTestMakesOwnApp()) {
        // The client's own application class: Qt's test helpers reach it as a QApplication
        // in programs that link the widgets.
        if (vtrlTestWantsGui() && !qEnvironmentVariableIsEmpty("DISPLAY"))
            app = std::make_unique<QApplication>(argc, argv);
        else
            app = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Vantrelium Games"));
        QCoreApplication::setApplicationName(QStringLiteral("Vantrelium"));
    }
    const int result = RUN_ALL_TESTS();
    // As the client ends: the platform's threads (log flusher, watchers) stop before exit.
    if (Platform::IPlatform* platform = TestEnv::platform())
        platform->deinit();
    return result;
}
