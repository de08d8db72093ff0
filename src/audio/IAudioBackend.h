#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Core::Audio {

// The device layer as the audio engine uses it: one instance is one device context with at
// most one stream, of interleaved signed 16-bit samples. Failures come back as a code with
// its text, never as exceptions, and are also reported to the stream's error callback.
class IAudioBackend
{
public:
    // The direction a context serves; its devices' current rate is the one of that side.
    enum class Direction { Output, Input };

    enum class ErrorType {
        Warning,
        // The device refused the channel count asked for; the same device may accept another.
        ChannelCountRefused,
        Error,
    };

    struct DeviceInfo
    {
        bool probed = false;
        std::string name;
        unsigned outputChannels = 0;
        unsigned inputChannels = 0;
        unsigned duplexChannels = 0;
        bool isDefaultOutput = false;
        bool isDefaultInput = false;
        std::vector<unsigned> sampleRates;
        unsigned preferredSampleRate = 0;
        // What the device runs at now; 0 when the layer cannot tell.
        unsigned currentSampleRate = 0;
        unsigned long nativeFormats = 0;
    };

    struct StreamParameters
    {
        unsigned deviceId = 0;
        unsigned nChannels = 0;
        unsigned firstChannel = 0;
    };

    // Bits of a callback's status.
    static constexpr unsigned cInputOverflow = 0x1;
    static constexpr unsigned cOutputUnderflow = 0x2;

    // Runs on the layer's audio thread; returns 0 to go on.
    using Callback = int (*)(void* output, void* input, unsigned frames, double streamTime, unsigned status,
                             void* userData);
    using ErrorCallback = std::function<void(ErrorType type, const std::string& text)>;

    struct Result
    {
        int code = 0;
        std::string text;
        bool ok() const { return code == 0; }
    };

    virtual ~IAudioBackend() = default;

    virtual std::string apiName() const = 0;
    virtual unsigned deviceCount() = 0;
    virtual DeviceInfo deviceInfo(unsigned device) = 0;
    virtual unsigned defaultOutputDevice() = 0;
    virtual unsigned defaultInputDevice() = 0;
    virtual void showWarnings(bool show) = 0;

    // bufferFrames is what is asked for and comes back as what the layer chose.
    virtual Result openStream(const StreamParameters* output, const StreamParameters* input, unsigned sampleRate,
                              unsigned* bufferFrames, Callback callback, void* userData, ErrorCallback onError) = 0;
    virtual Result startStream() = 0;
    virtual Result stopStream() = 0;
    virtual Result abortStream() = 0;
    virtual void closeStream() = 0;
    virtual bool isStreamOpen() const = 0;
    virtual bool isStreamRunning() const = 0;
    virtual unsigned streamSampleRate() = 0;
};

} // namespace Core::Audio
