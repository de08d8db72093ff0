/*
 * Tries out audio devices by playing a built-in sound on an output or by feeding a microphone back
 * to it. The public calls only queue work for one worker thread; there a setup opens the streams,
 * _run starts them, _stop halts them and _reset closes them and drops what their callbacks used.
 * _reinit has to create the contexts before a setup can succeed. The input callback writes to
 * _ring and the output callback reads from it, directly or through the resampler. Results go back
 * as posts to the tester's own thread, where the change signals are emitted.
 */
#include "audio/Tester.h"

#include "audio/DeviceChoice.h"
#include "audio/RtAudioBackend.h"
#include "base/CrossThread.h"
#include "platform/IPlatform.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <cstring>
#include <thread>

Q_LOGGING_CATEGORY(lgTester, "AudioTester")

namespace Core::Audio {

namespace {

using DeviceInfo = IAudioBackend::DeviceInfo;
using DeviceChoice::offersHandsFreeRate;
using DeviceChoice::usable;

// Bounds the wait for a headset's output: 12 sleeps of _timings.profilePoll, after which the test
// goes on with whatever the device then offers.
constexpr int cOutputWaitPolls = 12;

// Indexed by the numeric value of OutFile in _initOutputWAV, so the order here has to follow that
// enum. The ":/" prefix makes these Qt resource paths.
const char* const cOutFiles[] = {":/wav2.wav", ":/wav3.wav", ":/sessionInactive.wav", ":/VMfound.wav"};

// A headset shows up as an output-only and an input-only device of one name.
bool hasCompanionInputEndpoint(IAudioBackend& input, const DeviceInfo& output)
{
    // Only an output without inputs can be one half of such a pair. This check costs nothing,
    // while the loop below asks the layer about device after device.
    if (!output.probed || output.outputChannels == 0 || output.inputChannels != 0)
        return false;
    const unsigned count = input.deviceCount();
    for (unsigned i = 0; i < count; ++i) {
        const DeviceInfo info = input.deviceInfo(i);
        if (info.probed && info.inputChannels > 0 && info.outputChannels == 0 && info.name == output.name)
            return true;
    }
    return false;
}

// The callback keeps the pointer and not the text, so prefix has to outlive the stream; string
// literals do. It may run on a stream thread, or inside a failing open while the backend holds its
// listing lock, so it only logs and must not ask for devices.
IAudioBackend::ErrorCallback makeErrCallback(const char* prefix)
{
    return [prefix](IAudioBackend::ErrorType type, const std::string& text) {
        qCWarning(lgTester) << prefix << "Error:" << static_cast<int>(type) << text.c_str();
    };
}

// Keeps the warm-up stream going and drops what it records.
int warmupInputCallback(void*, void*, unsigned, double, unsigned, void*)
{
    return 0;
}

} // namespace

// An empty factory falls back to RtAudioBackend. _workContext has no parent, since Qt refuses to
// move an object with a parent to another thread; tasks posted to it run on the worker.
Tester::Tester(Platform::IPlatform* platform, QObject* parent, BackendFactory factory)
    : QObject(parent),
      _platform(platform),
      _factory(factory ? std::move(factory) : [](Direction direction) -> std::unique_ptr<IAudioBackend> {
          return std::make_unique<RtAudioBackend>(direction);
      }),
      _worker(QStringLiteral("vtrl-audiotest")),
      _workContext(new QObject)
{
    // _cb emits requestStop on the layer's audio thread. The tester lives on another thread, so Qt
    // queues the call, and the stream is not stopped from inside its own callback.
    connect(this, &Tester::requestStop, this, &Tester::stop);
    _workContext->moveToThread(&_worker);
    // Runs in the ending worker thread itself. Qt still handles deferred deletions after finished,
    // so the context is deleted in the thread it belongs to.
    connect(&_worker, &QThread::finished, _workContext, &QObject::deleteLater, Qt::DirectConnection);
    _worker.start();
}

// The order matters: the worker ends first, then _reset closes the streams while the ring, the
// sound and the converter their callbacks use still exist, and only then do the contexts go. The
// channel layouts are released here because _reset leaves them for _initResamplers to replace.
Tester::~Tester()
{
    _worker.stop();
    // The work thread has ended: its state is ours now.
    _reset();
    _outCtx.reset();
    _inCtx.reset();
    av_channel_layout_uninit(&_inLayout);
    av_channel_layout_uninit(&_outLayout);
}

// Tasks run one at a time in the order they were posted, also when posted from the worker itself.
// That is why the methods with a leading underscore can share the contexts and the device state
// without a lock. A long task, such as a setup that sleeps, holds up those behind it, a stop
// included.
void Tester::_post(std::function<void()> task)
{
    QMetaObject::invokeMethod(_workContext, std::move(task), Qt::QueuedConnection);
}

void Tester::setTimings(const Timings& timings)
{
    _post([this, timings] { _timings = timings; });
}

void Tester::reinit()
{
    _post([this] { _reinit(); });
}

void Tester::setupTest(unsigned outDevice, OutFile sound)
{
    _post([this, outDevice, sound] { _setupOutput(outDevice, sound); });
}

// Here the first argument is the input device, while the overload with a sound takes the output
// device first.
void Tester::setupTest(unsigned inDevice, unsigned outDevice)
{
    _post([this, inDevice, outDevice] { _setupInput(inDevice, outDevice); });
}

// Setup and start form one task, so no other queued call can come between them. The answer carries
// the setup's result; whether the streams then run shows in the running flags.
void Tester::startTest(unsigned outDevice, OutFile sound, Answer answer)
{
    _post([this, outDevice, sound, answer = std::move(answer)] {
        const bool started = _setupOutput(outDevice, sound);
        if (started)
            _run();
        _answer(answer, started);
    });
}

void Tester::startTest(unsigned inDevice, unsigned outDevice, Answer answer)
{
    _post([this, inDevice, outDevice, answer = std::move(answer)] {
        const std::pair<bool, bool> prepared = _setupInput(inDevice, outDevice);
        const bool started = prepared.first && prepared.second;
        if (started)
            _run();
        _answer(answer, started);
    });
}

// Posts the answer to the tester's thread, so the caller's function does not run on the worker. An
// empty answer is allowed and posts nothing.
void Tester::_answer(Answer answer, bool started)
{
    // Dropped with the tester when it goes first.
    if (answer)
        CrossThread::post(this, [answer = std::move(answer), started] { answer(started); });
}

void Tester::run()
{
    _post([this] { _run(); });
}

void Tester::stop()
{
    _post([this] { _stop(); });
}

void Tester::changeInput(unsigned device)
{
    _post([this, device] { _changeInput(device); });
}

void Tester::changeOutput(unsigned device)
{
    _post([this, device] { _changeOutput(device); });
}

// Keeps two copies of the flag: one the worker reads at once, for example in _changeInput, and one
// for the tester's thread, set there just before its signal. The second lags until that thread
// handles the post. The signal is emitted even when the value stays the same.
void Tester::_publishRunning(bool input, bool running)
{
    (input ? _inRunning : _outRunning) = running;
    CrossThread::post(this, [this, input, running] {
        if (input) {
            _inTestRunning = running;
            emit inTestRunningChanged();
        } else {
            _outTestRunning = running;
            emit outTestRunningChanged();
        }
    });
}

// Split like _publishRunning: the worker's copy changes at once and the tester's copy with the
// posted call.
void Tester::_publishDevice(bool input, unsigned device)
{
    (input ? _inDevice : _outDevice) = device;
    CrossThread::post(this, [this, input, device] {
        if (input) {
            _currentIn = device;
            emit currentInDeviceChanged();
        } else {
            _currentOut = device;
            emit currentOutDeviceChanged();
        }
    });
}

// Nothing measures the levels: they stay 0.
void Tester::_publishLevels()
{
    CrossThread::post(this, [this] {
        _inputLevel = 0;
        emit inputLevelChanged();
        _outputLevel = 0;
        emit outputLevelChanged();
    });
}

void Tester::_reinit()
{
    // Open streams are closed before their contexts are replaced below. The remembered device
    // numbers and names survive _reset, so the choice can be made again from them.
    if (_outCtx && _inCtx)
        _reset();
    _outCtx = _factory(Direction::Output);
    _inCtx = _factory(Direction::Input);
    qCInfo(lgTester) << "Init with:" << _outCtx->apiName().c_str();
    // The new context is asked with the old number, the old name and the layer's default together.
    // If the result is cNoDevice, nothing is published and the earlier choice stays.
    const unsigned in = DeviceChoice::resolve(*_inCtx, _inDevice, _inName, _inCtx->defaultInputDevice(), true);
    if (in != cNoDevice) {
        _publishDevice(true, in);
        _inName = _inCtx->deviceInfo(in).name;
    }
    const unsigned out = DeviceChoice::resolve(*_outCtx, _outDevice, _outName, _outCtx->defaultOutputDevice(), false);
    if (out != cNoDevice) {
        _publishDevice(false, out);
        _outName = _outCtx->deviceInfo(out).name;
    }
}

// Fills in the stream parameters and records the side's name, rate and channel count, which the
// callbacks and the resampler work with later. In a loopback test the input has to be prepared
// first: it sets _loopback, which the choice of the output rate depends on. An unusable device
// returns false before any of that state changes.
bool Tester::_prepareDevice(IAudioBackend::StreamParameters& parameters, unsigned device, Direction direction)
{
    const bool input = direction == Direction::Input;
    parameters.deviceId = device;
    const DeviceInfo info = (input ? _inCtx : _outCtx)->deviceInfo(device);
    if (!usable(info, input))
        return false;
    // Two channels at most: the loopback code knows only mono and stereo.
    const unsigned channels = std::min(DeviceChoice::channelsOf(info, input), 2u);
    parameters.nChannels = channels;
    parameters.firstChannel = 0;
    if (input) {
        _loopback = true;
        _publishDevice(true, device);
        _inName = info.name;
        _inChannels = channels;
        _inRate = info.preferredSampleRate;
        qCDebug(lgTester) << "  In device :" << device << "Samplerate:" << _inRate << "Channels:" << channels
                          << info.name.c_str();
        return true;
    }
    _publishDevice(false, device);
    _outName = info.name;
    _outChannels = channels;
    _outRate = info.preferredSampleRate;
    // A headset in its hands-free profile plays at its microphone's rate.
    if (_loopback && hasCompanionInputEndpoint(*_inCtx, info) && offersHandsFreeRate(info) &&
        info.currentSampleRate != 0 && (info.outputChannels == 1 || info.currentSampleRate < info.preferredSampleRate))
        _outRate = info.currentSampleRate;
    qCDebug(lgTester) << "  Out device:" << device << "Samplerate:" << _outRate << "Channels:" << channels
                      << info.name.c_str();
    return true;
}

bool Tester::_setupOutput(unsigned outDevice, OutFile sound)
{
    // Checked before _reset, so a wrong number leaves a running test alone.
    if (!_outCtx || outDevice >= _outCtx->deviceCount()) {
        qCWarning(lgTester) << "Wrong device ID supplied, Out:" << outDevice;
        return false;
    }
    qCDebug(lgTester) << "Starting Output audio test...";
    // Closes the microphone of an earlier loopback test and clears _loopback, which makes _cb play
    // the sound. The wait comes after it because a headset can leave its hands-free profile only
    // once its microphone is released.
    _reset();
    _waitForBluetoothOutputReady(outDevice);
    if (sound == OutFile::SessionInactive)
        qCInfo(lgTester) << "SessionInactive: output-only setup, input stream disabled.";
    IAudioBackend::StreamParameters output;
    // The device has to come first: _initOutputWAV converts to the _outRate and _outChannels that
    // _prepareDevice sets.
    if (!_prepareDevice(output, outDevice, Direction::Output) || !_initOutputWAV(sound))
        return false;
    return _openStream(nullptr, output, _outRate, 0);
}

// The sound is converted once, here, to what the output stream plays.
bool Tester::_initOutputWAV(OutFile sound)
{
    const QString path = QString::fromLatin1(cOutFiles[static_cast<int>(sound)]);
    if (!_soundFile.isOpen()) {
        qCDebug(lgTester) << "  Prepare file for playback:" << path;
        _soundFile.setFileName(path);
        if (!_soundFile.open(QIODevice::ReadOnly)) {
            qCWarning(lgTester) << "Failed to open file:" << path;
            return false;
        }
    }
    if (_soundImage)
        _soundFile.unmap(_soundImage);
    _soundImage = _soundFile.map(0, _soundFile.size());
    if (!_soundImage || !_reader.open(_soundImage, static_cast<std::uint64_t>(_soundFile.size()))) {
        qCWarning(lgTester) << "Failed to map file for read.";
        return false;
    }
    const WavReader::Header& format = _reader.header();
    std::vector<std::int16_t> pcm(format.dataSize / sizeof(std::int16_t));
    // readNext answers in bytes, so the buffer shrinks to the samples that were really read.
    pcm.resize(_reader.readNext(pcm.data(), pcm.size() * sizeof(std::int16_t)) / sizeof(std::int16_t));
    const int frames = static_cast<int>(pcm.size() / format.channels);

    AVChannelLayout from{};
    AVChannelLayout to{};
    av_channel_layout_default(&from, format.channels);
    av_channel_layout_default(&to, static_cast<int>(_outChannels));
    SwrContext* converter = nullptr;
    const bool made = swr_alloc_set_opts2(&converter, &to, AV_SAMPLE_FMT_S16, static_cast<int>(_outRate), &from,
                                          AV_SAMPLE_FMT_S16, static_cast<int>(format.sampleRate), 0, nullptr) >= 0 &&
                      swr_init(converter) >= 0;
    av_channel_layout_uninit(&from);
    av_channel_layout_uninit(&to);
    if (!made) {
        swr_free(&converter);
        qCWarning(lgTester) << "Failed to init resampler context";
        return false;
    }
    // One second at 44100 Hz becomes 48000 frames at 48000 Hz, and with the margin room is 49024.
    // The margin leaves space for what the flush below adds.
    const int room = static_cast<int>(av_rescale_rnd(frames, _outRate, format.sampleRate, AV_ROUND_UP)) + 1024;
    _sound.assign(static_cast<std::size_t>(room) * _outChannels, 0);
    auto* target = reinterpret_cast<std::uint8_t*>(_sound.data());
    const auto* source = reinterpret_cast<const std::uint8_t*>(pcm.data());
    // The resampler holds back some samples for its filter. The second call, without input, drains
    // them right behind the first result; without it the end of the sound would be cut off.
    const int first = swr_convert(converter, &target, room, &source, frames);
    int flushed = 0;
    if (first >= 0) {
        target = reinterpret_cast<std::uint8_t*>(_sound.data() + std::size_t(first) * _outChannels);
        flushed = swr_convert(converter, &target, room - first, nullptr, 0);
    }
    swr_free(&converter);
    if (first < 0 || flushed < 0) {
        qCWarning(lgTester) << "Failed to get resampled buffer size";
        return false;
    }
    // The size has to be exact, because _cb takes the end of _sound as the end of the test.
    // Resetting the position and the flag lets the sound play from its start and ask for one stop
    // again.
    _sound.resize(static_cast<std::size_t>(first + flushed) * _outChannels);
    _soundPosition = 0;
    _soundEnded = false;
    return true;
}

std::pair<bool, bool> Tester::_setupInput(unsigned inDevice, unsigned outDevice)
{
    // The answer is remembered by the platform; the test goes on either way.
    if (_platform)
        _platform->audioAllowed();
    const bool inValid = _inCtx && inDevice < _inCtx->deviceCount();
    const bool outValid = _outCtx && outDevice < _outCtx->deviceCount();
    if (!inValid || !outValid) {
        qCWarning(lgTester) << "Wrong device IDs supplied, In:" << inDevice << "Out:" << outDevice;
        return {inValid, outValid};
    }
    qCDebug(lgTester) << "Starting Input/Output audio test...";
    _reset();
    // Comes before _prepareDevice, so the rates and channels read there are those the headset
    // shows after the switch.
    _warmupBluetoothInput(inDevice);
    IAudioBackend::StreamParameters input;
    IAudioBackend::StreamParameters output;
    const bool inReady = _prepareDevice(input, inDevice, Direction::Input);
    // The output is prepared only when the input is ready, so an unusable input reports both sides
    // as not ready.
    const bool outReady = inReady && _prepareDevice(output, outDevice, Direction::Output);
    if (!inReady || !outReady)
        return {inReady, outReady};
    // The two streams open together or not at all, so both halves of the answer are the same.
    const bool opened = _openStream(&input, output, _outRate, _inRate);
    return {opened, opened};
}

// _outChannels must already match output.nChannels: _cb sizes what it writes by _outChannels, and
// a larger count than the stream's would run past the layer's buffer. frames goes in as a wish and
// comes back as the layer's choice, which is only logged, since _cb is told the size of each
// period.
bool Tester::_openOutput(const IAudioBackend::StreamParameters& output, unsigned rate)
{
    unsigned frames = cStreamFrames;
    const IAudioBackend::Result opened =
        _outCtx->openStream(&output, nullptr, rate, &frames, &Tester::_cb, this, makeErrCallback("Out:"));
    if (opened.ok())
        qCDebug(lgTester) << "Stream has been opened, frames:" << frames << "sampeRate:" << _outCtx->streamSampleRate();
    else
        qCWarning(lgTester) << "Failed to open out stream:" << opened.text.c_str();
    return opened.ok();
}

// Without an input it opens the output just as asked. Otherwise the microphone opens first, the
// output is looked at again, and its format is settled from both before it opens. On failure no
// stream of the pair stays open.
bool Tester::_openStream(const IAudioBackend::StreamParameters* input, const IAudioBackend::StreamParameters& output,
                         unsigned outRate, unsigned inRate)
{
    if (!input) {
        _outRate = outRate;
        return _openOutput(output, outRate);
    }
    unsigned frames = cStreamFrames;
    const IAudioBackend::Result in =
        _inCtx->openStream(nullptr, input, inRate, &frames, &Tester::_cb_in, this, makeErrCallback("In:"));
    if (!in.ok()) {
        qCWarning(lgTester) << "Failed to open in stream:" << in.text.c_str();
        return false;
    }
    // From here on the rate the stream really has counts, not the one asked for, since the
    // conversion is set up from it.
    _inRate = _inCtx->streamSampleRate();
    qCDebug(lgTester) << "Input stream has been opened, frames:" << frames << "sampeRate:" << _inRate;

    // Opening a headset's microphone can change its output side.
    IAudioBackend::StreamParameters chosen = output;
    unsigned rate = outRate;
    const DeviceInfo info = _outCtx->deviceInfo(output.deviceId);
    if (info.probed && info.outputChannels > 0) {
        const unsigned channels = std::min(info.outputChannels, 2u);
        if (info.preferredSampleRate != rate || channels != chosen.nChannels)
            qCDebug(lgTester) << "  Refreshed out device after input start:" << output.deviceId
                              << "Samplerate:" << info.preferredSampleRate << "Channels:" << channels
                              << info.name.c_str();
        rate = info.preferredSampleRate;
        chosen.nChannels = channels;
    }
    // One name on both sides means one headset. If its microphone opened at 16000 while the output
    // prefers 48000, the output is tried at 16000 too, and with equal rates _cb needs no
    // resampling. Empty names do not count as a match.
    const bool mirrored = !_inName.empty() && _inName == _outName && _inRate != rate;
    if (mirrored) {
        rate = _inRate;
        qCDebug(lgTester) << "  Mirroring output sample rate to active input profile:"
                          << "sampeRate:" << rate << "Channels:" << chosen.nChannels;
    }
    // Sets what the output callback reads, so it has to run before each attempt to open. The old
    // converter goes first, because it was built for the format of the attempt before.
    auto prepare = [this](unsigned withRate, unsigned channels) {
        _outRate = withRate;
        _outChannels = channels;
        _freeResamplers();
        if (_inRate != _outRate || _inChannels != _outChannels)
            _initResamplers(_inRate, _outRate);
    };
    prepare(rate, chosen.nChannels);
    bool opened = _openOutput(chosen, rate);
    // Only a mirrored format has fall-backs. With a mono microphone at 16000 and a stereo output,
    // the attempts are 16000 stereo, 16000 mono, and last the rate and channels chosen before the
    // microphone was opened. Without a mono microphone or a stereo output the middle attempt is
    // left out.
    if (!opened && mirrored) {
        if (chosen.nChannels == 2 && _inChannels == 1) {
            qCDebug(lgTester) << "Mirrored stereo output was rejected, retry with mono output";
            chosen.nChannels = 1;
            prepare(rate, 1);
            opened = _openOutput(chosen, rate);
            if (!opened)
                qCDebug(lgTester) << "Mirrored mono output was rejected, retry with device preferred format";
        } else {
            qCDebug(lgTester) << "Mirrored output profile was rejected, retry with device preferred format";
        }
        if (!opened) {
            chosen.nChannels = output.nChannels;
            prepare(outRate, output.nChannels);
            opened = _openOutput(chosen, outRate);
        }
    }
    // An input left open would keep the microphone in use and make _run take the next start for a
    // loopback test.
    if (!opened && _inCtx->isStreamOpen())
        _inCtx->closeStream();
    return opened;
}

// Builds the converter and its output buffer from one format to the other. When a step fails,
// _converter ends up null, which _renderConverted takes as a sign to leave the period silent.
bool Tester::_initResamplers(unsigned inRate, unsigned outRate)
{
    if (inRate == outRate && _inChannels == _outChannels)
        return true;
    av_channel_layout_uninit(&_inLayout);
    av_channel_layout_uninit(&_outLayout);
    av_channel_layout_default(&_inLayout, static_cast<int>(_inChannels));
    av_channel_layout_default(&_outLayout, static_cast<int>(_outChannels));
    const int made = swr_alloc_set_opts2(&_converter, &_outLayout, AV_SAMPLE_FMT_S16, static_cast<int>(outRate),
                                         &_inLayout, AV_SAMPLE_FMT_S16, static_cast<int>(inRate), 0, nullptr);
    if (made < 0) {
        qCWarning(lgTester) << "Failed to allocate resampler context:" << made;
        return false;
    }
    // A mono microphone plays on both channels at its own level, as without conversion.
    if (_inChannels == 1 && _outChannels == 2) {
        const double bothAtUnity[2] = {1.0, 1.0};
        // Has to stand between allocating and swr_init, which fixes the mixing. With a single
        // input channel and a stride of 1, the two entries are the gains of left and right.
        swr_set_matrix(_converter, bothAtUnity, 1);
    }
    if (swr_init(_converter) < 0) {
        qCWarning(lgTester) << "Failed to init resampler context";
        swr_free(&_converter);
        return false;
    }
    // Room for the most one period can convert: the whole loopback ring, so the output
    // callback never allocates.
    const std::int64_t mostIn = static_cast<std::int64_t>(cBufferSamples / _inChannels) + 64;
    // Rounded up, so the last partial frame has room too: 1000 input frames at 16000 Hz need 3000
    // at 48000 Hz.
    _convertCapacity = static_cast<int>(av_rescale_rnd(mostIn, outRate, inRate, AV_ROUND_UP));
    // Alignment 1 packs the samples without padding, so _renderConverted can copy them out as one
    // interleaved run from _convertBuffer[0].
    if (av_samples_alloc_array_and_samples(&_convertBuffer, nullptr, static_cast<int>(_outChannels), _convertCapacity,
                                           AV_SAMPLE_FMT_S16, 1) < 0) {
        qCWarning(lgTester) << "Failed to allocate resampler buffer";
        _convertBuffer = nullptr;
        swr_free(&_converter);
        return false;
    }
    return true;
}

// The sample block goes before the array that points to it. The pointers become null, so a second
// call does no harm. The output stream must be closed by then, as its callback uses all of this.
void Tester::_freeResamplers()
{
    if (_convertBuffer) {
        av_freep(&_convertBuffer[0]);
        av_freep(&_convertBuffer);
    }
    _convertCapacity = 0;
    swr_free(&_converter);
}

void Tester::_run()
{
    if (!_outCtx || !_outCtx->isStreamOpen()) {
        qCWarning(lgTester) << "run(): Stream was not opened";
        return;
    }
    // An open input is what tells a loopback test from a sound test. _reinit creates both contexts
    // together, so the check of _outCtx above covers this one.
    if (!_inCtx->isStreamOpen()) {
        const IAudioBackend::Result started = _outCtx->startStream();
        if (started.ok())
            _publishRunning(false, true);
        else
            qCWarning(lgTester) << "Failed to start the stream:" << started.text.c_str();
        return;
    }
    const IAudioBackend::Result in = _inCtx->startStream();
    // The output starts only once the microphone runs; otherwise an empty result takes its place
    // and nothing is published as running.
    const IAudioBackend::Result out = in.ok() ? _outCtx->startStream() : IAudioBackend::Result{};
    if (in.ok() && out.ok())
        _publishRunning(_loopback, true);
    else
        qCWarning(lgTester) << "Failed to start the stream:" << out.text.c_str();
}

// Stops the streams but leaves them open, so _run can start them again without a new setup. It
// also serves when nothing runs: the flags and levels are then simply published once more.
void Tester::_stop()
{
    if (_outCtx && _outCtx->isStreamRunning()) {
        qCDebug(lgTester) << "Stopping the stream...";
        const bool outStopped = _outCtx->stopStream().ok();
        const bool inStopped = !_inCtx->isStreamRunning() || _inCtx->stopStream().ok();
        if (!outStopped || !inStopped)
            qCWarning(lgTester) << "Error by stopping:" << (outStopped ? "input" : "output");
    }
    // Cleared after the stops, so the next start does not begin with old microphone sound.
    _ring.clear();
    qCDebug(lgTester) << "Stop(): reset indicators.";
    _publishRunning(true, false);
    _publishRunning(false, false);
    _publishLevels();
}

// Brings the tester back to the state before a setup. The streams close first, because their
// callbacks read _sound, _ring and the converter, which are dropped after that. Only the device
// numbers and names are kept for the next setup.
void Tester::_reset()
{
    _stop();
    if (_outCtx && _outCtx->isStreamOpen())
        _outCtx->closeStream();
    if (_inCtx && _inCtx->isStreamOpen())
        _inCtx->closeStream();
    if (_soundImage)
        _soundFile.unmap(_soundImage);
    _soundImage = nullptr;
    _soundFile.close();
    _reader.close();
    _sound.clear();
    _loopback = false;
    _inChannels = _outChannels = 0;
    _ring.clear();
    // Converted samples left over from this test may have another rate or channel count than the
    // next one plays.
    _pendingCount = 0;
    _freeResamplers();
}

void Tester::_changeInput(unsigned device)
{
    _publishDevice(true, device);
    _inName = _inCtx && device < _inCtx->deviceCount() ? _inCtx->deviceInfo(device).name : std::string();
    qCDebug(lgTester) << "Requested in index" << device << _inName.c_str();
    // _inRunning is read before _setupInput, whose _reset clears it. With no loopback test
    // running, the new device is only remembered for later.
    if (_inRunning && _setupInput(device, _outDevice).second)
        _run();
}

void Tester::_changeOutput(unsigned device)
{
    const std::string name = _outCtx && device < _outCtx->deviceCount() ? _outCtx->deviceInfo(device).name : "";
    qCDebug(lgTester) << "Requested out index" << device << name.c_str();
    _publishDevice(false, device);
    _outName = name;
    // The flags are read before the setups below clear them. A loopback test is set up again with
    // the same microphone. A sound test starts over with Wav3, whichever sound was playing, since
    // the choice is not remembered.
    if (_inRunning) {
        if (_setupInput(_inDevice, device).second)
            _run();
    } else if (_outRunning) {
        if (_setupOutput(device, OutFile::Wav3))
            _run();
    }
}

// Gives a headset time to return from its hands-free profile before a sound test. Nothing asks
// whether the device is Bluetooth: an input of the same name and offersHandsFreeRate decide. An
// output that already has two channels at 48000 returns at once, while one at 16000 mono is
// polled.
void Tester::_waitForBluetoothOutputReady(unsigned device)
{
    DeviceInfo info = _outCtx->deviceInfo(device);
    if (!usable(info, false) || !hasCompanionInputEndpoint(*_inCtx, info) || !offersHandsFreeRate(info) ||
        (info.outputChannels >= 2 && info.currentSampleRate == 48000))
        return;
    qCDebug(lgTester) << "Wait for BT output profile to restore before output-only test:" << device << info.name.c_str()
                      << "preferred samplerate:" << info.preferredSampleRate
                      << "current samplerate:" << info.currentSampleRate << "output channels:" << info.outputChannels;
    for (int poll = 0; poll < cOutputWaitPolls; ++poll) {
        // Blocks the worker, so a stop posted meanwhile runs only after the setup. Running out of
        // polls is no failure: the caller goes on and reads the device again.
        std::this_thread::sleep_for(_timings.profilePoll);
        info = _outCtx->deviceInfo(device);
        qCDebug(lgTester) << "  BT output wait poll:"
                          << "preferred samplerate:" << info.preferredSampleRate
                          << "current samplerate:" << info.currentSampleRate
                          << "output channels:" << info.outputChannels;
        if (info.probed && info.outputChannels >= 2 && info.currentSampleRate == 48000) {
            qCDebug(lgTester) << "BT output profile restored:" << info.outputChannels
                              << "channels samplerate:" << info.currentSampleRate;
            break;
        }
    }
    info = _outCtx->deviceInfo(device);
    qCDebug(lgTester) << "BT output profile after wait:"
                      << "preferred samplerate:" << info.preferredSampleRate
                      << "current samplerate:" << info.currentSampleRate << "output channels:" << info.outputChannels;
}

// Briefly opens a headset's microphone so that its profile switch is over before the real test
// reads the formats. A failure is only logged and the test goes on.
void Tester::_warmupBluetoothInput(unsigned device)
{
    const DeviceInfo info = _inCtx->deviceInfo(device);
    if (!info.probed || info.inputChannels == 0 || info.outputChannels != 0)
        return;
    bool companion = false;
    const unsigned count = _outCtx->deviceCount();
    for (unsigned i = 0; i < count && !companion; ++i) {
        const DeviceInfo output = _outCtx->deviceInfo(i);
        // The same pairing as in hasCompanionInputEndpoint, seen from the microphone: an
        // output-only device with an equal name.
        companion = output.probed && output.outputChannels > 0 && output.inputChannels == 0 && output.name == info.name;
    }
    // Opening the microphone switches a headset out of its high-quality profile: once
    // before the test, so the test opens what it will run on.
    if (!companion || !offersHandsFreeRate(info) || info.preferredSampleRate != 48000)
        return;
    qCDebug(lgTester) << "Warm up BT input profile before duplex test:" << device << info.name.c_str()
                      << "preferred samplerate:" << info.preferredSampleRate
                      << "current samplerate:" << info.currentSampleRate << "input channels:" << info.inputChannels
                      << "output channels:" << info.outputChannels;
    {
        // A context of its own, with a callback that needs no tester, keeps this stream apart from
        // _inCtx and _ring. It is destroyed at the end of the block, before the device is read
        // again.
        std::unique_ptr<IAudioBackend> warmup = _factory(Direction::Input);
        const IAudioBackend::StreamParameters parameters{device, std::min(info.inputChannels, 2u), 0};
        unsigned frames = cStreamFrames;
        const IAudioBackend::Result opened =
            warmup->openStream(nullptr, &parameters, info.preferredSampleRate, &frames, &warmupInputCallback, nullptr,
                               makeErrCallback("Warmup:"));
        if (!opened.ok()) {
            qCDebug(lgTester) << "Warmup open failed, continue with regular test:" << opened.text.c_str();
        } else {
            const IAudioBackend::Result started = warmup->startStream();
            if (!started.ok()) {
                qCDebug(lgTester) << "Warmup start failed, continue with regular test:" << started.text.c_str();
            } else {
                std::this_thread::sleep_for(_timings.warmup);
                if (warmup->isStreamRunning())
                    warmup->stopStream();
            }
            warmup->closeStream();
        }
    }
    // These values go to the log only; _prepareDevice asks the device itself afterwards.
    const DeviceInfo after = _inCtx->deviceInfo(device);
    if (!after.probed || after.inputChannels == 0)
        return;
    if (after.preferredSampleRate == info.preferredSampleRate)
        qCDebug(lgTester) << "BT input profile after warmup:"
                          << "preferred samplerate:" << after.preferredSampleRate
                          << "current samplerate:" << after.currentSampleRate
                          << "input channels:" << after.inputChannels << "output channels:" << after.outputChannels;
    else
        qCDebug(lgTester) << "BT input profile stabilized:" << info.preferredSampleRate << "->"
                          << after.preferredSampleRate;
}

// Runs on the input stream's thread. The ring counts samples and not frames, so 480 stereo frames
// are written as 960.
int Tester::_cb_in(void*, void* input, unsigned frames, double, unsigned, void* user)
{
    auto* tester = static_cast<Tester*>(user);
    if (input)
        tester->_ring.write(static_cast<const std::int16_t*>(input), std::size_t{frames} * tester->_inChannels);
    return 0;
}

int Tester::_cb(void* output, void*, unsigned frames, double, unsigned, void* user)
{
    auto* tester = static_cast<Tester*>(user);
    auto* out = static_cast<std::int16_t*>(output);
    const std::size_t due = std::size_t{frames} * tester->_outChannels;
    // Silence first: the paths below may write less than a full period or return early, and the
    // rest then stays at zero.
    std::memset(out, 0, due * sizeof(std::int16_t));
    if (!tester->_loopback) {
        // With 1000 samples left and 960 due, this period is full, and the next copies the last 40
        // and asks for the stop. A sound that ends exactly on a period asks one period later, when
        // n is 0.
        const std::size_t n = std::min(due, tester->_sound.size() - tester->_soundPosition);
        std::copy_n(tester->_sound.begin() + static_cast<std::ptrdiff_t>(tester->_soundPosition), n, out);
        tester->_soundPosition += n;
        // Once: the stop it asks for reaches the tester's thread as a queued call.
        if (n < due && !tester->_soundEnded.exchange(true))
            emit tester->requestStop();
    } else if (tester->_inRate == tester->_outRate) {
        tester->_renderLoopback(out, frames);
    } else {
        tester->_renderConverted(out, frames);
    }
    return 0;
}

// Plays the ring at equal rates. It takes no more than the ring holds, so a late microphone leaves
// silence at the end of the period.
void Tester::_renderLoopback(std::int16_t* out, unsigned frames)
{
    if (_inChannels == _outChannels) {
        _ring.read(out, std::min(std::size_t{frames} * _inChannels, _ring.size()));
        return;
    }
    const std::size_t n = _ring.read(_scratch.data(), std::min(std::size_t{frames} * _inChannels, _ring.size()));
    // n counts samples. Three mono samples fill six output samples, each written left and right;
    // from stereo only the left channel is kept, so six samples give three.
    if (_inChannels == 1) {
        for (std::size_t i = 0; i < n; ++i)
            out[2 * i] = out[2 * i + 1] = _scratch[i];
    } else {
        for (std::size_t i = 0; i < n / 2; ++i)
            out[i] = _scratch[2 * i];
    }
}

// Serves a period from _pending and converts more only when that holds too little. With a 16000 Hz
// microphone, a 48000 Hz stereo output and 480 frames due, needed is 960 samples; from an empty
// _pending, 480 frames are missing and 160 are taken from the ring.
void Tester::_renderConverted(std::int16_t* out, unsigned frames)
{
    if (!_converter)
        return;
    const std::size_t needed = std::size_t{frames} * _outChannels;
    if (_pendingCount < needed) {
        const std::size_t ringFrames = _ring.size() / _inChannels;
        // Besides saving work, this keeps the upper bound of the clamp below at 1 or more, as
        // std::clamp requires.
        if (ringFrames == 0)
            return;
        const std::int64_t missing = std::max<std::int64_t>(
            0, static_cast<std::int64_t>(frames) - static_cast<std::int64_t>(_pendingCount / _outChannels));
        // What the preallocated buffers hold bounds what one period converts.
        const std::int64_t room =
            av_rescale_rnd(_convertCapacity, _inRate, _outRate, AV_ROUND_DOWN) - swr_get_delay(_converter, _inRate) - 1;
        std::int64_t wanted = av_rescale_rnd(missing, _inRate, _outRate, AV_ROUND_UP);
        wanted = std::clamp<std::int64_t>(wanted, 1, static_cast<std::int64_t>(ringFrames));
        // room is the converter's output capacity counted in input frames, less what the converter
        // still holds and one frame for rounding. Feeding it more could leave output that does not
        // fit the buffer.
        wanted = std::min<std::int64_t>({wanted, room, static_cast<std::int64_t>(cBufferSamples / _inChannels)});
        if (wanted < 1)
            return;
        const std::size_t read =
            _ring.read(_convertIn.data(), static_cast<std::size_t>(wanted) * _inChannels) / _inChannels;
        const auto* source = reinterpret_cast<const std::uint8_t*>(_convertIn.data());
        const int converted =
            swr_convert(_converter, _convertBuffer, _convertCapacity, &source, static_cast<int>(read));
        const int bytes = converted < 0 ? converted
                                        : av_samples_get_buffer_size(nullptr, static_cast<int>(_outChannels), converted,
                                                                     AV_SAMPLE_FMT_S16, 1);
        if (bytes < 0)
            return;
        const std::size_t samples =
            std::min<std::size_t>(static_cast<std::size_t>(bytes) / sizeof(std::int16_t), cBufferSamples);
        // When the new samples would not fit behind the old ones, the old ones are dropped and the
        // newest sound is kept.
        if (_pendingCount + samples > cBufferSamples - 1)
            _pendingCount = 0;
        std::memcpy(_pending.data() + _pendingCount, _convertBuffer[0], samples * sizeof(std::int16_t));
        _pendingCount += samples;
        // Too little for a whole period, as can happen while the resampler's filter fills: the
        // period stays silent and the samples wait for the next one.
        if (_pendingCount < needed)
            return;
    }
    std::copy_n(_pending.begin(), needed, out);
    // Moves the rest to the front for the next period. The ranges may overlap, which std::copy
    // allows when copying towards the beginning.
    std::copy(_pending.begin() + static_cast<std::ptrdiff_t>(needed),
              _pending.begin() + static_cast<std::ptrdiff_t>(_pendingCount), _pending.begin());
    _pendingCount -= needed;
}

} // namespace Core::Audio
