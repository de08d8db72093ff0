#pragma once

#include "audio/AudioRender.h"
#include "audio/IAudioBackend.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace AudioTest {

using Core::Audio::IAudioBackend;
using Direction = IAudioBackend::Direction;

class ScriptedBackend;

// The device layer of the cases PulseAudio cannot produce: failing opens and starts,
// devices whose rate or channels change under the same index, xrun statuses. Every context
// an engine makes shares one script; the test drives the callbacks from its own thread.
class Script : public std::enable_shared_from_this<Script>
{
public:
    struct Open
    {
        Direction direction;
        unsigned device;
        unsigned channels;
        unsigned rate;
        unsigned bufferFrames;
        bool ok;
        std::string thread; // the OS name of the thread that opened
    };
    // From `after` on (measured from setProfile), the device reports these output channels
    // and current rate.
    struct ProfileStep
    {
        std::chrono::milliseconds after;
        unsigned outputChannels;
        unsigned currentRate;
    };

    static IAudioBackend::DeviceInfo device(const std::string& name, unsigned out, unsigned in, unsigned rate,
                                            std::vector<unsigned> rates = {44100, 48000});

    Core::Audio::AudioRender::BackendFactory factory();

    void setDevices(std::vector<IAudioBackend::DeviceInfo> devices, unsigned defaultOut, unsigned defaultIn);
    void changeDevice(unsigned index, const std::function<void(IAudioBackend::DeviceInfo&)>& change);
    void setProfile(unsigned device, std::vector<ProfileStep> steps);
    // The next opens of that direction fail, with this type reported to the error callback.
    void failOpens(Direction direction, int count, IAudioBackend::ErrorType type = IAudioBackend::ErrorType::Error);
    void failStarts(Direction direction, int count);
    // Opens wait while held.
    void holdOpens(bool hold);
    bool waitUntilOpenHeld(std::chrono::milliseconds timeout);

    std::vector<Open> opens() const;
    bool running(Direction direction) const;
    // One period of the running stream of that direction, on the caller's thread; false
    // when none runs. With samples, an output period leaves what it played there and an
    // input period captures them (frames × the stream's channels); without, silence.
    bool tick(Direction direction, unsigned status, unsigned frames = 160,
              std::vector<std::int16_t>* samples = nullptr);
    // The channels and rate of the running stream of that direction; zeros when none runs.
    std::pair<unsigned, unsigned> format(Direction direction) const;

private:
    friend class ScriptedBackend;

    IAudioBackend::DeviceInfo _info(unsigned device) const;

    mutable std::mutex _lock;
    std::condition_variable _changed;
    std::vector<IAudioBackend::DeviceInfo> _devices;
    unsigned _defaultOut = 0;
    unsigned _defaultIn = 0;
    unsigned _profileDevice = 0;
    std::chrono::steady_clock::time_point _profileStart;
    std::vector<ProfileStep> _profile;
    std::deque<IAudioBackend::ErrorType> _openFailures[2];
    int _startFailures[2] = {0, 0};
    bool _hold = false;
    int _waitingOpens = 0;
    std::vector<Open> _opens;
    ScriptedBackend* _live[2] = {nullptr, nullptr};
    // Held while a callback runs, so closing a stream waits for its period as a real layer does.
    std::mutex _periodLock;
};

class ScriptedBackend : public IAudioBackend
{
public:
    ScriptedBackend(std::shared_ptr<Script> script, Direction direction);
    ~ScriptedBackend() override;

    std::string apiName() const override { return "scripted"; }
    unsigned deviceCount() override;
    DeviceInfo deviceInfo(unsigned device) override;
    unsigned defaultOutputDevice() override;
    unsigned defaultInputDevice() override;
    void showWarnings(bool) override {}

    Result openStream(const StreamParameters* output, const StreamParameters* input, unsigned sampleRate,
                      unsigned* bufferFrames, Callback callback, void* userData, ErrorCallback onError) override;
    Result startStream() override;
    Result stopStream() override;
    Result abortStream() override;
    void closeStream() override;
    bool isStreamOpen() const override;
    bool isStreamRunning() const override;
    unsigned streamSampleRate() override;

private:
    friend class Script;

    std::shared_ptr<Script> _script;
    Direction _direction;
    bool _open = false;
    bool _running = false;
    unsigned _rate = 0;
    unsigned _channels = 0;
    Callback _callback = nullptr;
    void* _userData = nullptr;
};

} // namespace AudioTest
