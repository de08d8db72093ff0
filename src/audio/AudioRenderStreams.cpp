// The device side of the engine: contexts, enumeration and choice, opening and closing the
// streams, the hands-free waits and the resamplers. Everything here runs with the working
// lock held, on the control thread (or in the destructor once that thread has ended).
#include "audio/AudioLog.h"
#include "audio/AudioRender.h"
#include "audio/DeviceChoice.h"

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <limits>

namespace Core::Audio {

namespace {

using DeviceInfo = IAudioBackend::DeviceInfo;
using DeviceChoice::channelsOf;
using DeviceChoice::offersHandsFreeRate;
using DeviceChoice::usable;

constexpr unsigned cStreamRate = 48000;
// Limit for both stream openers. They pause between attempts but not after the last one.
constexpr int cAttempts = 10;
// Bounds the profile waits: a headset that never reports the wanted state delays the caller by 24
// polls and no longer.
constexpr int cProfilePolls = 24;
// Resampler output buffers are sized for this many input frames plus the spare below. For a 44100
// Hz output that is 1412 + 1024 = 2436 frames.
constexpr int cResamplerFrames = 1536;
constexpr int cResamplerSpare = 1024;

const AVChannelLayout cLayoutStereo = AV_CHANNEL_LAYOUT_STEREO;

// A headset shows up as an output and an input device of the same name.
bool hasCompanionInputEndpoint(IAudioBackend& input, const DeviceInfo& output)
{
    if (!usable(output, false))
        return false;
    const unsigned count = input.deviceCount();
    // The names must match exactly, and the input must be usable as well; the first match settles
    // it.
    for (unsigned i = 0; i < count; ++i) {
        const DeviceInfo info = input.deviceInfo(i);
        if (usable(info, true) && info.name == output.name)
            return true;
    }
    return false;
}

// Each name is stored with its device index. Skipped devices leave gaps, so a position in the list
// is not an index for the backend.
AudioRender::DeviceList listDevices(IAudioBackend& context, bool input)
{
    AudioRender::DeviceList list;
    const unsigned count = context.deviceCount();
    for (unsigned i = 0; i < count; ++i) {
        const DeviceInfo info = context.deviceInfo(i);
        if (!usable(info, input))
            continue;
        list.emplace_back(i, info.name);
        const auto category = input ? &audioRender_in : &audioRender_out;
        qCDebug(category) << (input ? "Found in device:" : "Found out device:") << i << info.name.c_str()
                          << channelsOf(info, input);
    }
    return list;
}

// Rounded up so that a partial frame still gets room: 512 frames at 48000 Hz are 470.4 at 44100
// Hz, returned as 471.
int rescaleUp(int frames, unsigned to, unsigned from)
{
    return static_cast<int>(av_rescale_rnd(frames, to, from, AV_ROUND_UP));
}

// The sample block and the array of pointers to it are separate allocations, so the block goes
// first. av_freep clears the caller's pointer, which makes a second call do nothing.
void freeBuffer(std::uint8_t**& buffer)
{
    if (!buffer)
        return;
    av_freep(&buffer[0]);
    av_freep(&buffer);
}

} // namespace

// Creates one context per direction and settles the selection on both paths; enumerating adds a
// log of the devices. The lists are refreshed last so that they come from the new contexts.
void AudioRender::_createDeviceContexts(bool enumerate)
{
    _outCtx = _factory(IAudioBackend::Direction::Output);
    _inCtx = _factory(IAudioBackend::Direction::Input);
    qCInfo(audioRender_common) << "Init with:" << _outCtx->apiName().c_str();
    if (enumerate)
        _enumDevices();
    else
        _resolveSelection(_inCtx->defaultInputDevice(), _outCtx->defaultOutputDevice());
    _refreshLists();
}

void AudioRender::_enumDevices()
{
    // The defaults are read from the context of their own direction, while the logged listing
    // comes from the output context.
    const unsigned defaultIn = _inCtx->defaultInputDevice();
    const unsigned defaultOut = _outCtx->defaultOutputDevice();
    const unsigned count = _outCtx->deviceCount();
    for (unsigned i = 0; i < count; ++i) {
        const DeviceInfo info = _outCtx->deviceInfo(i);
        qCInfo(audioRender_common) << i << info.name.c_str() << "preferred samplerate:" << info.preferredSampleRate
                                   << "in:" << info.inputChannels << "out:" << info.outputChannels
                                   << "duplex:" << info.duplexChannels;
    }
    qCInfo(audioRender_common).nospace() << "Audio Devices, default(" << defaultIn << ", " << defaultOut << ")";
    _resolveSelection(defaultIn, defaultOut);
}

// The layer numbers the devices afresh on every listing: a device that went away since the
// choice shifts the others, so the chosen index may now name another device (or an input).
// The choice is found again by its name, else the default.
void AudioRender::_resolveSelection(unsigned defaultIn, unsigned defaultOut)
{
    // Both indices are worked out before either is stored; resolve needs the old index and the old
    // name together.
    const unsigned in = DeviceChoice::resolve(*_inCtx, _selectedIn, _selectedInName, defaultIn, true);
    const unsigned out = DeviceChoice::resolve(*_outCtx, _selectedOut, _selectedOutName, defaultOut, false);
    _selectedIn.store(in, std::memory_order_release);
    _selectedOut.store(out, std::memory_order_release);
    // The name is taken again from the resolved device, so after a fall back to the default the
    // next resolution looks for that device and not for the one that went away.
    _selectedInName = in == cNoDevice ? std::string() : _inCtx->deviceInfo(in).name;
    _selectedOutName = out == cNoDevice ? std::string() : _outCtx->deviceInfo(out).name;
}

void AudioRender::_refreshLists()
{
    // Querying the devices is done before locking, so readers of the lists wait just for the two
    // moves.
    DeviceList out = listDevices(*_outCtx, false);
    DeviceList in = listDevices(*_inCtx, true);
    {
        std::lock_guard<std::mutex> guard(_snapshotLock);
        _outList = std::move(out);
        _inList = std::move(in);
    }
    // Emitted after the lock is released: a directly connected slot that reads the lists would
    // otherwise block on a mutex its own thread holds.
    emit devicesChanged();
}

// Records the choice and, if the output is running, restarts the streams on it. With the output
// closed, _initOutput picks the choice up at the next opening.
void AudioRender::_chooseOutDevice(unsigned device)
{
    if (!_outCtx || device >= _outCtx->deviceCount()) {
        qCWarning(audioRender_out) << "setOutDevice: Wrong index" << device;
        return;
    }
    qCDebug(audioRender_out) << "Switching device:" << _selectedOut.load() << device << _openedOut.name.c_str();
    const DeviceInfo info = _outCtx->deviceInfo(device);
    // The index alone is not enough, since it may have come to name another device. Nothing
    // happens only if the device opened under that name is also the one selected.
    if (device == _selectedOut && info.name == _openedOut.name)
        return;
    {
        std::lock_guard<std::mutex> guard(_snapshotLock);
        _selectedOut.store(device, std::memory_order_release);
    }
    // The name goes with the index, because retries and later listings find the device by it.
    _selectedOutName = info.name;
    emit devicesChanged();
    if (_outCtx->isStreamOpen())
        reinit(false);
}

// Mirrors _chooseOutDevice for the microphone, except for what decides whether to restart: a
// choice made while only the input is closed still reopens both streams.
void AudioRender::_chooseInDevice(unsigned device)
{
    if (!_inCtx || device >= _inCtx->deviceCount()) {
        qCWarning(audioRender_in) << "setInDevice: Wrong index" << device;
        return;
    }
    qCDebug(audioRender_in) << "Switching input device:" << _selectedIn.load() << device << _openedIn.name.c_str();
    const DeviceInfo info = _inCtx->deviceInfo(device);
    if (device == _selectedIn && info.name == _openedIn.name)
        return;
    {
        std::lock_guard<std::mutex> guard(_snapshotLock);
        _selectedIn.store(device, std::memory_order_release);
    }
    _selectedInName = info.name;
    emit devicesChanged();
    // Both streams reopen together, and the output is the one that runs the whole session.
    if (_outCtx && _outCtx->isStreamOpen())
        reinit(false);
}

// Three things must hold: an input context exists, it lists an input of the same name, and the
// output offers a hands-free rate.
bool AudioRender::_handsFreeCapable(const DeviceInfo& output) const
{
    return _inCtx && hasCompanionInputEndpoint(*_inCtx, output) && offersHandsFreeRate(output);
}

// The table holds frame counts at 48 kHz. Scaling them keeps the duration the same on other
// devices: an entry of 480 gives 160 at 16 kHz, 10 ms in both cases.
unsigned AudioRender::_bufferFrames(unsigned rate) const
{
    return static_cast<unsigned>(rescaleUp(static_cast<int>(cFramebufferSizes[_level]), rate, cStreamRate));
}

// The layer numbers its devices afresh on every listing: a device plugged or unplugged
// since the last attempt moves the chosen one, which each retry finds again by its name.
unsigned AudioRender::_retryDevice(IAudioBackend& context, unsigned device, const std::string& name, int attempt,
                                   bool input)
{
    // The first attempt uses the index as selected, without another lookup.
    if (attempt == 0)
        return device;
    // cNoDevice is passed as the fallback, so a device that vanished ends the attempts instead of
    // moving the stream to the default one.
    const unsigned found = DeviceChoice::resolve(context, device, name, cNoDevice, input);
    if (found == cNoDevice && input)
        qCWarning(audioRender_in) << name.c_str() << "is gone";
    else if (found == cNoDevice)
        qCWarning(audioRender_out) << name.c_str() << "is gone";
    return found;
}

// Picks channels and rate, prepares the resampler and the callback context, then tries to open and
// start the stream. True means it runs and _openedOut describes it; false leaves it to the caller
// to go on without output.
bool AudioRender::_initOutput()
{
    unsigned device = _selectedOut;
    if (device == cNoDevice) {
        qCWarning(audioRender_out) << "Output device was not found.";
        return false;
    }
    qCInfo(audioRender_out) << "Using " << _outCtx->apiName().c_str();
    _outCtx->showWarnings(true);
    const DeviceInfo info = _outCtx->deviceInfo(device);
    if (!info.probed) {
        qCCritical(audioRender_out) << "Failed to get default device.";
        return false;
    }
    if (info.outputChannels == 0) {
        qCWarning(audioRender_out) << info.name.c_str() << " Is not an output device";
        return false;
    }
    // Devices with more channels are opened as stereo, as the stream carries two.
    unsigned channels = std::min(info.outputChannels, 2u);
    const bool handsFree = _handsFreeCapable(info);
    // A headset on its way back to its stereo profile may still report one channel.
    if (_micMuted && channels == 1 && handsFree && info.currentSampleRate >= info.preferredSampleRate) {
        channels = 2;
        qCDebug(audioRender_out) << "Forcing stereo output on transitioning BT device"
                                 << "(current channels:" << info.outputChannels
                                 << "currentSR:" << info.currentSampleRate << "preferredSR:" << info.preferredSampleRate
                                 << ")";
    }
    qCInfo(audioRender_out) << "Using OUTPUT device:" << info.name.c_str() << channels;
    qCInfo(audioRender_out) << "Native formats:" << info.nativeFormats;

    unsigned rate = info.preferredSampleRate;
    // A headset in its hands-free state is opened at the rate it runs at now. Reporting 16000 Hz
    // with 48000 preferred, it is opened at 16000.
    if (handsFree && info.currentSampleRate != 0 &&
        (channels == 1 || info.currentSampleRate < info.preferredSampleRate)) {
        rate = info.currentSampleRate;
        qCDebug(audioRender_out) << "Using current BT output samplerate instead of preferred:" << info.currentSampleRate
                                 << "(preferred:" << info.preferredSampleRate << ")";
    }

    // These fields come first because _initResamplers reads the output format from them and not
    // from arguments.
    _resampler.outRate = rate;
    _resampler.outChannels = channels;
    av_channel_layout_uninit(&_resampler.outLayout);
    av_channel_layout_default(&_resampler.outLayout, static_cast<int>(channels));
    // The result is not checked. Without a resampler the stream still opens, and _renderResampled
    // keeps its periods silent.
    if (rate != cStreamRate || channels != 2)
        _initResamplers(false);
    _resampler.waitingSamples = 0;
    // The address of this member goes to openStream and cb() reads it in each period, so it has to
    // match the format the stream is opened with.
    _playback = {this, channels, rate};

    auto onError = [](IAudioBackend::ErrorType type, const std::string& text) {
        if (type == IAudioBackend::ErrorType::Warning)
            qCDebug(audioRender_out) << "Error: " << text.c_str();
        else
            qCWarning(audioRender_out) << "Error: " << text.c_str();
    };

    unsigned bufferFrames = _bufferFrames(rate);
    if (rate < cStreamRate && handsFree) {
        // The table value is taken unscaled here. At 16 kHz an entry of 480 would have shrunk to
        // 160 frames; keeping 480 makes the buffer three times as long.
        bufferFrames = std::max(bufferFrames, cFramebufferSizes[_level]);
        qCDebug(audioRender_out) << "Clamping BT HFP output buffer size to improve stability:" << bufferFrames;
    }

    for (int attempt = 0; attempt < cAttempts; ++attempt) {
        const bool last = attempt == cAttempts - 1;
        // Looks the device up again by name from the second attempt on, since the listing may have
        // changed during the pause.
        device = _retryDevice(*_outCtx, device, info.name, attempt, false);
        if (device == cNoDevice)
            return false;
        qCInfo(audioRender_out) << "Try to start stream" << attempt;
        const IAudioBackend::StreamParameters parameters{device, channels, 0};
        // Set afresh for each attempt, because openStream gets its address; the value found there
        // afterwards is recorded as the buffer size.
        unsigned frames = bufferFrames;
        const IAudioBackend::Result opened =
            _outCtx->openStream(&parameters, nullptr, rate, &frames, &AudioRender::cb, &_playback, onError);
        if (!opened.ok()) {
            qCCritical(audioRender_out) << "Failed to open stream:" << opened.code;
            // A refused stereo stream is tried in mono from the next attempt on. channels stays 1
            // afterwards, so this switch is made once.
            if (channels == 2) {
                channels = 1;
                _playback.channels = 1;
                _resampler.outChannels = 1;
                // The flag keeps _renderResampled away from the resampler while it is being freed.
                _resamplerBusy = true;
                _freeOutputResampler();
                _resamplerBusy = false;
                _resampler.waitingSamples = 0;
                // Freeing the resampler also reset the layout, so it has to be set again before
                // _initResamplers reads it. The resampler is now needed even at 48 kHz, to mix
                // stereo down to mono.
                av_channel_layout_default(&_resampler.outLayout, 1);
                _initResamplers(false);
                qCDebug(audioRender_out) << "Trying with 1 channel...";
            }
            if (!last)
                _sleep(_timings.openRetry);
            continue;
        }
        const IAudioBackend::Result started = _outCtx->startStream();
        if (!started.ok()) {
            qCCritical(audioRender_out) << "Failed to start stream:" << started.code;
            // A stream that opened but did not start is closed, so that the next attempt can open
            // it again.
            if (_outCtx->isStreamOpen())
                _outCtx->closeStream();
            if (!last)
                _sleep(_timings.openRetry);
            continue;
        }
        const unsigned actualRate = _outCtx->streamSampleRate();
        // Set by _stopUnlocked. Datagrams keep filling the ring between closing and reopening, and
        // that audio is stale by now.
        if (_restartPending) {
            qCDebug(audioRender_out) << "Dropping buffered audio after output restart";
            _playbackRing.clear();
            _resampler.waitingSamples = 0;
            // The ring is empty, so no cut is due; with the trim time unset, the interval starts
            // at the first period.
            _trimAfterOpen = false;
            _lastTrim = cUnset;
            _restartPending = false;
        } else {
            // On a first opening the buffered audio is kept, and the first period cuts it to the
            // target if it is longer.
            _trimAfterOpen = true;
        }
        // Raised after the ring and trim state are settled. The stream is already running, and
        // until this point its callbacks play silence and leave the ring alone.
        _outputOpen = true;
        _selectedOutName = info.name;
        {
            // Index and stream details change under one lock, so a reader holding it does not see
            // the new device with the old format.
            std::lock_guard<std::mutex> guard(_snapshotLock);
            _selectedOut.store(device, std::memory_order_release);
            _openedOut = {info.name, actualRate, channels, frames};
        }
        qCInfo(audioRender_out) << "Stream started, buffer size:" << frames << "Sample rate:" << actualRate << channels;
        return true;
    }
    qCWarning(audioRender_out) << "Failed to start stream after" << cAttempts << "tries";
    return false;
}

// Prepares format, resampler, context and noise gate before opening, since the capture callback
// may run as soon as the stream starts. False with _errorStateIn set means another call will try
// the other channel count.
bool AudioRender::_initInput()
{
    unsigned device = _selectedIn;
    if (device == cNoDevice) {
        qCWarning(audioRender_in) << "Input device was not found.";
        return false;
    }
    qCInfo(audioRender_in) << "Using " << _inCtx->apiName().c_str();
    _inCtx->showWarnings(true);
    const DeviceInfo info = _inCtx->deviceInfo(device);
    unsigned channels = std::min(info.inputChannels, 2u);
    // After a refused channel count the other one is used: mono becomes stereo, and anything else
    // becomes mono.
    if (_errorStateIn)
        channels = channels == 1 ? 2 : 1;
    if (!info.probed) {
        qCWarning(audioRender_in) << " Audio input device was not found";
        return false;
    }
    if (info.inputChannels == 0) {
        qCWarning(audioRender_in) << info.name.c_str() << " Is not an input device, skip input";
        return false;
    }
    qCInfo(audioRender_in) << "Using INPUT device:" << info.name.c_str();
    qCInfo(audioRender_in) << "Native formats:" << info.nativeFormats;

    const unsigned rate = info.preferredSampleRate;
    unsigned bufferFrames = _bufferFrames(rate);
    // A low microphone rate suggests a headset, which is confirmed by a usable output of the same
    // name. The search stops at that output whether or not the buffer was enlarged.
    if (rate < cStreamRate && _outCtx) {
        const unsigned count = _outCtx->deviceCount();
        for (unsigned i = 0; i < count; ++i) {
            const DeviceInfo output = _outCtx->deviceInfo(i);
            if (!usable(output, false) || output.name != info.name)
                continue;
            if (offersHandsFreeRate(info)) {
                bufferFrames = std::max(bufferFrames, cFramebufferSizes[_level]);
                qCDebug(audioRender_in) << "Clamping BT HFP input buffer size to improve stability:" << bufferFrames;
            }
            break;
        }
    }

    // As for the output, _initResamplers reads these fields, so they must be set before the call.
    _resampler.inRate = rate;
    _resampler.inChannels = channels;
    av_channel_layout_uninit(&_resampler.inLayout);
    av_channel_layout_default(&_resampler.inLayout, static_cast<int>(channels));
    if (rate != cStreamRate || channels != 2)
        _initResamplers(true);

    // Passed by address to openStream, so it is filled beforehand and must stay in place while the
    // stream is open.
    _capture = {this, channels, rate};
    _smoothing = {};
    // Built anew for each opening, because it depends on the rate and channel count of the device.
    _gate = std::make_unique<NoiseGate>(static_cast<float>(rate), static_cast<int>(channels), _gateSensitivity.load(),
                                        25, 150, 200);

    // The refusal reaches this handler as an error type, and the flag carries it to the check
    // after openStream and on to the next _initInput call.
    auto onError = [this](IAudioBackend::ErrorType type, const std::string& text) {
        qCWarning(audioRender_in) << "Error: " << text.c_str();
        if (type == IAudioBackend::ErrorType::ChannelCountRefused)
            _errorStateIn = true;
    };

    for (int attempt = 0; attempt < cAttempts; ++attempt) {
        const bool last = attempt == cAttempts - 1;
        // Same lookup as for the output: a microphone that is gone ends the attempts instead of
        // being replaced by the default.
        device = _retryDevice(*_inCtx, device, info.name, attempt, true);
        if (device == cNoDevice)
            return false;
        qCInfo(audioRender_in) << "Try to start stream" << attempt;
        const IAudioBackend::StreamParameters parameters{device, channels, 0};
        unsigned frames = bufferFrames;
        const IAudioBackend::Result opened =
            _inCtx->openStream(nullptr, &parameters, rate, &frames, &AudioRender::cb_in, &_capture, onError);
        if (!opened.ok()) {
            qCWarning(audioRender_in) << "Failed to open stream:" << opened.code;
            // The caller asks again with the other channel count.
            if (_errorStateIn)
                return false;
            if (!last)
                _sleep(_timings.openRetry);
            continue;
        }
        const IAudioBackend::Result started = _inCtx->startStream();
        if (!started.ok()) {
            qCWarning(audioRender_in) << "Failed to start stream:" << started.code;
            // Closed for the next attempt, just as on the output side.
            if (_inCtx->isStreamOpen())
                _inCtx->closeStream();
            if (!last)
                _sleep(_timings.openRetry);
            continue;
        }
        const unsigned actualRate = _inCtx->streamSampleRate();
        _inputOpen = true;
        _micAvailable = true;
        _selectedInName = info.name;
        {
            std::lock_guard<std::mutex> guard(_snapshotLock);
            _selectedIn.store(device, std::memory_order_release);
            _openedIn = {info.name, actualRate, channels, frames};
        }
        qCInfo(audioRender_in) << "Stream started, buffer size:" << frames << "sample rate:" << actualRate << channels;
        // Started last, once the stream runs and its details are recorded; _stopInUnlocked stops
        // it before it closes the stream.
        _startTxWorker();
        return true;
    }
    qCWarning(audioRender_in) << "Failed to start stream after" << cAttempts << "tries";
    return false;
}

// The selected output while it is a hands-free capable headset the waits apply to.
bool AudioRender::_outputToWaitFor(DeviceInfo& info)
{
    // The index is checked against the current count because the listing may have become shorter
    // since the choice. info is filled as soon as the index is good, even if the answer is then
    // false.
    const unsigned device = _selectedOut;
    if (!_outCtx || !_inCtx || device == cNoDevice || device >= _outCtx->deviceCount())
        return false;
    info = _outCtx->deviceInfo(device);
    return usable(info, false) && _handsFreeCapable(info);
}

// Waits for a headset's output to follow the microphone that was just opened, so the input has to
// be open first: without its rate there is nothing to compare with and the function returns at
// once.
void AudioRender::_waitForBluetoothOutputProfile()
{
    DeviceInfo info;
    const unsigned inputRate = _openedIn.rate;
    if (inputRate == 0 || !_outputToWaitFor(info))
        return;
    const unsigned device = _selectedOut;
    // A microphone below 48 kHz means the headset should go to its hands-free state; at 48 kHz or
    // above, the output should return to stereo at its preferred rate.
    const bool handsFree = inputRate < cStreamRate;
    // If the output is already in the wanted state, no time is spent polling.
    if (handsFree ? info.outputChannels == 1 && info.currentSampleRate == inputRate
                  : info.outputChannels >= 2 && info.currentSampleRate == info.preferredSampleRate)
        return;
    qCDebug(audioRender_out) << (handsFree ? "Waiting for BT output profile switch before opening output:"
                                           : "Waiting for BT output AAC restore before opening output:")
                             << device << info.name.c_str() << "channels:" << info.outputChannels
                             << "preferred samplerate:" << info.preferredSampleRate
                             << "current samplerate:" << info.currentSampleRate << "input samplerate:" << inputRate;
    // Kept to tell a settled state from a passing one. With the microphone at 16000 Hz, a stereo
    // output going from 48000 to 16000 fails the first poll and passes the second, when nothing
    // changed.
    DeviceInfo previous = info;
    for (int poll = 1; poll <= cProfilePolls; ++poll) {
        _sleep(_timings.profilePoll);
        info = _outCtx->deviceInfo(device);
        qCDebug(audioRender_out) << "  BT output wait poll:" << poll
                                 << "preferred samplerate:" << info.preferredSampleRate
                                 << "current samplerate:" << info.currentSampleRate
                                 << "output channels:" << info.outputChannels;
        // Hands-free: at the microphone's rate, in mono or no longer changing.
        const bool reached =
            handsFree ? info.currentSampleRate == inputRate &&
                            (info.outputChannels == 1 || (info.outputChannels == previous.outputChannels &&
                                                          info.currentSampleRate == previous.currentSampleRate))
                      : info.outputChannels >= 2 && info.currentSampleRate == info.preferredSampleRate;
        if (reached) {
            qCDebug(audioRender_out) << (handsFree ? "BT output profile switched:" : "BT output AAC profile restored:")
                                     << info.outputChannels << "channels samplerate:" << info.currentSampleRate;
            return;
        }
        previous = info;
    }
    // Running out of polls is not an error: the last state is logged and the caller goes on with
    // what the device reports.
    info = _outCtx->deviceInfo(device);
    qCDebug(audioRender_out) << "BT output profile after wait:"
                             << "preferred samplerate:" << info.preferredSampleRate
                             << "current samplerate:" << info.currentSampleRate
                             << "output channels:" << info.outputChannels;
}

// Waits, after the microphone is muted, until the headset output is back in stereo at its
// preferred rate. Unlike the wait above it does not look at the input rate, so it works with the
// input closed.
void AudioRender::_waitForBluetoothOutputRestore()
{
    DeviceInfo info;
    if (!_outputToWaitFor(info))
        return;
    if (info.outputChannels >= 2 && info.currentSampleRate == info.preferredSampleRate)
        return;
    const unsigned device = _selectedOut;
    qCDebug(audioRender_out) << "Waiting for BT output to restore AAC profile after mic mute:" << device
                             << info.name.c_str() << "channels:" << info.outputChannels
                             << "preferred samplerate:" << info.preferredSampleRate
                             << "current samplerate:" << info.currentSampleRate;
    for (int poll = 1; poll <= cProfilePolls; ++poll) {
        _sleep(_timings.profilePoll);
        info = _outCtx->deviceInfo(device);
        qCDebug(audioRender_out) << "  BT restore poll:" << poll << "preferred samplerate:" << info.preferredSampleRate
                                 << "current samplerate:" << info.currentSampleRate
                                 << "output channels:" << info.outputChannels;
        // A failed probe does not count as restored, even if its other fields happen to match.
        if (info.probed && info.outputChannels > 1 && info.currentSampleRate == info.preferredSampleRate) {
            qCDebug(audioRender_out) << "BT output AAC profile restored:" << info.outputChannels
                                     << "channels samplerate:" << info.currentSampleRate;
            return;
        }
    }
    // As above, a wait without success ends quietly, with the state left in the log.
    info = _outCtx->deviceInfo(device);
    qCDebug(audioRender_out) << "BT output profile after restore wait:"
                             << "preferred samplerate:" << info.preferredSampleRate
                             << "current samplerate:" << info.currentSampleRate
                             << "output channels:" << info.outputChannels;
}

// Builds the converter for one direction: device format to 48 kHz stereo for the input, the
// reverse for the output. True without a resampler means that no conversion is needed; after a
// failure the resampler is null.
bool AudioRender::_initResamplers(bool input)
{
    ResamplerState& r = _resampler;
    const unsigned rate = input ? r.inRate : r.outRate;
    const unsigned channels = input ? r.inChannels : r.outChannels;
    if (rate == cStreamRate && channels == 2)
        return true;
    const auto category = input ? &audioRender_in : &audioRender_out;
    // References to the fields of the chosen side, so the code below serves both directions and
    // writes straight into _resampler.
    SwrContext*& resampler = input ? r.inResampler : r.outResampler;
    std::uint8_t**& buffer = input ? r.inBuffer : r.outBuffer;
    int& needed = input ? r.inNeeded : r.outNeeded;
    int& capacity = input ? r.inCapacity : r.outCapacity;
    // A retry replaces what the previous attempt made.
    _resamplerBusy = true;
    // Freed under the busy flag, because a running callback may otherwise be using them.
    freeBuffer(buffer);
    swr_free(&resampler);
    _resamplerBusy = false;

    // This libswresample takes the layouts as non-const.
    AVChannelLayout stereo = cLayoutStereo;
    const int allocated =
        input ? swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(cStreamRate), &r.inLayout,
                                    AV_SAMPLE_FMT_S16, static_cast<int>(rate), 0, nullptr)
              : swr_alloc_set_opts2(&resampler, &r.outLayout, AV_SAMPLE_FMT_S16, static_cast<int>(rate), &stereo,
                                    AV_SAMPLE_FMT_S16, static_cast<int>(cStreamRate), 0, nullptr);
    if (allocated < 0) {
        qCWarning(category) << "Failed to allocate resampler context:" << allocated;
        return false;
    }
    // A mono microphone goes to both channels at its own level, as the copying path does
    // (the default mix would take 3 dB off).
    if (input && channels == 1) {
        const double bothAtUnity[2] = {1.0, 1.0};
        // One weight for each output channel, with a stride of 1 for the single input channel. The
        // matrix must be set before swr_init.
        swr_set_matrix(resampler, bothAtUnity, 1);
    }
    if (swr_init(resampler) < 0) {
        qCWarning(category) << "Failed to init resampler context";
        swr_free(&resampler);
        return false;
    }
    // In frames of the converter's output. A 16 kHz microphone gets 4608 + 1024 = 5632 frames, and
    // a 16 kHz output gets 512 + 1024 = 1536.
    capacity =
        (input ? rescaleUp(cResamplerFrames, cStreamRate, rate) : rescaleUp(cResamplerFrames, rate, cStreamRate)) +
        cResamplerSpare;
    needed = capacity;
    // Packed 16-bit samples share one block, so buffer[0] holds all channels. The input side is
    // stereo whatever the microphone delivers.
    if (av_samples_alloc_array_and_samples(&buffer, nullptr, input ? 2 : static_cast<int>(channels), capacity,
                                           AV_SAMPLE_FMT_S16, 1) < 0) {
        qCWarning(category) << "Failed to allocate resampler buffer";
        // No half-built pair is left behind: without a buffer the resampler goes too, and its null
        // pointer is what the output callback checks.
        buffer = nullptr;
        swr_free(&resampler);
        return false;
    }
    if (input)
        qCDebug(category) << "Resampler IN prealloc: samplerate" << rate << "channels(in)" << channels << "max samples"
                          << capacity;
    else
        qCDebug(category) << "Resampler OUT prealloc: samplerate" << rate << "channels" << channels << "max samples"
                          << capacity;
    return true;
}

// Callers set _resamplerBusy around this. It may run when nothing was allocated, as each step
// accepts an empty field. The layout is reset as well and must be set again before the next use.
void AudioRender::_freeInputResampler()
{
    freeBuffer(_resampler.inBuffer);
    swr_free(&_resampler.inResampler);
    av_channel_layout_uninit(&_resampler.inLayout);
}

// The output counterpart, under the same rule about _resamplerBusy. Samples already converted are
// not touched here, so callers reset waitingSamples themselves.
void AudioRender::_freeOutputResampler()
{
    freeBuffer(_resampler.outBuffer);
    swr_free(&_resampler.outResampler);
    av_channel_layout_uninit(&_resampler.outLayout);
}

// With outputOnly the input converter is kept. waitingSamples is cleared in both cases because
// those samples are in the format of the freed output resampler.
void AudioRender::_freeResamplers(bool outputOnly)
{
    _resamplerBusy = true;
    if (!outputOnly)
        _freeInputResampler();
    _freeOutputResampler();
    _resampler.waitingSamples = 0;
    _resamplerBusy = false;
}

// Closes both streams and returns the playback state to its starting point. The order matters: the
// flags turn callbacks to silence first, the streams close next, and then the ring is emptied and
// the resamplers freed.
void AudioRender::_stopUnlocked()
{
    qCInfo(audioRender_common) << "Stop all";
    // Tells the next _initOutput to discard what arrives in the ring while the output is closed.
    _restartPending = true;
    _resamplerBusy = true;
    _outputOpen = false;
    if (_outCtx) {
        // If the normal stop fails, the stream is aborted, so that closing follows in either case.
        if (_outCtx->isStreamRunning() && !_outCtx->stopStream().ok())
            _outCtx->abortStream();
        if (_outCtx->isStreamOpen())
            _outCtx->closeStream();
    }
    _playbackCallbacks = 0;
    // Emptied once the stream is closed, when no callback reads from it any longer.
    _playbackRing.clear();
    _stopInUnlocked();
    _freeResamplers(false);
    {
        std::lock_guard<std::mutex> guard(_snapshotLock);
        // An empty name here also lets _chooseOutDevice accept the same device again after a stop.
        _openedOut = StreamInfo{};
    }
    // The notification's next start is a new one for the mixer.
    _notifyLastSeen = _notifyLeft.load();
    _notifyStarted = false;
    _trimAfterOpen = true;
    _lastTrim = cUnset;
    _resamplerBusy = false;
}

// Stops capture alone, or as part of _stopUnlocked. The worker goes first, then the stream, then
// the capture ring, so nothing is emptied while the stream still runs.
void AudioRender::_stopInUnlocked()
{
    _stopTxWorker();
    if (_inputOpen && _inCtx) {
        qCInfo(audioRender_in) << "Stop input";
        // Lowered before the stream is stopped, so these flags do not claim a microphone that is
        // on its way out.
        _inputOpen = false;
        _micAvailable = false;
        if (_inCtx->isStreamRunning() && !_inCtx->stopStream().ok())
            _inCtx->abortStream();
        if (_inCtx->isStreamOpen())
            _inCtx->closeStream();
        _captureRing.clear();
        std::lock_guard<std::mutex> guard(_snapshotLock);
        _openedIn = StreamInfo{};
    }
    // The previous value is put back afterwards: called from _stopUnlocked the flag is already
    // true and stays so, and called alone it returns to false.
    const bool busy = _resamplerBusy.exchange(true);
    // Outside the check above, because _initInput may have built the resampler and then failed to
    // open the stream.
    _freeInputResampler();
    _resamplerBusy = busy;
}

} // namespace Core::Audio
