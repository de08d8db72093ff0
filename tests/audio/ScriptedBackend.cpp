/*
 * Plays the part of the audio device layer from a script that a test controls. The factory gives
 * each backend a shared Script, which holds the devices, the queued failures and, per direction,
 * the backend opened last. openStream records the attempt and puts the backend in that slot; tick
 * then finds it there and runs its callback on the caller's thread. Two mutexes guard this: _lock
 * for the state and _periodLock for a running callback. Where both are needed, _periodLock is
 * taken first, and reversing that order could deadlock.
 */
#include "ScriptedBackend.h"

#include <pthread.h>

#include <vector>

namespace AudioTest {

namespace {

std::string currentThreadName()
{
    // Zeroed, so a failed lookup gives an empty name.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

std::size_t side(Direction direction)
{
    return direction == Direction::Output ? 0 : 1;
}

} // namespace

// `rate` becomes both the preferred and the current rate but is not added to `rates`: a device at
// 16000 with the default list still offers just 44100 and 48000.
IAudioBackend::DeviceInfo Script::device(const std::string& name, unsigned out, unsigned in, unsigned rate,
                                         std::vector<unsigned> rates)
{
    IAudioBackend::DeviceInfo info;
    info.probed = true;
    info.name = name;
    info.outputChannels = out;
    info.inputChannels = in;
    info.sampleRates = std::move(rates);
    info.preferredSampleRate = rate;
    info.currentSampleRate = rate;
    info.nativeFormats = 0x2;
    return info;
}

Core::Audio::AudioRender::BackendFactory Script::factory()
{
    // Needs a Script already owned by a shared_ptr. The lambda's copy keeps the script alive as
    // long as the factory.
    std::shared_ptr<Script> self = shared_from_this();
    return [self](Direction direction) { return std::make_unique<ScriptedBackend>(self, direction); };
}

void Script::setDevices(std::vector<IAudioBackend::DeviceInfo> devices, unsigned defaultOut, unsigned defaultIn)
{
    std::lock_guard<std::mutex> guard(_lock);
    _devices = std::move(devices);
    _defaultOut = defaultOut;
    _defaultIn = defaultIn;
}

void Script::changeDevice(unsigned index, const std::function<void(IAudioBackend::DeviceInfo&)>& change)
{
    std::lock_guard<std::mutex> guard(_lock);
    // `change` runs under _lock, so it must not call the script's other methods. An unknown index
    // throws std::out_of_range.
    change(_devices.at(index));
}

// Steps must be sorted by `after`, since _info stops at the first one not yet due. They follow the
// real steady clock from this call on.
void Script::setProfile(unsigned device, std::vector<ProfileStep> steps)
{
    std::lock_guard<std::mutex> guard(_lock);
    _profileDevice = device;
    _profileStart = std::chrono::steady_clock::now();
    _profile = std::move(steps);
}

void Script::failOpens(Direction direction, int count, IAudioBackend::ErrorType type)
{
    std::lock_guard<std::mutex> guard(_lock);
    // Failures add up over calls, and each open of that direction uses up one.
    for (int i = 0; i < count; ++i)
        _openFailures[side(direction)].push_back(type);
}

void Script::failStarts(Direction direction, int count)
{
    std::lock_guard<std::mutex> guard(_lock);
    _startFailures[side(direction)] += count;
}

void Script::holdOpens(bool hold)
{
    std::lock_guard<std::mutex> guard(_lock);
    _hold = hold;
    _changed.notify_all();
}

bool Script::waitUntilOpenHeld(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> guard(_lock);
    // openStream raises the count even when nothing is held, but gives up _lock before lowering it
    // only if it has to wait. A count above zero seen here therefore means an open was held.
    return _changed.wait_for(guard, timeout, [this] { return _waitingOpens > 0; });
}

std::vector<Script::Open> Script::opens() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _opens;
}

bool Script::running(Direction direction) const
{
    std::lock_guard<std::mutex> guard(_lock);
    const ScriptedBackend* live = _live[side(direction)];
    return live && live->_running;
}

bool Script::tick(Direction direction, unsigned status, unsigned frames, std::vector<std::int16_t>* samples)
{
    // Kept until the callback returns, so stopStream and closeStream wait for the period to end.
    // The callback itself must not call them.
    std::lock_guard<std::mutex> period(_periodLock);
    IAudioBackend::Callback callback = nullptr;
    void* user = nullptr;
    unsigned channels = 0;
    {
        // Copied under _lock, which is released before the call so the callback can query the
        // script or its backend.
        std::lock_guard<std::mutex> guard(_lock);
        const ScriptedBackend* live = _live[side(direction)];
        if (!live || !live->_running)
            return false;
        callback = live->_callback;
        user = live->_userData;
        channels = live->_channels;
    }
    std::vector<std::int16_t> silence;
    std::vector<std::int16_t>& block = samples ? *samples : silence;
    // 160 frames of a stereo stream make 320 samples. A shorter block is filled up with zeros and
    // a longer one is cut.
    block.resize(std::size_t{frames} * channels);
    if (direction == Direction::Output)
        callback(block.data(), nullptr, frames, 0, status, user);
    else
        callback(nullptr, block.data(), frames, 0, status, user);
    return true;
}

std::pair<unsigned, unsigned> Script::format(Direction direction) const
{
    std::lock_guard<std::mutex> guard(_lock);
    const ScriptedBackend* live = _live[side(direction)];
    if (!live || !live->_running)
        return {0, 0};
    return {live->_channels, live->_rate};
}

// The caller holds _lock. An index past the list gives a default DeviceInfo.
IAudioBackend::DeviceInfo Script::_info(unsigned device) const
{
    if (device >= _devices.size())
        return {};
    IAudioBackend::DeviceInfo info = _devices[device];
    if (device == _profileDevice) {
        const auto elapsed = std::chrono::steady_clock::now() - _profileStart;
        // The last step already due wins: with steps at 0 and 100 ms, a query at 60 ms gets the
        // first. Only the returned copy changes, not the stored device.
        for (const ProfileStep& step : _profile) {
            if (elapsed < step.after)
                break;
            info.outputChannels = step.outputChannels;
            info.currentSampleRate = step.currentRate;
        }
    }
    return info;
}

ScriptedBackend::ScriptedBackend(std::shared_ptr<Script> script, Direction direction)
    : _script(std::move(script)),
      _direction(direction)
{
}

ScriptedBackend::~ScriptedBackend()
{
    // Clears the slot in the script, which would otherwise keep a dangling pointer.
    closeStream();
}

unsigned ScriptedBackend::deviceCount()
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    return static_cast<unsigned>(_script->_devices.size());
}

IAudioBackend::DeviceInfo ScriptedBackend::deviceInfo(unsigned device)
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    return _script->_info(device);
}

unsigned ScriptedBackend::defaultOutputDevice()
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    return _script->_defaultOut;
}

unsigned ScriptedBackend::defaultInputDevice()
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    return _script->_defaultIn;
}

IAudioBackend::Result ScriptedBackend::openStream(const StreamParameters* output, const StreamParameters* input,
                                                  unsigned sampleRate, unsigned* bufferFrames, Callback callback,
                                                  void* userData, ErrorCallback onError)
{
    // At least one of the two must be given; output wins if both are.
    const StreamParameters& parameters = output ? *output : *input;
    std::unique_lock<std::mutex> guard(_script->_lock);
    ++_script->_waitingOpens;
    _script->_changed.notify_all();
    // Waiting releases _lock, so the test can still use the script and lift the hold.
    _script->_changed.wait(guard, [this] { return !_script->_hold; });
    --_script->_waitingOpens;
    auto& failures = _script->_openFailures[side(_direction)];
    const bool fails = !failures.empty();
    // Recorded before the outcome is acted on, so failed opens are listed too, while a held one is
    // not listed until released.
    _script->_opens.push_back({_direction, parameters.deviceId, parameters.nChannels, sampleRate, *bufferFrames, !fails,
                               currentThreadName()});
    if (fails) {
        const ErrorType type = failures.front();
        failures.pop_front();
        // Released first so that the error callback can use the script without deadlocking.
        guard.unlock();
        if (onError)
            onError(type, type == ErrorType::ChannelCountRefused ? "the device refused the channel count"
                                                                 : "the scripted device failed to open");
        return {1, "scripted open failure"};
    }
    _open = true;
    _rate = sampleRate;
    _channels = parameters.nChannels;
    _callback = callback;
    _userData = userData;
    _script->_live[side(_direction)] = this;
    return {};
}

IAudioBackend::Result ScriptedBackend::startStream()
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    if (_script->_startFailures[side(_direction)] > 0) {
        --_script->_startFailures[side(_direction)];
        return {2, "scripted start failure"};
    }
    // Starting a stream that is not open leaves it not running.
    _running = _open;
    return {};
}

IAudioBackend::Result ScriptedBackend::stopStream()
{
    std::lock_guard<std::mutex> period(_script->_periodLock);
    std::lock_guard<std::mutex> guard(_script->_lock);
    _running = false;
    return {};
}

IAudioBackend::Result ScriptedBackend::abortStream()
{
    return stopStream();
}

void ScriptedBackend::closeStream()
{
    std::lock_guard<std::mutex> period(_script->_periodLock);
    std::lock_guard<std::mutex> guard(_script->_lock);
    _running = _open = false;
    // Another backend of the same direction may have opened since and taken the slot; closing this
    // one must not drop it.
    if (_script->_live[side(_direction)] == this)
        _script->_live[side(_direction)] = nullptr;
}

bool ScriptedBackend::isStreamOpen() const
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    return _open;
}

bool ScriptedBackend::isStreamRunning() const
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    return _running;
}

unsigned ScriptedBackend::streamSampleRate()
{
    std::lock_guard<std::mutex> guard(_script->_lock);
    // _rate keeps its value after a close, so _open decides.
    return _open ? _rate : 0;
}

} // namespace AudioTest
