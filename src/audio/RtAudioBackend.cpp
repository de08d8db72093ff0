#include "audio/RtAudioBackend.h"

#include "audio/AudioLog.h"
#include "audio/DeviceChoice.h"
#include "base/ThreadName.h"

#include <pulse/pulseaudio.h>
#include <rtaudio/RtAudio.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <utility>

namespace Core::Audio {

namespace {

// RtAudio 5.2 connects its PulseAudio playback without buffer attributes, so the sound
// server keeps its default target of two seconds and queues far more than a period behind
// the stream. libpulse takes a target latency for every stream it connects from this
// variable (and asks the server to adjust its latency to it); it also becomes the capture
// fragment size. Set before main, while no other thread reads the environment; a value the
// user set wins.
const bool cPulseLatencySet = setenv("PULSE_LATENCY_MSEC", "20", 0) == 0;

constexpr int cSlots = 16;
std::array<std::atomic<RtAudioBackend*>, cSlots> sSlots{};

template <int I>
void errorTrampoline(RtAudioError::Type type, const std::string& text)
{
    if (RtAudioBackend* backend = sSlots[I].load(std::memory_order_acquire))
        backend->onLayerError(static_cast<int>(type), text);
}

template <int... I>
constexpr std::array<RtAudioErrorCallback, cSlots> makeTrampolines(std::integer_sequence<int, I...>)
{
    return {&errorTrampoline<I>...};
}

constexpr std::array<RtAudioErrorCallback, cSlots> cTrampolines =
    makeTrampolines(std::make_integer_sequence<int, cSlots>{});

// RtAudio 5.2's PulseAudio layer gathers its device list into state shared by every
// instance: two threads listing at once leave one waiting for its main loop forever. Every
// call that lists (counting, a device's details, the defaults, opening, which looks the
// device up) takes this one lock, whichever context and thread it comes from. The stream
// threads never take it; the error callback a failing open calls runs under it, so no error
// callback may list.
std::mutex& listingLock()
{
    static std::mutex lock;
    return lock;
}

IAudioBackend::ErrorType classify(int type, const std::string& text)
{
    // PulseAudio says "unsupported number of input channels", CoreAudio "does not support
    // the requested channel count".
    if ((text.find("unsupported number of") != std::string::npos && text.find("channels") != std::string::npos) ||
        text.find("does not support the requested channel count") != std::string::npos)
        return IAudioBackend::ErrorType::ChannelCountRefused;
    if (type == RtAudioError::WARNING || type == RtAudioError::DEBUG_WARNING)
        return IAudioBackend::ErrorType::Warning;
    return IAudioBackend::ErrorType::Error;
}

// Never 0, which means success.
int codeOf(int type)
{
    return type + 1;
}

struct DeviceRate
{
    std::string description;
    unsigned rate;
};

using DeviceRates = std::vector<DeviceRate>;

void collectSink(pa_context*, const pa_sink_info* info, int eol, void* rates)
{
    if (eol == 0 && info)
        static_cast<DeviceRates*>(rates)->push_back(
            {info->description ? info->description : "", info->sample_spec.rate});
}

void collectSource(pa_context*, const pa_source_info* info, int eol, void* rates)
{
    if (eol == 0 && info)
        static_cast<DeviceRates*>(rates)->push_back(
            {info->description ? info->description : "", info->sample_spec.rate});
}

// The rates the sound server runs its sinks or sources at, by description, which is the
// name RtAudio gives its devices. Empty when no server answers.
DeviceRates currentRates(IAudioBackend::Direction direction)
{
    DeviceRates rates;
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return rates;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "vantrelium-rates");
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        pa_context_state_t state = pa_context_get_state(context);
        while (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state) && pa_mainloop_iterate(loop, 1, nullptr) >= 0)
            state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) {
            pa_operation* operation = direction == IAudioBackend::Direction::Output
                                          ? pa_context_get_sink_info_list(context, &collectSink, &rates)
                                          : pa_context_get_source_info_list(context, &collectSource, &rates);
            while (operation && pa_operation_get_state(operation) == PA_OPERATION_RUNNING &&
                   pa_mainloop_iterate(loop, 1, nullptr) >= 0) {
            }
            if (operation)
                pa_operation_unref(operation);
        }
        pa_context_disconnect(context);
    }
    if (context)
        pa_context_unref(context);
    pa_mainloop_free(loop);
    return rates;
}

} // namespace

RtAudioBackend::RtAudioBackend(Direction direction)
    : _direction(direction)
{
    {
        std::lock_guard<std::mutex> listing(listingLock());
        _rt = std::make_unique<RtAudio>(RtAudio::LINUX_PULSE);
    }
    for (int slot = 0; slot < cSlots && _slot < 0; ++slot) {
        RtAudioBackend* none = nullptr;
        if (sSlots[slot].compare_exchange_strong(none, this, std::memory_order_acq_rel))
            _slot = slot;
    }
    if (_slot < 0)
        qCWarning(audioRender_common) << "No error callback slot left; stream errors are not reported";
}

RtAudioBackend::~RtAudioBackend()
{
    closeStream();
    {
        std::lock_guard<std::mutex> listing(listingLock());
        _rt.reset();
    }
    if (_slot >= 0)
        sSlots[_slot].store(nullptr, std::memory_order_release);
}

std::string RtAudioBackend::apiName() const
{
    return RtAudio::getApiName(_rt->getCurrentApi());
}

unsigned RtAudioBackend::deviceCount()
{
    std::lock_guard<std::mutex> listing(listingLock());
    try {
        return _rt->getDeviceCount();
    } catch (const RtAudioError&) {
        return 0;
    }
}

IAudioBackend::DeviceInfo RtAudioBackend::deviceInfo(unsigned device)
{
    DeviceInfo info;
    try {
        std::lock_guard<std::mutex> listing(listingLock());
        const RtAudio::DeviceInfo layer = _rt->getDeviceInfo(device);
        info.probed = layer.probed;
        info.name = layer.name;
        info.outputChannels = layer.outputChannels;
        info.inputChannels = layer.inputChannels;
        info.duplexChannels = layer.duplexChannels;
        info.isDefaultOutput = layer.isDefaultOutput;
        info.isDefaultInput = layer.isDefaultInput;
        info.sampleRates = layer.sampleRates;
        info.preferredSampleRate = layer.preferredSampleRate;
        info.nativeFormats = layer.nativeFormats;
    } catch (const RtAudioError&) {
        return DeviceInfo{};
    }
    info.currentSampleRate = info.preferredSampleRate;
    for (const DeviceRate& rate : currentRates(_direction)) {
        if (rate.description == info.name) {
            info.currentSampleRate = rate.rate;
            break;
        }
    }
    return info;
}

unsigned RtAudioBackend::defaultOutputDevice()
{
    unsigned given = 0;
    {
        // Released before the fall-back below lists the devices, which takes it again.
        std::lock_guard<std::mutex> listing(listingLock());
        try {
            given = _rt->getDefaultOutputDevice();
        } catch (const RtAudioError&) {
        }
    }
    return _usableDefault(given, false);
}

unsigned RtAudioBackend::defaultInputDevice()
{
    unsigned given = 0;
    {
        // Released before the fall-back below lists the devices, which takes it again.
        std::lock_guard<std::mutex> listing(listingLock());
        try {
            given = _rt->getDefaultInputDevice();
        } catch (const RtAudioError&) {
        }
    }
    return _usableDefault(given, true);
}

// RtAudio's PulseAudio layer names no default and answers device 0, which may well be a
// source: then the device the server marks as its default for that direction, else the first
// that has channels for it.
unsigned RtAudioBackend::_usableDefault(unsigned given, bool input)
{
    const unsigned count = deviceCount();
    if (given >= count || DeviceChoice::usable(deviceInfo(given), input))
        return given;
    std::optional<unsigned> first;
    for (unsigned i = 0; i < count; ++i) {
        const DeviceInfo info = deviceInfo(i);
        if (!DeviceChoice::usable(info, input))
            continue;
        if (input ? info.isDefaultInput : info.isDefaultOutput)
            return i;
        if (!first)
            first = i;
    }
    return first.value_or(given);
}

void RtAudioBackend::showWarnings(bool show)
{
    _rt->showWarnings(show);
}

template <typename Work>
IAudioBackend::Result RtAudioBackend::_guarded(Work&& work)
{
    {
        std::lock_guard<std::mutex> guard(_pendingLock);
        _pending = Result{};
        _callingThread = std::this_thread::get_id();
    }
    Result result;
    try {
        work();
    } catch (const RtAudioError& error) {
        result = {codeOf(error.getType()), error.getMessage()};
    }
    std::lock_guard<std::mutex> guard(_pendingLock);
    _callingThread = std::thread::id();
    return result.ok() ? _pending : result;
}

IAudioBackend::Result RtAudioBackend::openStream(const StreamParameters* output, const StreamParameters* input,
                                                 unsigned sampleRate, unsigned* bufferFrames, Callback callback,
                                                 void* userData, ErrorCallback onError)
{
    RtAudio::StreamParameters out;
    RtAudio::StreamParameters in;
    if (output)
        out = {output->deviceId, output->nChannels, output->firstChannel};
    if (input)
        in = {input->deviceId, input->nChannels, input->firstChannel};
    RtAudio::StreamOptions options;
    _callback = callback;
    _userData = userData;
    _onError = std::move(onError);
    const RtAudioErrorCallback trampoline = _slot >= 0 ? cTrampolines[static_cast<std::size_t>(_slot)] : nullptr;
    std::unique_lock<std::mutex> listing(listingLock());
    Result result = _guarded([&] {
        _rt->openStream(output ? &out : nullptr, input ? &in : nullptr, RTAUDIO_SINT16, sampleRate, bufferFrames,
                        &RtAudioBackend::_streamTrampoline, this, &options, trampoline);
    });
    listing.unlock();
    // As RtAudio 6 does, an open that fails is reported to the error callback too.
    if (!result.ok() && _onError)
        _onError(classify(result.code - 1, result.text), result.text);
    return result;
}

IAudioBackend::Result RtAudioBackend::startStream()
{
    return _guarded([this] { _rt->startStream(); });
}

IAudioBackend::Result RtAudioBackend::stopStream()
{
    return _guarded([this] { _rt->stopStream(); });
}

IAudioBackend::Result RtAudioBackend::abortStream()
{
    return _guarded([this] { _rt->abortStream(); });
}

void RtAudioBackend::closeStream()
{
    if (!_rt || !_rt->isStreamOpen())
        return;
    _guarded([this] { _rt->closeStream(); });
}

bool RtAudioBackend::isStreamOpen() const
{
    return _rt->isStreamOpen();
}

bool RtAudioBackend::isStreamRunning() const
{
    return _rt->isStreamRunning();
}

unsigned RtAudioBackend::streamSampleRate()
{
    try {
        return _rt->isStreamOpen() ? _rt->getStreamSampleRate() : 0;
    } catch (const RtAudioError&) {
        return 0;
    }
}

void RtAudioBackend::onLayerError(int type, const std::string& text)
{
    const ErrorType kind = classify(type, text);
    {
        std::lock_guard<std::mutex> guard(_pendingLock);
        if (kind != ErrorType::Warning && _callingThread == std::this_thread::get_id() && _pending.ok())
            _pending = {codeOf(type), text};
    }
    if (_onError)
        _onError(kind, text);
}

int RtAudioBackend::_streamTrampoline(void* output, void* input, unsigned frames, double streamTime, unsigned status,
                                      void* self)
{
    auto* backend = static_cast<RtAudioBackend*>(self);
    // The layer starts the stream threads; they get our names on their first period.
    thread_local bool named = false;
    if (!named) {
        setCurrentThreadName(backend->_direction == Direction::Output ? "vtrl-audio-out" : "vtrl-audio-in");
        named = true;
    }
    unsigned ours = 0;
    if (status & RTAUDIO_INPUT_OVERFLOW)
        ours |= cInputOverflow;
    if (status & RTAUDIO_OUTPUT_UNDERFLOW)
        ours |= cOutputUnderflow;
    return backend->_callback(output, input, frames, streamTime, ours, backend->_userData);
}

} // namespace Core::Audio
