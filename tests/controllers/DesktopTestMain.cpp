#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "platform/IPlatform.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QCoreApplication* gApplication = nullptr;
TestEnv::ExtraDisplay* gDisplay = nullptr;

// The application object and its display go at the end of the run, in that order: the
// tests make widgets and tray icons until then.
class DesktopEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        delete gApplication;
        gApplication = nullptr;
        delete gDisplay;
        gDisplay = nullptr;
    }
};

} // namespace

// The desktop integration shows widgets (the tray icon) and QML: a widget application on a
// display of its own, since its tests put a system tray there, which the run's other
// programs must not see. Without a display (the build lists the tests) a plain application;
// the tests that need the display say so and fail.
void vtrlTestBeforeApp(int& argc, char** argv)
{
    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();
    TestEnv::setPlatform(platform);
    testing::AddGlobalTestEnvironment(new DesktopEnvironment);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        gApplication = new QCoreApplication(argc, argv);
    } else {
        gDisplay = new TestEnv::ExtraDisplay(1920, 1080);
        if (!gDisplay->name().isEmpty())
            qputenv("DISPLAY", gDisplay->name().toLocal8Bit());
        gApplication = new QApplication(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrelium Games"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrelium"));
}

bool vtrlTestWantsGui()
{
    return true;
}

bool vtrlTestMakesOwnApp()
{
    return true;
}
