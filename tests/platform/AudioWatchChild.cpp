#include "platform/mac/AudioDeviceWatcher.h"
#include "platform/mac/os/AudioDevices.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

// The sound-server connection is one per process: the tests of connecting and reconnecting
// watch it from a fresh process each. Arguments: the first and last retry delays in ms.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3)
        Platform::Mac::Os::AudioDevices::setRetryDelays(std::atoi(argv[1]), std::atoi(argv[2]));
    Platform::Mac::AudioDeviceWatcher watcher;
    QObject::connect(
        &watcher, &Platform::Mac::AudioDeviceWatcher::deviceChanged, &watcher,
        [] {
            std::fputs("device changed\n", stdout);
            std::fflush(stdout);
        },
        Qt::DirectConnection);
    std::fputs("watching\n", stdout);
    std::fflush(stdout);
    return app.exec();
}
