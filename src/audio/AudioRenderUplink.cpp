// The microphone: the capture callback (smoothing, gate, conversion to 48 kHz stereo, the
// capture ring), the uplink thread that takes 20 ms frames out of the ring, hands them to
// the clip recorder, encodes and sends them, and the uplink statistics.
#include "audio/AudioLog.h"
#include "audio/AudioRender.h"
#include "base/ThreadName.h"

#include <opus/opus.h>

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Core::Audio {

namespace {

constexpr unsigned cStreamRate = 48000;
// Counted in interleaved samples: 960 frames times 2 channels, which is 20 ms at 48 kHz.
constexpr std::size_t cFrameSamples = 1920;
// Upper bound on one wait of the uplink thread. The callback notifies without taking the wait
// lock, so a wakeup can be missed; the ring is then looked at again after 5 ms.
constexpr auto cTxPoll = std::chrono::milliseconds(5);

template <typename T>
void raise(std::atomic<T>& maximum, T value)
{
    T seen = maximum.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this value is stored or another thread
    // has stored one at least as large.
    while (seen < value && !maximum.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

} // namespace

int AudioRender::cb_in(void*, void* input, unsigned frames, double, unsigned status, void* user)
{
    const auto* context = static_cast<const CaptureContext*>(user);
    AudioRender* engine = context->engine;
    // Status is handled before the open check, so an xrun is reported even for a block that is
    // then ignored.
    if (status != 0)
        engine->handleXRun(true);
    const std::int64_t start = _steadyNs();
    if (!engine->_inputOpen.load(std::memory_order_acquire) || !input)
        return 0;
    engine->_captureBlock(static_cast<std::int16_t*>(input), frames, *context);
    const std::int64_t took = _steadyNs() - start;
    engine->_captureCallbacks.fetch_add(1, std::memory_order_relaxed);
    // The block is late when handling it took longer than the audio it holds: 480 frames at 48000
    // Hz allow 10,000,000 ns. The product is formed in 64 bits because it would overflow 32, and a
    // zero rate is skipped to avoid the division.
    if (context->rate != 0 && took > static_cast<std::int64_t>(std::uint64_t{frames} * 1000000000 / context->rate))
        engine->_lateCallbacks.fetch_add(1, std::memory_order_relaxed);
    raise(engine->_longestCallbackUs, static_cast<std::uint64_t>(took / 1000));
    return 0;
}

void AudioRender::_captureBlock(std::int16_t* in, unsigned frames, const CaptureContext& context)
{
    const unsigned channels = context.channels;
    if (frames == 0 || channels == 0)
        return;
    _gate->setSensitivity(_gateSensitivity.load(std::memory_order_relaxed));
    // A one-pole low-pass, restarted with every block at its first frame.
    for (unsigned c = 0; c < channels; ++c)
        _smoothing[c] = in[c];
    for (unsigned i = 1; i < frames; ++i) {
        for (unsigned c = 0; c < channels; ++c) {
            std::int16_t& x = in[i * channels + c];
            const float s = _smoothing[c];
            // Moves 40 % of the way from the previous output to the new sample. After an output of
            // 0, two inputs of 1000 give 400, then 640. The result lies between two 16-bit values,
            // so the cast cannot overflow.
            x = static_cast<std::int16_t>((static_cast<float>(x) - s) * 0.4f + s);
            _smoothing[c] = x;
        }
    }
    // Runs on the smoothed block while it still has the device's own rate and channel count.
    _gate->process(in, frames);

    const std::int16_t* stereo = in;
    std::size_t samples = std::size_t{frames} * 2;
    // 48 kHz stereo passes through untouched and 48 kHz mono is doubled here. All else is
    // resampled, including a mono block too long for the upmix buffer.
    if (context.rate == cStreamRate && channels == 1 && frames <= cUpmixFrames) {
        for (unsigned i = 0; i < frames; ++i)
            _upmixBuf[2 * i] = _upmixBuf[2 * i + 1] = in[i];
        stereo = _upmixBuf.data();
    } else if (context.rate != cStreamRate || channels != 2) {
        ResamplerState& r = _resampler;
        // While the resampler is marked busy the block is dropped instead of waiting, as this is
        // the audio callback.
        if (!r.inResampler || _resamplerBusy.load(std::memory_order_acquire)) {
            if (const std::uint64_t count = _inWarnings.note())
                qCWarning(audioRender_in) << "Resampler is not there." << count;
            return;
        }
        // Input still held in the resampler counts too, and rounding up keeps room for a partial
        // frame: 16 delayed plus 441 new frames at 44100 Hz need 498, not 497.
        r.inNeeded = static_cast<int>(av_rescale_rnd(swr_get_delay(r.inResampler, context.rate) + frames, cStreamRate,
                                                     context.rate, AV_ROUND_UP));
        if (r.inNeeded > r.inCapacity) {
            _needToReinit = true;
            if (_inWarnings.note())
                qCWarning(audioRender_in) << "Input resampler buffer too small. Need" << r.inNeeded << "have"
                                          << r.inCapacity << "=> request reinit";
            return;
        }
        const auto* source = reinterpret_cast<const std::uint8_t*>(in);
        const int converted = swr_convert(r.inResampler, r.inBuffer, r.inCapacity, &source, static_cast<int>(frames));
        // A negative conversion result is passed on as it is, so the one check below catches both
        // failures. 480 converted frames give 1920 bytes, hence 960 samples.
        const int bytes =
            converted < 0 ? converted : av_samples_get_buffer_size(nullptr, 2, converted, AV_SAMPLE_FMT_S16, 1);
        if (bytes < 0) {
            if (_inWarnings.note())
                qCWarning(audioRender_in) << "Failed to get resampled buffer size";
            return;
        }
        stereo = reinterpret_cast<const std::int16_t*>(r.inBuffer[0]);
        samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    }

    // The clip recorder gets these from the uplink thread: nothing here may wait for it.
    if (!_micMuted.load(std::memory_order_relaxed)) {
        // The ring takes only what fits, so when it is full the newest samples are lost. While
        // muted nothing is written, so neither the recorder nor the encoder gets new audio.
        _captureRing.write(stereo, samples);
        if (_captureRing.size() >= cFrameSamples)
            _txWake.notify_one();
    }
}

void AudioRender::_startTxWorker()
{
    // The flag is set before the thread exists, so the worker's first check sees it, and a second
    // start while running does nothing.
    if (_txRunning.exchange(true))
        return;
    _txThread = std::thread([this] { _txWorker(); });
}

void AudioRender::_stopTxWorker()
{
    // The flag must fall before the notify, or the woken worker would go back to waiting. The join
    // means no frame is being sent by the worker on return; it cannot be called from the worker
    // itself.
    if (!_txRunning.exchange(false))
        return;
    _txWake.notify_all();
    if (_txThread.joinable())
        _txThread.join();
}

void AudioRender::_txWorker()
{
    setCurrentThreadName("vtrl-audio-tx");
    std::array<std::int16_t, cFrameSamples> stereo{};
    std::array<std::int16_t, cUplinkFrame> mono{};
    while (_txRunning.load()) {
        {
            std::unique_lock<std::mutex> guard(_txWakeLock);
            _txWake.wait_for(guard, cTxPoll);
        }
        // This condition, not the wakeup, decides whether there is work, so spurious wakeups are
        // harmless. Rechecking the running flag lets a stop cut a backlog short.
        while (_txRunning.load() && !_resamplerBusy.load() && _captureRing.size() >= cFrameSamples) {
            _captureRing.read(stereo.data(), stereo.size());
            IAudioRecorder* recorder = _recorder.load(std::memory_order_acquire);
            // The recorder gets the stereo frame before the microphone gain is applied.
            if (recorder && recorder->isRecordingInProgress())
                recorder->addAudioInData(stereo.data(), static_cast<unsigned>(stereo.size()));
            const float gain = _micGain.load(std::memory_order_relaxed);
            std::int32_t peak = 0;
            for (std::size_t i = 0; i < cUplinkFrame; ++i) {
                // Only the left channel is encoded. Clamping comes before the cast because an
                // out-of-range float conversion is undefined: 20000 at gain 2 becomes 32767.
                const float value = std::clamp(static_cast<float>(stereo[2 * i]) * gain, -32768.0f, 32767.0f);
                mono[i] = static_cast<std::int16_t>(value);
                // Widened first, since the magnitude of -32768 does not fit in 16 bits.
                peak = std::max(peak, std::abs(static_cast<std::int32_t>(mono[i])));
            }
            // Counted before it goes out, so a statistics line taken once the frame is on the
            // wire has it.
            _framesSent.fetch_add(1, std::memory_order_relaxed);
            raise(_peak, peak);
            encodeAndSend(mono.data(), cUplinkFrame);
        }
    }
}

void AudioRender::encodeAndSend(const std::int16_t* samples, unsigned long frames)
{
    if (_stopped) {
        _needToReinit = false;
        return;
    }
    // The exchange consumes the request, so it leads to one reinit; the current frame is given up
    // for it.
    if (_needToReinit.exchange(false)) {
        reinit(false);
        return;
    }
    // A missing encoder yields an error code and so takes the same path as a failed encode.
    const opus_int32 length = _encoder ? opus_encode(_encoder, samples, static_cast<int>(frames), _encoded.data(),
                                                     static_cast<opus_int32>(_encoded.size()))
                                       : OPUS_INVALID_STATE;
    if (length < 0) {
        qCDebug(audioRender_in) << "OPUS Error:" << opus_strerror(length);
        if (_encoder)
            opus_encoder_ctl(_encoder, OPUS_RESET_STATE);
        return;
    }
    // One or two bytes is a frame of nothing (DTX).
    if (length < 3)
        return;
    // The callback is tested and called under one lock, so it must not take that lock again. The
    // bytes it gets are overwritten by the next encode.
    std::lock_guard<std::mutex> guard(_sendLock);
    if (_send)
        _send(_encoded.data(), static_cast<unsigned long>(length));
}

void AudioRender::_logCaptureStats()
{
    // Each counter is read and zeroed in one step, so an increment from another thread lands in
    // this interval or the next. This happens before the early return, so a skipped line carries
    // nothing over.
    const std::uint64_t callbacks = _captureCallbacks.exchange(0);
    const std::uint64_t late = _lateCallbacks.exchange(0);
    const std::uint64_t longestUs = _longestCallbackUs.exchange(0);
    const std::uint64_t sent = _framesSent.exchange(0);
    const std::int32_t peak = _peak.exchange(0);
    const std::uint64_t overflows = _xrunTotal[1].exchange(0);
    const std::uint64_t underflows = _xrunTotal[0].exchange(0);
    if (callbacks == 0 && underflows == 0)
        return;
    // Zero is handled apart because its logarithm is minus infinity; a peak of 16384 prints as
    // -6.0 dBFS.
    const QString peakText =
        peak < 1 ? QStringLiteral("-inf dBFS") : QString::asprintf("%.1f dBFS", 20.0 * std::log10(peak / 32767.0));
    const QString line = QString::asprintf(
        "TX 10s: sent %llu frames, peak %s | capture cb %llu, over period %llu (max %.2f ms) | xruns in %llu out %llu",
        static_cast<unsigned long long>(sent), peakText.toUtf8().constData(),
        static_cast<unsigned long long>(callbacks), static_cast<unsigned long long>(late),
        static_cast<double>(longestUs) / 1000.0, static_cast<unsigned long long>(overflows),
        static_cast<unsigned long long>(underflows));
    if (late != 0 || overflows != 0 || underflows != 0)
        qCWarning(audioRender_in).noquote() << line;
    else
        qCInfo(audioRender_in).noquote() << line;
}

} // namespace Core::Audio
