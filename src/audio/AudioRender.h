#pragma once

#include "base/LoopThread.h"

#include "audio/CBuffer.h"
#include "audio/IAudioBackend.h"
#include "audio/IEncodedSender.h"
#include "audio/NoiseGate.h"
#include "net/IBaseDecoder.h"
#include "net/IBaseSender.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QObject>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct OpusDecoder;
struct OpusEncoder;
struct SwrContext;
class QTimer;

namespace Platform {
class IPlatform;
}

namespace Core::Audio {

// The session's audio engine: the output and input devices and their streams, chosen by
// name, reopened after device changes, mute changes and bursts of underruns. Every opening
// and closing runs in order on one audio-control thread ("vtrl-audioctl"): the GUI's calls
// only post there, so the GUI never waits for a device or for the working lock.
class AudioRender : public QObject, public Core::IBaseDecoder, public Core::Net::IBaseSender, public IEncodedSender
{
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<IAudioBackend>(IAudioBackend::Direction)>;
    using DeviceList = std::vector<std::pair<unsigned, std::string>>;

    static constexpr unsigned cNoDevice = 0xFFFF;
    static constexpr std::array<unsigned, 4> cFramebufferSizes = {160, 256, 384, 512};

    // The pauses of the device handling; tests shorten them.
    struct Timings
    {
        std::chrono::milliseconds openRetry{1000};
        std::chrono::milliseconds profilePoll{150};
        std::chrono::milliseconds sameDevicePause{250};
        // How long the device list must be quiet after a change before it is compared.
        std::chrono::milliseconds deviceSettle{300};
    };

    // What a started stream runs with; empty name and zeros while none runs.
    struct StreamInfo
    {
        std::string name;
        unsigned rate = 0;
        unsigned channels = 0;
        unsigned bufferFrames = 0;
    };

    // Without a factory the engine uses RtAudio on PulseAudio.
    explicit AudioRender(QObject* parent = nullptr, BackendFactory factory = {});
    ~AudioRender() override;

    void setTimings(const Timings& timings);

    // Creates the codecs, then the device contexts and the device lists on the control
    // thread; devicesChanged tells when the lists are there.
    void init();

    void start();
    void stop();
    void setSessionActive(bool active);
    void setMicMuted(bool muted);
    bool isReinitingNow() const { return _isReiniting.load(); }

    // Compares the opened streams with their devices now. It reads the devices under the
    // working lock, so it blocks: the GUI uses devicesMayHaveChanged, which runs it on the
    // control thread and reinitialises (with enumeration) when it says so.
    bool shouldReinitAfterDeviceChange();
    void devicesMayHaveChanged();
    void watchDeviceChanges(Platform::IPlatform* platform);

    // The lists as last enumerated on the control thread; empty before init.
    std::optional<DeviceList> outDevices() const;
    std::optional<DeviceList> inDevices() const;
    unsigned getCurrentOutIndex() const;
    unsigned getCurrentInIndex() const;
    void setOutDevice(unsigned device);
    void setInDevice(unsigned device);

    void setOutGain(float gain) { _outGain = gain; }
    void setMicGain(float gain) { _micGain = gain; }
    void setOutMuted(bool muted) { _outMuted = muted; }
    void setMicSensitivity(float value) { _gateSensitivity = 1.0f - value; }

    bool hasMic() const { return _micAvailable.load(); }
    StreamInfo openedOutput() const;
    StreamInfo openedInput() const;
    unsigned bufferSizeLevel() const { return _level.load(); }
    std::uint64_t xrunTotal(bool input) const { return _xrunTotal[input ? 1 : 0].load(); }
    // Periods the output stream asked for since it was last opened.
    std::uint64_t playbackCallbacks() const { return _playbackCallbacks.load(); }

    void setSendInputFn(SendFn fn) override;
    bool isPlaying() const override { return _outputOpen.load(); }
    void encodeAndSend(const std::int16_t* samples, unsigned long frames) override;
    // So far the datagram is only read and counted; decoding into the playback ring comes
    // with the playback path.
    bool decodePacket(const void* data, unsigned length) override;
    std::uint64_t packetsTaken() const { return _packetsTaken; }

    // A device callback's report of an underrun (output) or an overrun (input).
    void handleXRun(bool input);

public slots:
    void reinit(bool do_enum = false);

signals:
    // The device lists or the selection changed; emitted on the control thread.
    void devicesChanged();

private:
    struct ResamplerState
    {
        AVChannelLayout inLayout{};
        AVChannelLayout outLayout{};
        std::uint8_t** inBuffer = nullptr;
        std::uint8_t** outBuffer = nullptr;
        unsigned inRate = 0;
        unsigned outRate = 0;
        unsigned inChannels = 0;
        unsigned outChannels = 0;
        int inNeeded = 0;
        int inCapacity = 0;
        int outNeeded = 0;
        int outCapacity = 0;
        SwrContext* inResampler = nullptr;
        SwrContext* outResampler = nullptr;
        std::uint64_t waitingSamples = 0;
    };

    // What the device callbacks get as their user data.
    struct PlaybackContext
    {
        AudioRender* engine = nullptr;
        unsigned channels = 0;
        unsigned rate = 0;
    };
    struct CaptureContext
    {
        AudioRender* engine = nullptr;
        unsigned channels = 0;
        unsigned rate = 0;
    };

    using Ring = Core::Net::CBuffer<std::int16_t, 102400>;

    static int cb(void* output, void* input, unsigned frames, double streamTime, unsigned status, void* user);
    static int cb_in(void* output, void* input, unsigned frames, double streamTime, unsigned status, void* user);

    void _post(std::function<void()> task);
    void _lockWorking() { _working.lock(); }
    void _unlockWorking() { _working.unlock(); }

    void _createDeviceContexts(bool enumerate);
    void _enumDevices();
    void _refreshLists();
    void _chooseOutDevice(unsigned device);
    void _chooseInDevice(unsigned device);
    void _start();
    bool _initOutput();
    bool _initInput();
    bool _handsFreeCapable(const IAudioBackend::DeviceInfo& output) const;
    bool _outputToWaitFor(IAudioBackend::DeviceInfo& info);
    void _waitForBluetoothOutputProfile();
    void _waitForBluetoothOutputRestore();
    bool _initResamplers(bool input);
    void _freeInputResampler();
    void _freeOutputResampler();
    void _freeResamplers(bool outputOnly);
    void _stopUnlocked();
    void _stopInUnlocked();
    void _reinitTask(bool do_enum);
    void _onDevicesSettled();
    void _requestReinitAfterXRun(bool input);
    void _resetBufferSizeEscalation();
    bool _canIncreaseBufferSize() const { return _level.load() < cFramebufferSizes.size() - 1; }
    bool _sideNeedsReopen(IAudioBackend& context, bool input);
    unsigned _bufferFrames(unsigned rate) const;
    void _sleep(std::chrono::milliseconds pause) const;

    BackendFactory _factory;
    Timings _timings;

    // Serialises the device work of the control thread with anything else that reads the
    // devices; the GUI thread never takes it.
    std::mutex _working;
    LoopThread _control;
    QObject* _controlContext;
    QTimer* _settleTimer;

    Ring _playbackRing;
    Ring _captureRing;

    OpusDecoder* _decoder = nullptr;
    OpusEncoder* _encoder = nullptr;
    std::vector<std::int16_t> _decoded;
    std::vector<std::uint8_t> _encoded;
    std::mutex _sendLock;
    SendFn _send;

    std::unique_ptr<IAudioBackend> _outCtx;
    std::unique_ptr<IAudioBackend> _inCtx;
    std::atomic<unsigned> _selectedOut{cNoDevice};
    std::atomic<unsigned> _selectedIn{cNoDevice};
    std::string _selectedOutName;
    std::string _selectedInName;
    // Written on the control thread under the snapshot lock.
    StreamInfo _openedOut;
    StreamInfo _openedIn;

    std::atomic<bool> _outputOpen{false};
    std::atomic<bool> _inputOpen{false};
    std::atomic<bool> _micAvailable{false};
    std::atomic<bool> _micMuted{false};
    std::atomic<bool> _outMuted{false};
    std::atomic<bool> _sessionActive{false};
    std::atomic<bool> _resamplerBusy{false};
    std::atomic<bool> _stopped{false};
    std::atomic<bool> _restartPending{false};
    std::atomic<bool> _trimAfterOpen{false};
    std::atomic<bool> _isReiniting{false};
    std::atomic<bool> _needToReinit{false};
    std::atomic<bool> _errorStateIn{false};
    std::atomic<float> _outGain{1.0f};
    std::atomic<float> _micGain{0.5f};
    std::atomic<float> _gateSensitivity{0.3f};
    std::atomic<std::int64_t> _lastTrim;
    std::atomic<std::uint16_t> _previousSequence{0};

    std::atomic<unsigned> _level{0};
    std::array<std::int64_t, 2> _xrunWindowStart;
    std::array<unsigned, 2> _xrunWindowCount{};
    std::array<std::atomic<std::uint64_t>, 2> _xrunTotal{};
    std::atomic<std::uint64_t> _playbackCallbacks{0};
    std::atomic<std::uint64_t> _packetsTaken{0};

    std::unique_ptr<NoiseGate> _gate;
    std::array<std::int16_t, 2> _smoothing{};
    ResamplerState _resampler;
    PlaybackContext _playback;
    CaptureContext _capture;

    // What the GUI reads: copies made on the control thread, under a lock held only to copy.
    mutable std::mutex _snapshotLock;
    std::optional<DeviceList> _outList;
    std::optional<DeviceList> _inList;
};

} // namespace Core::Audio
