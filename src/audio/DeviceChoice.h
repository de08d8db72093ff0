#pragma once

#include "audio/IAudioBackend.h"

#include <algorithm>
#include <string>

// How the engine and the tester pick a device for one direction of a device context.
namespace Core::Audio::DeviceChoice {

constexpr unsigned cNoDevice = 0xFFFF;

inline unsigned channelsOf(const IAudioBackend::DeviceInfo& info, bool input)
{
    return input ? info.inputChannels : info.outputChannels;
}

inline bool usable(const IAudioBackend::DeviceInfo& info, bool input)
{
    return info.probed && channelsOf(info, input) > 0;
}

// A headset in its hands-free profile runs at one of these.
inline bool offersHandsFreeRate(const IAudioBackend::DeviceInfo& info)
{
    return std::any_of(info.sampleRates.begin(), info.sampleRates.end(),
                       [](unsigned rate) { return rate == 16000 || rate == 24000; });
}

// The selected device while it carries the remembered name, else the first of that name,
// else the default, else none.
inline unsigned resolve(IAudioBackend& context, unsigned selected, const std::string& name, unsigned fallback,
                        bool input)
{
    const unsigned count = context.deviceCount();
    if (!name.empty()) {
        if (selected < count) {
            const IAudioBackend::DeviceInfo info = context.deviceInfo(selected);
            if (usable(info, input) && info.name == name)
                return selected;
        }
        for (unsigned i = 0; i < count; ++i) {
            const IAudioBackend::DeviceInfo info = context.deviceInfo(i);
            if (usable(info, input) && info.name == name)
                return i;
        }
    }
    if (fallback < count && usable(context.deviceInfo(fallback), input))
        return fallback;
    return cNoDevice;
}

} // namespace Core::Audio::DeviceChoice
