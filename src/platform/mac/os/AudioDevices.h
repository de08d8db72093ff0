#pragma once

#include <cstdint>

namespace Platform::Mac::Os {

// Audio device notices of the sound server (PulseAudio here), in the shape of the system's
// audio objects: listeners on the system object and on single devices. Listeners run on the
// sound server's notification thread, one call at a time.
class AudioDevices
{
public:
    using DeviceId = uint32_t; // 0 = none; an output and an input never share an id

    static constexpr DeviceId systemObject = 1;

    enum class Property {
        DeviceList,                // system object: a device appeared or went away
        DefaultOutput,             // system object
        DefaultInput,              // system object
        NominalSampleRate,         // device
        OutputStreamConfiguration, // output device: channels or sample format
    };

    using Listener = int (*)(DeviceId object, Property property, void* clientData);

    // False when the object does not have the property (unknown device, system property on
    // a device, output property on an input). Adding the same registration twice is harmless.
    static bool addListener(DeviceId object, Property property, Listener listener, void* clientData);
    static bool removeListener(DeviceId object, Property property, Listener listener, void* clientData);

    // 0 when there is no such device or no sound server.
    static DeviceId defaultOutputDevice();
    static DeviceId defaultInputDevice();

    // Returns once no listener call is running (at once when called from a listener): after
    // a removal and this call, the removed listener is not running and will not run.
    static void waitForListeners();

    // Without a sound server the connection is tried again after the first delay, then
    // after twice as long each time up to the last. Tests shorten them before first use.
    static constexpr int cFirstRetryMs = 1000;
    static constexpr int cLastRetryMs = 30000;
    static void setRetryDelays(int firstMs, int lastMs);
};

} // namespace Platform::Mac::Os
