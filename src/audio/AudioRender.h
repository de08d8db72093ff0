#pragma once

#include "base/LoopThread.h"

#include "audio/CBuffer.h"
#include "audio/IAudioBackend.h"
#include "audio/IAudioRecorder.h"
#include "audio/IEncodedSender.h"
#include "audio/NoiseGate.h"
#include "net/IBaseDecoder.h"
#include "net/IBaseSender.h"
#include "net/WarningThrottle.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QObject>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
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
// name, reopened after device changes, mute changes and bursts of underruns; the session's
// Opus sound from the UDP thread into the playback ring and out through the output
// callback, the microphone through the capture ring to the uplink thread ("vtrl-audio-tx"),
// which encodes 20 ms frames and sends them. Every opening and closing runs in order on one
// audio-control thread ("vtrl-audioctl"): the GUI's calls only post there, so the GUI never
// waits for a device or for the working lock.
class AudioRender : public QObject, public Core::IBaseDecoder, public Core::Net::IBaseSender, public IEncodedSender
{
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<IAudioBackend>(IAudioBackend::Direction)>;
    using DeviceList = std::vector<std::pair<unsigned, std::string>>;
    // Steady-clock nanoseconds.
    using Clock = std::function<std::int64_t()>;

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
        // The window of the receive and uplink statistics lines.
        std::chrono::milliseconds statisticsWindow{10000};
        // The least time between two trims of the playback backlog.
        std::chrono::milliseconds trimInterval{5000};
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
    // Tests replace the clock of the statistics window, the trim interval and the xrun
    // window. Before start, like the timings: the receive thread and the device callbacks
    // read it unlocked.
    void setClock(Clock clock);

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
    // Enumerates the devices again now, under the working lock: blocks, so not on the GUI.
    void refreshDevices();
    void watchDeviceChanges(Platform::IPlatform* platform);

    // The lists as last enumerated on the control thread; empty before init.
    std::optional<DeviceList> outDevices() const;
    std::optional<DeviceList> inDevices() const;
    unsigned getCurrentOutIndex() const;
    unsigned getCurrentInIndex() const;
    // The device indices in use; cNoDevice when none.
    unsigned currentOutDevice() const { return _selectedOut.load(std::memory_order_acquire); }
    unsigned currentInDevice() const { return _selectedIn.load(std::memory_order_acquire); }
    void setOutDevice(unsigned device);
    void setInDevice(unsigned device);

    void setOutGain(float gain) { _outGain = gain; }
    void setMicGain(float gain) { _micGain = gain; }
    void setOutMuted(bool muted) { _outMuted = muted; }
    void setMicSensitivity(float value) { _gateSensitivity = 1.0f - value; }
    void setVideoRecorder(IAudioRecorder* recorder) { _recorder = recorder; }
    IAudioRecorder* videoRecorder() const { return _recorder.load(); }
    bool micMuted() const { return _micMuted.load(); }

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
    bool decodePacket(const void* data, unsigned length) override;
    // Lost over received datagrams since the previous call, averaged with the previous
    // ratio; 0 when nothing arrived. GUI thread.
    float dropRate();
    // Samples (48 kHz stereo) waiting in the playback ring.
    std::size_t playbackBuffered() const { return _playbackRing.size(); }

    // The notification's length in ms, 0 when it cannot be played; stopNotification ends it
    // with a short fade when it is already heard. GUI thread.
    std::uint64_t playInactivityNotification();
    void stopNotification() { _notifyStop = true; }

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

    // The longest Opus packet: 120 ms of 48 kHz stereo.
    static constexpr int cMaxDecodedFrames = 5760;
    static constexpr std::size_t cCleanSamples = 1024;
    static constexpr std::size_t cTmpSamples = 15000;
    static constexpr std::size_t cUpmixFrames = 2048;
    static constexpr std::size_t cUplinkFrame = 960;

    // An unset steady-clock time.
    static constexpr std::int64_t cUnset = std::numeric_limits<std::int64_t>::max();
    static std::int64_t _steadyNs();
    std::int64_t _now() const { return _clock(); }

    static int cb(void* output, void* input, unsigned frames, double streamTime, unsigned status, void* user);
    static int cb_in(void* output, void* input, unsigned frames, double streamTime, unsigned status, void* user);

    void _render(std::int16_t* out, unsigned frames, const PlaybackContext& context);
    bool _renderResampled(std::int16_t* out, std::size_t due, const PlaybackContext& context);
    void _captureBlock(std::int16_t* in, unsigned frames, const CaptureContext& context);
    void _trimPlayback(std::int64_t now, unsigned target);
    std::int64_t _notificationSamplesLeft();
    void _mixNotification(std::int16_t* buffer, std::size_t count);
    bool _loadNotification();
    void _logAudioStats();
    void _logCaptureStats();
    void _countSequence(std::uint16_t sequence);
    void _startTxWorker();
    void _stopTxWorker();
    void _txWorker();

    void _post(std::function<void()> task);
    void _lockWorking() { _working.lock(); }
    void _unlockWorking() { _working.unlock(); }

    void _createDeviceContexts(bool enumerate);
    void _enumDevices();
    void _resolveSelection(unsigned defaultIn, unsigned defaultOut);
    void _refreshLists();
    void _chooseOutDevice(unsigned device);
    void _chooseInDevice(unsigned device);
    void _start();
    static unsigned _retryDevice(IAudioBackend& context, unsigned device, const std::string& name, int attempt,
                                 bool input);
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
    void _reinitTask();
    void _postReinit();
    void _onDevicesSettled();
    void _requestReinitAfterXRun(bool input);
    void _resetBufferSizeEscalation();
    bool _canIncreaseBufferSize() const { return _level.load() < cFramebufferSizes.size() - 1; }
    bool _sideNeedsReopen(IAudioBackend& context, bool input);
    unsigned _bufferFrames(unsigned rate) const;
    void _sleep(std::chrono::milliseconds pause) const;

    BackendFactory _factory;
    Timings _timings;
    Clock _clock{&AudioRender::_steadyNs};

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
    std::atomic<IAudioRecorder*> _recorder{nullptr};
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
    // Asked for since the running reinitialisation last looked; with a device listing or not.
    std::atomic<bool> _reinitAsked{false};
    std::atomic<bool> _reinitEnumAsked{false};
    std::atomic<bool> _needToReinit{false};
    std::atomic<bool> _errorStateIn{false};
    std::atomic<float> _outGain{1.0f};
    std::atomic<float> _micGain{0.5f};
    std::atomic<float> _gateSensitivity{0.3f};
    std::atomic<std::int64_t> _lastTrim;

    // Receive statistics. The sequence and the window belong to the UDP thread; dropRate
    // takes the query counters from the GUI thread.
    std::uint16_t _previousSequence = 0;
    bool _sequenceKnown = false;
    std::atomic<bool> _sequenceRestart{false};
    std::atomic<std::uint64_t> _received{0};
    std::atomic<std::uint64_t> _lost{0};
    std::uint64_t _windowReceived = 0;
    std::uint64_t _windowLost = 0;
    std::int64_t _windowStart;
    std::atomic<bool> _statsReset{false};
    float _lastLossRatio = 0;
    std::atomic<std::int64_t> _statisticsWindowNs;
    std::atomic<std::int64_t> _trimIntervalNs;

    // Uplink statistics, taken and cleared with each statistics line.
    std::atomic<std::uint64_t> _captureCallbacks{0};
    std::atomic<std::uint64_t> _lateCallbacks{0};
    std::atomic<std::uint64_t> _longestCallbackUs{0};
    std::atomic<std::uint64_t> _framesSent{0};
    std::atomic<std::int32_t> _peak{0};

    // The notification: the sound is loaded once, while nothing plays, and never changes;
    // the mixer's state belongs to the output callback.
    std::vector<std::int16_t> _notifySound;
    std::uint64_t _notifyFrames = 0;
    std::uint64_t _notifyDuration = 0;
    std::atomic<std::int64_t> _notifyLeft{0};
    std::atomic<bool> _notifyStop{false};
    std::int64_t _notifyLastSeen = 0;
    bool _notifyStarted = false;
    std::uint64_t _stopFadeLength = 0;
    std::uint64_t _stopFadeRemaining = 0;

    // The output callback's scratch: ring audio on its way to the resampler, and converted
    // samples waiting for the next period.
    std::array<std::int16_t, cCleanSamples> _cleanBuf{};
    std::array<std::int16_t, cTmpSamples> _tmpBuf{};
    // The capture callback's: a mono 48 kHz block copied to both channels.
    std::array<std::int16_t, cUpmixFrames * 2> _upmixBuf{};
    Core::Net::WarningThrottle _outWarnings;
    Core::Net::WarningThrottle _inWarnings;

    std::thread _txThread;
    std::atomic<bool> _txRunning{false};
    std::mutex _txWakeLock;
    std::condition_variable _txWake;

    std::atomic<unsigned> _level{0};
    std::array<std::int64_t, 2> _xrunWindowStart;
    std::array<unsigned, 2> _xrunWindowCount{};
    std::array<std::atomic<std::uint64_t>, 2> _xrunTotal{};
    std::atomic<std::uint64_t> _playbackCallbacks{0};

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
