#include "app/AppInfo.h"
#include "app/Settings.h"
#include "platform/IPlatform.h"

#include <QCoreApplication>
#include <QDebug>

#include <openssl/crypto.h>

int main(int argc, char* argv[])
{
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();

    if (!platform->singleRun(argc, argv)) {
        qWarning() << "Already running, aborting...";
        return 1;
    }
    qDebug() << "\t\t\t===>>> Current app version:" << "stable";

    Core::Video::FFMPEG::LaunchOptions* options = platform->getOptions();
    options->updateAvailable = false;
    options->forcedUpdate = false;
    options->latestUpdatePossible = false;

    if (!platform->probeOpenGL(argc, argv)) {
        qCritical() << "Failed to probe OpenGL, aborting...";
        return 1;
    }

    QCoreApplication::setApplicationName(QString::fromStdString(AppInfo::AppName()));
    QCoreApplication::setOrganizationName(QString::fromStdString(AppInfo::CompanyName()));
    QCoreApplication::setApplicationVersion(QString::fromStdString(AppInfo::AppVersion()));
    qInfo() << "Starting " << QCoreApplication::applicationName() << QCoreApplication::applicationVersion()
            << "4981582f" << "(c)" << QCoreApplication::organizationName();

    // The settings store opens under the names just set; the window and the session
    // controllers that use it are not part of this build yet.
    {
        Global::Settings settings(platform);
        qInfo() << "Settings store ready; advanced options" << Qt::hex << settings.loadAdvancedSettings();
    }
    qInfo() << "The user interface is not part of this build yet; exiting.";

    platform->deinit();
    return 0;
}
