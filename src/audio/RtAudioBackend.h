#pragma once

#include "audio/IAudioBackend.h"

#include <memory>
#include <mutex>
#include <thread>

class RtAudio;

namespace Core::Audio {

// The device layer on RtAudio 5.2 with its PulseAudio API: exceptions become codes, the
// stream and error callbacks pass through trampolines (5.2's error callback carries no user
// pointer, so each context holds one of a few slots), and a device's current rate is the
// one the sound server runs its sink (output) or source (input) at. The layer's device list
// is shared by all its contexts: every context lists (and opens, which looks the device up)
// under one lock of the process, so the engine's and the tester's threads take turns.
class RtAudioBackend : public IAudioBackend
{
public:
    explicit RtAudioBackend(Direction direction);
    ~RtAudioBackend() override;

    std::string apiName() const override;
    unsigned deviceCount() override;
    DeviceInfo deviceInfo(unsigned device) override;
    unsigned defaultOutputDevice() override;
    unsigned defaultInputDevice() override;
    void showWarnings(bool show) override;

    Result openStream(const StreamParameters* output, const StreamParameters* input, unsigned sampleRate,
                      unsigned* bufferFrames, Callback callback, void* userData, ErrorCallback onError) override;
    Result startStream() override;
    Result stopStream() override;
    Result abortStream() override;
    void closeStream() override;
    bool isStreamOpen() const override;
    bool isStreamRunning() const override;
    unsigned streamSampleRate() override;

    // Called by the slot trampolines, on the calling thread or the stream's thread.
    void onLayerError(int type, const std::string& text);

private:
    unsigned _usableDefault(unsigned given, bool input);
    template <typename Work>
    Result _guarded(Work&& work);
    static int _streamTrampoline(void* output, void* input, unsigned frames, double streamTime, unsigned status,
                                 void* self);

    Direction _direction;
    std::unique_ptr<RtAudio> _rt;
    int _slot = -1;
    Callback _callback = nullptr;
    void* _userData = nullptr;
    ErrorCallback _onError;
    // A failure the layer reports through the error callback during one of our calls (5.2
    // does that instead of throwing once a stream has an error callback).
    std::mutex _pendingLock;
    std::thread::id _callingThread;
    Result _pending;
};

} // namespace Core::Audio
