#include "common/TestMain.h"
#include "platform/IPlatform.h"

#include <QApplication>

namespace {

// Kept to the end of the process: widgets and the tray icon need the application object
// for as long as any test may make one.
QCoreApplication* gApplication = nullptr;

} // namespace

// The desktop integration shows widgets (the tray icon) and QML: a widget application on
// the rig's display, made after the platform as in the client. Without a display (the
// build lists the tests) a plain one; the tests that need the display say so and fail.
void vtrlTestBeforeApp(int& argc, char** argv)
{
    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();
    TestEnv::setPlatform(platform);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        gApplication = new QCoreApplication(argc, argv);
    else
        gApplication = new QApplication(argc, argv);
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
