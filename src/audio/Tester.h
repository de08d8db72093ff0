#pragma once

#include "audio/CBuffer.h"
#include "audio/IAudioBackend.h"
#include "audio/WavReader.h"
#include "base/LoopThread.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QFile>
#include <QObject>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SwrContext;

namespace Platform {
class IPlatform;
}

namespace Core::Audio {

// The settings page's audio check, apart from the session engine: an output test plays one
// built-in sound on an output device, an input test plays the microphone back at once on
// an output device. It has its own device contexts, and its device work (opening, the
// waits for a Bluetooth headset to change profile) runs in order on its own thread
// ("vtrl-audiotest"): the calls below only post there and never hold their caller. What
// came of them shows in the properties, which belong to the tester's own thread.
class Tester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float inputLevel READ inputLevel NOTIFY inputLevelChanged)
    Q_PROPERTY(float outputLevel READ outputLevel NOTIFY outputLevelChanged)
    Q_PROPERTY(unsigned currentInDevice READ currentInDevice NOTIFY currentInDeviceChanged)
    Q_PROPERTY(unsigned currentOutDevice READ currentOutDevice NOTIFY currentOutDeviceChanged)
    Q_PROPERTY(bool inTestRunning READ inTestRunning NOTIFY inTestRunningChanged)
    Q_PROPERTY(bool outTestRunning READ outTestRunning NOTIFY outTestRunningChanged)
public:
    using BackendFactory = std::function<std::unique_ptr<IAudioBackend>(IAudioBackend::Direction)>;

    enum class OutFile { Wav2 = 0, Wav3 = 1, SessionInactive = 2, VMFound = 3 };
    Q_ENUM(OutFile)

    static constexpr unsigned cNoDevice = 0xFFFF;
    static constexpr unsigned cStreamFrames = 512;

    // The pauses of the headset handling; tests shorten them.
    struct Timings
    {
        std::chrono::milliseconds profilePoll{150};
        std::chrono::milliseconds warmup{250};
    };

    // Without a factory the tester uses RtAudio on PulseAudio.
    explicit Tester(Platform::IPlatform* platform, QObject* parent = nullptr, BackendFactory factory = {});
    ~Tester() override;

    void setTimings(const Timings& timings);

    void reinit();
    // An output test of that sound, or a loopback from the input to the output device; run
    // starts what was prepared.
    void setupTest(unsigned outDevice, OutFile sound);
    void setupTest(unsigned inDevice, unsigned outDevice);
    // Prepares and, when that worked, starts such a test in one step on the work thread
    // (through the headset pauses, which no caller waits for); answer then runs on the
    // tester's own thread with whether the test started.
    using Answer = std::function<void(bool started)>;
    void startTest(unsigned outDevice, OutFile sound, Answer answer);
    void startTest(unsigned inDevice, unsigned outDevice, Answer answer);

    float inputLevel() const { return _inputLevel; }
    float outputLevel() const { return _outputLevel; }
    unsigned currentInDevice() const { return _currentIn; }
    unsigned currentOutDevice() const { return _currentOut; }
    bool inTestRunning() const { return _inTestRunning; }
    bool outTestRunning() const { return _outTestRunning; }

public slots:
    void run();
    void stop();
    void changeInput(unsigned device);
    void changeOutput(unsigned device);

signals:
    void inputLevelChanged();
    void outputLevelChanged();
    void currentInDeviceChanged();
    void currentOutDeviceChanged();
    void inTestRunningChanged();
    void outTestRunningChanged();
    // The output test's sound has played to its end; emitted on the output thread.
    void requestStop();

private:
    using Direction = IAudioBackend::Direction;
    using Ring = Core::Net::CBuffer<std::int16_t, 15000>;
    static constexpr std::size_t cBufferSamples = 15000;

    static int _cb(void* output, void* input, unsigned frames, double streamTime, unsigned status, void* user);
    static int _cb_in(void* output, void* input, unsigned frames, double streamTime, unsigned status, void* user);

    void _post(std::function<void()> task);
    // From the work thread: the answer on the tester's thread.
    void _answer(Answer answer, bool started);
    // State published to the tester's own thread, with its signal.
    void _publishRunning(bool input, bool running);
    void _publishDevice(bool input, unsigned device);
    void _publishLevels();

    void _reinit();
    bool _setupOutput(unsigned outDevice, OutFile sound);
    std::pair<bool, bool> _setupInput(unsigned inDevice, unsigned outDevice);
    void _run();
    void _stop();
    void _changeInput(unsigned device);
    void _changeOutput(unsigned device);
    void _reset();
    bool _prepareDevice(IAudioBackend::StreamParameters& parameters, unsigned device, Direction direction);
    bool _initOutputWAV(OutFile sound);
    bool _openStream(const IAudioBackend::StreamParameters* input, const IAudioBackend::StreamParameters& output,
                     unsigned outRate, unsigned inRate);
    bool _openOutput(const IAudioBackend::StreamParameters& output, unsigned rate);
    void _waitForBluetoothOutputReady(unsigned device);
    void _warmupBluetoothInput(unsigned device);
    bool _initResamplers(unsigned inRate, unsigned outRate);
    void _freeResamplers();
    void _renderLoopback(std::int16_t* out, unsigned frames);
    void _renderConverted(std::int16_t* out, unsigned frames);

    Platform::IPlatform* _platform;
    BackendFactory _factory;

    // The tester's own thread's.
    float _inputLevel = 0;
    float _outputLevel = 0;
    unsigned _currentIn = 0;
    unsigned _currentOut = 0;
    bool _inTestRunning = false;
    bool _outTestRunning = false;

    // Everything below belongs to the work thread; the callbacks read what is set up before
    // the streams start and is released only after they closed.
    LoopThread _worker;
    QObject* _workContext;
    Timings _timings;
    std::unique_ptr<IAudioBackend> _outCtx;
    std::unique_ptr<IAudioBackend> _inCtx;
    unsigned _inDevice = 0;
    unsigned _outDevice = 0;
    std::string _inName;
    std::string _outName;
    bool _inRunning = false;
    bool _outRunning = false;
    bool _loopback = false;
    unsigned _inChannels = 0;
    unsigned _outChannels = 0;
    unsigned _inRate = 0;
    unsigned _outRate = 0;

    QFile _soundFile;
    std::uint8_t* _soundImage = nullptr;
    WavReader _reader;
    // The sound as the output stream plays it: converted to its rate and channels.
    std::vector<std::int16_t> _sound;
    std::size_t _soundPosition = 0;
    std::atomic<bool> _soundEnded{false};

    Ring _ring;
    AVChannelLayout _inLayout{};
    AVChannelLayout _outLayout{};
    SwrContext* _converter = nullptr;
    std::uint8_t** _convertBuffer = nullptr;
    int _convertCapacity = 0;
    std::array<std::int16_t, cBufferSamples> _scratch{};
    std::array<std::int16_t, cBufferSamples> _convertIn{};
    std::array<std::int16_t, cBufferSamples> _pending{};
    std::size_t _pendingCount = 0;
};

} // namespace Core::Audio
