/*
 * Brings the process up in a fixed order and ends with 1 if another instance runs or the OpenGL
 * probe fails, otherwise with the code from the app's run.
 */
#include "app/VtrlApp.h"
#include "platform/IPlatform.h"
#include "platform/LaunchOptions.h"

#include <QDebug>

#include <openssl/crypto.h>

int main(int argc, char* argv[])
{
    // OpenSSL takes this option only at its first initialisation, so the call precedes anything
    // that might use the library; no exit handler then frees its state.
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);

    // Lives until the process ends; logging starts here, before anything else logs.
    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();

    if (!platform->singleRun(argc, argv)) {
        qWarning() << "Already running, aborting...";
        return 1;
    }
    qDebug() << "\t\t\t===>>> Current app version:"
             << "stable";

    Core::Video::FFMPEG::LaunchOptions* options = platform->getOptions();
    options->updateAvailable = false;
    options->forcedUpdate = false;
    options->latestUpdatePossible = false;

    if (!platform->probeOpenGL(argc, argv)) {
        qCritical() << "Failed to probe OpenGL, aborting...";
        return 1;
    }

    auto* app = new Global::VtrlApp(argc, argv, platform);
    app->init();
    const int code = app->run();
    app->deinit();
    platform->deinit();
    delete app;
    return code;
}
