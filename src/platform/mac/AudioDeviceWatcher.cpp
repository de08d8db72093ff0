/*
 * Turns audio device events into the deviceChanged signal. Listeners on the system object last as
 * long as the watcher, while those on the default output and input devices are moved whenever the
 * defaults change. Each event first brings the device listeners up to date under the mutex and
 * then emits with the mutex released. The destructor sets a closing flag that stops both steps.
 */
#include "platform/mac/AudioDeviceWatcher.h"

namespace Platform::Mac {

namespace {

using Os::AudioDevices;
using Property = AudioDevices::Property;

constexpr Property systemProperties[] = {Property::DefaultOutput, Property::DefaultInput, Property::DeviceList};

} // namespace

AudioDeviceWatcher::AudioDeviceWatcher(QObject* parent)
    : QObject(parent)
{
    // Each watcher gets its own calls (client data), so a second one neither steals nor
    // doubles the first one's signals.
    for (Property p : systemProperties)
        AudioDevices::addListener(AudioDevices::systemObject, p, &AudioDeviceWatcher::onEvent, this);
    // Comes after the system listeners, so a default device that changes in between still raises
    // an event.
    updateListenedDevices();
}

AudioDeviceWatcher::~AudioDeviceWatcher()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _closing = true; // a call already running must not register again
        removeDeviceListenersLocked();
    }
    // Runs without the mutex, as does the wait below: a callback in progress needs it to finish,
    // so waiting while holding it would deadlock.
    for (Property p : systemProperties)
        AudioDevices::removeListener(AudioDevices::systemObject, p, &AudioDeviceWatcher::onEvent, this);
    // A call that began before the removals may still be using this object.
    AudioDevices::waitForListeners();
}

void AudioDeviceWatcher::updateListenedDevices()
{
    std::lock_guard<std::mutex> lock(_mutex);
    updateLocked();
}

// The caller must hold the mutex. False means the watcher is closing and no signal may be sent.
bool AudioDeviceWatcher::updateLocked()
{
    if (_closing)
        return false;
    const AudioDevices::DeviceId output = AudioDevices::defaultOutputDevice();
    const AudioDevices::DeviceId input = AudioDevices::defaultInputDevice();
    if (output == _outputDevice && input == _inputDevice)
        return true;
    removeDeviceListenersLocked();
    if (output != 0) {
        const bool rate =
            AudioDevices::addListener(output, Property::NominalSampleRate, &AudioDeviceWatcher::onEvent, this);
        const bool layout =
            AudioDevices::addListener(output, Property::OutputStreamConfiguration, &AudioDeviceWatcher::onEvent, this);
        // One successful registration is enough to remember the device. If both fail the id stays
        // 0, so the next update tries again.
        if (rate || layout)
            _outputDevice = output;
    }
    // A device that is both default output and input is listened to once, as output.
    if (input != 0 && input != output &&
        AudioDevices::addListener(input, Property::NominalSampleRate, &AudioDeviceWatcher::onEvent, this))
        _inputDevice = input;
    return true;
}

void AudioDeviceWatcher::removeDeviceListeners()
{
    std::lock_guard<std::mutex> lock(_mutex);
    removeDeviceListenersLocked();
}

void AudioDeviceWatcher::removeDeviceListenersLocked()
{
    if (_outputDevice != 0) {
        AudioDevices::removeListener(_outputDevice, Property::NominalSampleRate, &AudioDeviceWatcher::onEvent, this);
        AudioDevices::removeListener(_outputDevice, Property::OutputStreamConfiguration, &AudioDeviceWatcher::onEvent,
                                     this);
        // Zero means nothing is registered, so a repeated call does nothing.
        _outputDevice = 0;
    }
    if (_inputDevice != 0) {
        AudioDevices::removeListener(_inputDevice, Property::NominalSampleRate, &AudioDeviceWatcher::onEvent, this);
        _inputDevice = 0;
    }
}

int AudioDeviceWatcher::onEvent(AudioDevices::DeviceId, AudioDevices::Property, void* clientData)
{
    auto* watcher = static_cast<AudioDeviceWatcher*>(clientData);
    bool open;
    {
        std::lock_guard<std::mutex> lock(watcher->_mutex);
        open = watcher->updateLocked();
    }
    // Emitted after unlocking, so a directly connected slot may call updateListenedDevices without
    // locking the mutex twice.
    if (open)
        emit watcher->deviceChanged();
    return 0;
}

} // namespace Platform::Mac
