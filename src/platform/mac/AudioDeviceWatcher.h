#pragma once

#include "platform/mac/os/AudioDevices.h"

#include <QObject>

#include <mutex>

namespace Platform::Mac {

// Tells when the audio devices changed: the device list, the default output or input, or
// the sample rate or output format of the default devices. deviceChanged is emitted on the
// sound server's notification thread, once per changed property.
class AudioDeviceWatcher : public QObject
{
    Q_OBJECT
public:
    explicit AudioDeviceWatcher(QObject* parent = nullptr);
    ~AudioDeviceWatcher() override;

    // Moves the device listeners to the current default devices.
    void updateListenedDevices();
    void removeDeviceListeners();

signals:
    void deviceChanged();

private:
    static int onEvent(Os::AudioDevices::DeviceId object, Os::AudioDevices::Property property, void* clientData);
    void removeDeviceListenersLocked();
    bool updateLocked();

    std::mutex _mutex; // held for a whole update; guards the fields below
    Os::AudioDevices::DeviceId _outputDevice = 0;
    Os::AudioDevices::DeviceId _inputDevice = 0;
    bool _closing = false;
};

} // namespace Platform::Mac
