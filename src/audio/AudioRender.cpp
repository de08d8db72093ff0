/*
 * Drives the audio devices from one control thread: calls that open, close or switch streams set
 * atomic flags at once and queue the slow part, which runs there in order under the working lock.
 * Queued tasks look at the flags again when they run, so a later stop or mute overrides a start
 * still waiting. Device changes go through a settle timer and a comparison with the opened streams
 * before a reinit, while bursts of xruns raise the buffer level. init() goes before start(),
 * because it queues the creation of the device contexts. Device lists and stream details are read
 * from copies under a separate snapshot lock.
 */
#include "audio/AudioRender.h"

#include "audio/AudioLog.h"
#include "audio/RtAudioBackend.h"
#include "platform/IPlatform.h"

#include <opus/opus.h>

#include <QMetaObject>
#include <QTimer>

#include <cstring>
#include <limits>
#include <thread>

Q_LOGGING_CATEGORY(audioRender_out, "AudioRender OUT")
Q_LOGGING_CATEGORY(audioRender_in, "AudioRender IN")
Q_LOGGING_CATEGORY(audioRender_common, "AudioRender")

namespace Core::Audio {

namespace {

// Five xruns of one direction inside this window of 501 ms ask for a larger buffer.
constexpr std::int64_t cXRunWindowNs = 501000000;
constexpr unsigned cXRunBurst = 5;
constexpr int cEncodedBytes = 6000;

} // namespace

std::int64_t AudioRender::_steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

AudioRender::AudioRender(QObject* parent, BackendFactory factory)
    : QObject(parent),
      _factory(factory ? std::move(factory) : [](IAudioBackend::Direction direction) -> std::unique_ptr<IAudioBackend> {
          return std::make_unique<RtAudioBackend>(direction);
      }),
      _control(QStringLiteral("vtrl-audioctl")),
      _controlContext(new QObject),
      _settleTimer(new QTimer(_controlContext)),
      _decoded(std::size_t{cMaxDecodedFrames} * 2),
      _encoded(cEncodedBytes),
      _lastTrim(cUnset),
      _windowStart(cUnset),
      _statisticsWindowNs(std::chrono::nanoseconds(Timings{}.statisticsWindow).count()),
      _trimIntervalNs(std::chrono::nanoseconds(Timings{}.trimInterval).count()),
      _xrunWindowStart{cUnset, cUnset}
{
    _settleTimer->setSingleShot(true);
    connect(_settleTimer, &QTimer::timeout, _controlContext, [this] { _onDevicesSettled(); });
    // The timer is the context's child and moves with it, so its timeout and the tasks posted to
    // the context run on the control thread.
    _controlContext->moveToThread(&_control);
    // The context and its timer go when the thread ends, on that thread.
    connect(&_control, &QThread::finished, _controlContext, &QObject::deleteLater, Qt::DirectConnection);
    _control.start();
}

AudioRender::~AudioRender()
{
    // Tasks still queued are dropped with the thread's events; the one running ends first.
    _stopped = true;
    _needToReinit = false;
    // The thread is stopped before the working lock is taken: a task still running may hold that
    // lock, and afterwards no task can reopen what is closed below.
    _control.stop();
    {
        std::lock_guard<std::mutex> guard(_working);
        _stopUnlocked();
        _resetBufferSizeEscalation();
        _outCtx.reset();
        _inCtx.reset();
    }
    // The codecs go last, once the streams are stopped and both contexts are gone.
    if (_decoder)
        opus_decoder_destroy(_decoder);
    if (_encoder)
        opus_encoder_destroy(_encoder);
}

// Always queued, also from the control thread itself: a task that asks for another (a
// device choice asking for a reinit) must not run it inside its own working lock.
void AudioRender::_post(std::function<void()> task)
{
    QMetaObject::invokeMethod(_controlContext, std::move(task), Qt::QueuedConnection);
}

// The two intervals read outside the control thread are atomics and change at once. The whole set
// is replaced by a queued task, so device work already running keeps the pauses it started with.
void AudioRender::setTimings(const Timings& timings)
{
    _statisticsWindowNs = std::chrono::nanoseconds(timings.statisticsWindow).count();
    _trimIntervalNs = std::chrono::nanoseconds(timings.trimInterval).count();
    _post([this, timings] { _timings = timings; });
}

void AudioRender::setClock(Clock clock)
{
    // An empty function brings back the steady clock, so _now() has something to call.
    _clock = clock ? std::move(clock) : Clock(&AudioRender::_steadyNs);
}

void AudioRender::_sleep(std::chrono::milliseconds pause) const
{
    std::this_thread::sleep_for(pause);
}

void AudioRender::init()
{
    int error = 0;
    // A codec that already exists is kept, so a second init() only creates the device contexts
    // again.
    if (!_decoder)
        _decoder = opus_decoder_create(48000, 2, &error);
    if (!_encoder) {
        _encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
        if (_encoder) {
            // At 24000 bit/s a 20 ms frame of 960 samples averages 60 bytes, far below the encoded
            // buffer's 6000.
            opus_encoder_ctl(_encoder, OPUS_SET_BITRATE(24000));
            opus_encoder_ctl(_encoder, OPUS_SET_MAX_BANDWIDTH(OPUS_BANDWIDTH_WIDEBAND));
            opus_encoder_ctl(_encoder, OPUS_SET_EXPERT_FRAME_DURATION(OPUS_FRAMESIZE_20_MS));
        }
    }
    _post([this] {
        std::lock_guard<std::mutex> guard(_working);
        _createDeviceContexts(true);
    });
}

void AudioRender::start()
{
    // Never lost: a reinit queued before this start finds "stopped" cleared and opens the
    // streams; this task then finds them open.
    _stopped = false;
    _post([this] {
        std::lock_guard<std::mutex> guard(_working);
        // A stop() may have come after this task was queued; its flag is already set, so nothing
        // is opened.
        if (!_stopped)
            _start();
    });
}

// The flags take effect at once, so a running reinit gives up at its next check. The streams
// themselves close later, on the control thread, and the buffer size returns to the smallest.
void AudioRender::stop()
{
    _notifyLeft = 0;
    _stopped = true;
    _needToReinit = false;
    _statsReset = true;
    _post([this] {
        std::lock_guard<std::mutex> guard(_working);
        _stopUnlocked();
        _resetBufferSizeEscalation();
    });
}

// Ending the session only clears the flag here. Beginning it adds the microphone to an output that
// is already open; with no output open, the input is left to start().
void AudioRender::setSessionActive(bool active)
{
    _sessionActive = active;
    if (!active)
        return;
    _post([this] {
        std::lock_guard<std::mutex> guard(_working);
        if (!_stopped && _outputOpen && !_inputOpen && !_micMuted && _sessionActive)
            _start();
    });
}

void AudioRender::setMicMuted(bool muted)
{
    _micMuted = muted;
    if (muted) {
        _post([this] {
            std::lock_guard<std::mutex> guard(_working);
            // While this is set, xruns caused by closing the input do not count towards a larger
            // buffer request.
            _resamplerBusy = true;
            _stopInUnlocked();
            _resamplerBusy = false;
            // One name on both sides means one headset serves both directions, so the output has
            // to be reopened too once its microphone is released.
            if (_outputOpen && !_selectedInName.empty() && _selectedInName == _selectedOutName) {
                qCDebug(audioRender_common) << "Mic mute on same BT device as output — reinit to restore AAC profile";
                reinit(false);
            }
        });
        return;
    }
    if (!_sessionActive)
        return;
    _post([this] {
        std::lock_guard<std::mutex> guard(_working);
        if (_stopped || _micMuted)
            return;
        // With separate devices _start() only opens what is missing, and the running output is not
        // interrupted.
        if (!_outputOpen || _selectedInName.empty() || _selectedInName != _selectedOutName) {
            _start();
            return;
        }
        qCInfo(audioRender_common) << "Mic unmute on same BT device as output — full reinit to handle profile switch";
        reinit(false);
    });
}

// One reinitialisation runs at a time; one asked for while it runs (a device switch, then a
// device change) runs after it with what was asked, so no request is lost.
void AudioRender::reinit(bool do_enum)
{
    if (_stopped)
        return;
    // Set before the request flag: a task that takes the request then also sees that an
    // enumeration was wanted.
    if (do_enum)
        _reinitEnumAsked = true;
    _reinitAsked = true;
    _postReinit();
}

void AudioRender::_postReinit()
{
    bool idle = false;
    // Only the caller that turns the flag from false to true posts a task; the others rely on the
    // running one to find their request.
    if (_isReiniting.compare_exchange_strong(idle, true))
        _post([this] { _reinitTask(); });
}

void AudioRender::_reinitTask()
{
    {
        std::lock_guard<std::mutex> guard(_working);
        // The exchange takes all requests made so far as one, so three quick calls can cost a
        // single pass. The stop flag is read again between the steps because stop() sets it
        // without the working lock.
        while (_reinitAsked.exchange(false) && !_stopped) {
            const bool do_enum = _reinitEnumAsked.exchange(false);
            _stopUnlocked();
            if (!_stopped)
                _createDeviceContexts(do_enum);
            if (!_stopped)
                _start();
        }
        _isReiniting = false;
    }
    // Asked for between the last look and the flag's reset.
    if (_reinitAsked && !_stopped)
        _postReinit();
}

// Opens only what is closed, so calling it again is harmless to running streams. The input goes
// first, because opening a headset's microphone can change the profile, and with it the format, of
// its output. The working lock must be held.
void AudioRender::_start()
{
    // The first datagram after a start is not a loss.
    _sequenceRestart = true;
    if (!_inputOpen && !_micMuted && _sessionActive) {
        _errorStateIn = false;
        _initInput();
        // The device refused the channel count: once more with the other one.
        if (_errorStateIn)
            _initInput();
    }
    if (_inputOpen && !_outputOpen) {
        const unsigned out = _selectedOut;
        // The pause is only for a headset whose microphone opened as mono 48 kHz and whose output,
        // still listed under a valid index, is hands-free capable.
        if (_outCtx && _inCtx && out != cNoDevice && _selectedIn != cNoDevice && !_selectedInName.empty() &&
            _selectedInName == _selectedOutName && _openedIn.channels == 1 && _openedIn.rate == 48000 &&
            out < _outCtx->deviceCount()) {
            const IAudioBackend::DeviceInfo info = _outCtx->deviceInfo(out);
            if (info.probed && info.outputChannels > 0 && _handsFreeCapable(info)) {
                qCDebug(audioRender_common) << "Delaying same-device BT output reopen to let profile settle:"
                                            << _timings.sameDevicePause.count() << "ms";
                _sleep(_timings.sameDevicePause);
            }
        }
        _waitForBluetoothOutputProfile();
        if (!_outputOpen)
            _initOutput();
    } else {
        // With the microphone muted the wait is for the output's playback profile to come back
        // instead.
        if (_micMuted && !_outputOpen)
            _waitForBluetoothOutputRestore();
        if (!_outputOpen)
            _initOutput();
    }
}

bool AudioRender::shouldReinitAfterDeviceChange()
{
    // Looked at before the lock, so a caller does not wait out a whole reinit just to learn that
    // the streams are being reopened anyway.
    if (_isReiniting)
        return false;
    std::lock_guard<std::mutex> guard(_working);
    if (!_outCtx || !_inCtx)
        return false;
    return _sideNeedsReopen(*_outCtx, false) || _sideNeedsReopen(*_inCtx, true);
}

// True when the open stream no longer fits its device: the device is gone, unusable, renamed, or
// has another rate or channel count. A closed stream never asks for a reopen.
bool AudioRender::_sideNeedsReopen(IAudioBackend& context, bool input)
{
    if (!context.isStreamOpen())
        return false;
    const unsigned selected = input ? _selectedIn.load() : _selectedOut.load();
    if (selected == cNoDevice || selected >= context.deviceCount())
        return true;
    const IAudioBackend::DeviceInfo info = context.deviceInfo(selected);
    const unsigned channels = input ? info.inputChannels : info.outputChannels;
    if (!info.probed || channels == 0)
        return true;
    // Indices can shift when devices come and go, so a valid index may now belong to a different
    // device; the name tells them apart.
    const std::string& name = input ? _selectedInName : _selectedOutName;
    if (!name.empty() && name != info.name)
        return true;
    const StreamInfo& opened = input ? _openedIn : _openedOut;
    // A current rate of 0 means none is reported, and the preferred one stands in.
    const unsigned rate = info.currentSampleRate ? info.currentSampleRate : info.preferredSampleRate;
    if (rate != opened.rate)
        return true;
    // Streams use at most two channels: a six-channel device opened with 2 still matches, while
    // one that dropped from 2 to 1 needs a reopen.
    return std::min(channels, 2u) != opened.channels;
}

void AudioRender::devicesMayHaveChanged()
{
    // Starting a running timer restarts it. With the default 300 ms, changes at 0, 100 and 200 ms
    // lead to one comparison at about 500 ms.
    _post([this] { _settleTimer->start(_timings.deviceSettle); });
}

void AudioRender::refreshDevices()
{
    std::lock_guard<std::mutex> guard(_working);
    if (_outCtx && _inCtx)
        _refreshLists();
}

void AudioRender::watchDeviceChanges(Platform::IPlatform* platform)
{
    // The platform signals on the sound server's thread; the timer lives on ours.
    connect(platform, &Platform::IPlatform::audioDeviceChanged, _controlContext,
            [this] { _settleTimer->start(_timings.deviceSettle); });
}

void AudioRender::_onDevicesSettled()
{
    {
        // This lock ends with the block, since the check that follows takes the same non-recursive
        // mutex and would deadlock.
        std::lock_guard<std::mutex> guard(_working);
        if (_outCtx && _inCtx)
            _refreshLists();
    }
    if (shouldReinitAfterDeviceChange())
        reinit(true);
}

std::optional<AudioRender::DeviceList> AudioRender::outDevices() const
{
    std::lock_guard<std::mutex> guard(_snapshotLock);
    return _outList;
}

std::optional<AudioRender::DeviceList> AudioRender::inDevices() const
{
    std::lock_guard<std::mutex> guard(_snapshotLock);
    return _inList;
}

namespace {

// Turns a device index into its place in the list: in a list of devices 3 and 7, device 7 gives 1.
// A missing list or an unlisted device gives 0, the same as the first entry.
unsigned positionOf(const std::optional<AudioRender::DeviceList>& list, unsigned device)
{
    if (!list)
        return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].first == device)
            return static_cast<unsigned>(i);
    }
    return 0;
}

} // namespace

unsigned AudioRender::getCurrentOutIndex() const
{
    std::lock_guard<std::mutex> guard(_snapshotLock);
    return positionOf(_outList, _selectedOut.load(std::memory_order_acquire));
}

unsigned AudioRender::getCurrentInIndex() const
{
    std::lock_guard<std::mutex> guard(_snapshotLock);
    return positionOf(_inList, _selectedIn.load(std::memory_order_acquire));
}

void AudioRender::setOutDevice(unsigned device)
{
    _post([this, device] {
        std::lock_guard<std::mutex> guard(_working);
        _chooseOutDevice(device);
    });
}

void AudioRender::setInDevice(unsigned device)
{
    _post([this, device] {
        std::lock_guard<std::mutex> guard(_working);
        _chooseInDevice(device);
    });
}

AudioRender::StreamInfo AudioRender::openedOutput() const
{
    // The snapshot lock, not the working lock, so a caller never waits for a device being opened.
    std::lock_guard<std::mutex> guard(_snapshotLock);
    return _openedOut;
}

AudioRender::StreamInfo AudioRender::openedInput() const
{
    std::lock_guard<std::mutex> guard(_snapshotLock);
    return _openedIn;
}

void AudioRender::setSendInputFn(SendFn fn)
{
    std::lock_guard<std::mutex> guard(_sendLock);
    _send = std::move(fn);
}

// Counts xruns per direction, 0 for output and 1 for input. With the first at 0 ms and others at
// 100, 200, 300 and 400 ms, the fifth asks for a larger buffer and starts a new window. One
// arriving at 600 ms instead restarts the window with a count of 0.
void AudioRender::handleXRun(bool input)
{
    const std::size_t d = input ? 1 : 0;
    _xrunTotal[d].fetch_add(1, std::memory_order_relaxed);
    const std::int64_t now = _now();
    // The unset value is the largest integer; left in place, the difference below would be
    // negative and the window would never run out.
    if (_xrunWindowStart[d] == cUnset)
        _xrunWindowStart[d] = now;
    if (now - _xrunWindowStart[d] < cXRunWindowNs) {
        if (++_xrunWindowCount[d] == cXRunBurst) {
            _xrunWindowCount[d] = 0;
            _xrunWindowStart[d] = now;
            _requestReinitAfterXRun(input);
        }
    } else {
        _xrunWindowCount[d] = 0;
        _xrunWindowStart[d] = now;
    }
}

void AudioRender::_requestReinitAfterXRun(bool input)
{
    if (_stopped || _resamplerBusy)
        return;
    // Both callbacks may ask at once; the level never passes the last size.
    unsigned level = _level.load();
    // A failed exchange reloads the level, so the limit is checked again with the fresh value.
    // Level 0 goes to 1, from 160 to 256 frames; at level 3, 512 frames, no reinit is asked for.
    do {
        if (level + 1 >= cFramebufferSizes.size())
            return;
    } while (!_level.compare_exchange_weak(level, level + 1));
    qCWarning(audioRender_common) << "\tRequest reinit with new buffer size:" << cFramebufferSizes[level + 1]
                                  << "asked for by the" << (input ? "input" : "output") << "stream";
    // Only a flag is set, as this runs in a device callback, which must not close its own stream.
    _needToReinit = true;
}

// Runs after the streams are stopped, from stop() and the destructor. The reinit task does not
// call it, since a reset there would undo the larger size it was asked to apply.
void AudioRender::_resetBufferSizeEscalation()
{
    const unsigned old = _level.exchange(0);
    _xrunWindowStart = {cUnset, cUnset};
    _xrunWindowCount = {0, 0};
    for (auto& total : _xrunTotal)
        total = 0;
    _captureCallbacks = 0;
    _lateCallbacks = 0;
    _longestCallbackUs = 0;
    _framesSent = 0;
    _peak = 0;
    // Said once all of it is reset, so whoever reads the line reads the reset figures.
    if (old != 0)
        qCInfo(audioRender_common) << "Buffer size escalation reset:" << cFramebufferSizes[old] << "->"
                                   << cFramebufferSizes[0];
}

} // namespace Core::Audio
