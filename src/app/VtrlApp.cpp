#include "app/VtrlApp.h"

#include "app/QuitSignals.h"
#include "app/VtrlAppPrivate.h"
#include "app/VtrlGui.h"
#include "base/AppInfo.h"
#include "controller/Controller.h"
#include "net/WSClientMessage.h"
#include "platform/IPlatform.h"

#include <QCoreApplication>
#include <QDebug>

namespace Global {

VtrlApp::VtrlApp(int& argc, char** argv, Platform::IPlatform* platform)
{
    // The per-user store and data folders follow these names: set before anything opens them.
    QCoreApplication::setApplicationName(QString::fromStdString(AppInfo::AppName()));
    QCoreApplication::setOrganizationName(QString::fromStdString(AppInfo::CompanyName()));
    QCoreApplication::setApplicationVersion(QString::fromStdString(AppInfo::AppVersion()));
    qInfo() << "Starting " << QCoreApplication::applicationName() << QCoreApplication::applicationVersion()
            << "4981582f"
            << "(c)" << QCoreApplication::organizationName();

    d = new VtrlAppPrivate(this, argc, argv, platform);
    platform->appInit();
    qRegisterMetaType<Core::Net::WSClientMessage>("Core::Net::WSClientMessage");
    qRegisterMetaType<Core::Net::WSClientMessage>("WSClientMessage");
}

void VtrlApp::init()
{
    // Beside the executable, never in whatever folder the client was started from: code found
    // there would run as the client.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/PlugIns"));
    qputenv("QML_DISABLE_DISTANCEFIELD", "1");
    // As the exit dialog's quit: a session ends first (the host told, the teardown done),
    // then the application. It goes with the application object, before the platform's
    // deinitialisation.
    Controller* controller = d->controller;
    new QuitSignals(
        [controller] {
            if (controller->sessionInProgress())
                controller->exitSession();
            QCoreApplication::quit();
        },
        QCoreApplication::instance());
}

int VtrlApp::run()
{
    VtrlGui* gui = d->gui;
    if (!gui->start()) {
        gui->shutdown();
        return 1;
    }
    const int code = gui->go();
    gui->shutdown();
    return code;
}

void VtrlApp::deinit()
{
}

} // namespace Global
