// The session's sound: datagrams from the UDP thread into the playback ring, the receive
// statistics, the output callback (trim, conversion, the notification, gain) and the
// inactivity notification.
#include "audio/AudioLog.h"
#include "audio/AudioRender.h"
#include "audio/RTPPacket.h"
#include "audio/WavReader.h"

#include <opus/opus.h>

extern "C" {
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Core::Audio {

namespace {

// Rate of the decoded stream: the playback ring, _cleanBuf and the notification sound hold
// interleaved stereo at this rate, and a device with another format is served through the output
// resampler.
constexpr unsigned cStreamRate = 48000;
// 240 frames are 5 ms at 48 kHz, the length of the notification's ramps unless the sound, or what
// is left of it, is too short for them.
constexpr std::uint64_t cFadeFrames = 240;
constexpr std::uint16_t cLateWindow = 0x8000;
const char cNotificationPath[] = ":/sessionInactive.wav";

// The float becomes an int32 before the clamp, so it must itself fit in 32 bits. 40000.7 becomes
// 40000 and then 32767; -3.9 becomes -3.
std::int16_t saturate(float value)
{
    // Truncation toward zero, then the 16-bit range.
    return static_cast<std::int16_t>(std::clamp(static_cast<std::int32_t>(value), -32768, 32767));
}

// Rounding up keeps a converted frame count from falling short: 442 frames taken from 44100 to
// 48000 Hz are 481.09, returned as 482.
std::int64_t rescaleUp(std::int64_t value, unsigned to, unsigned from)
{
    return av_rescale_rnd(value, to, from, AV_ROUND_UP);
}

} // namespace

// False means the datagram went unused: the session is stopped, a rebuild was due, or it is not
// valid RTP. A decoder error still returns true, because the packet did arrive and was counted.
bool AudioRender::decodePacket(const void* data, unsigned length)
{
    if (_stopped) {
        _needToReinit = false;
        return false;
    }
    // The output callback raises this flag when a buffer proves too small and leaves the rebuild
    // to this thread. The exchange takes the request once, and the packet in hand is dropped.
    if (_needToReinit.exchange(false)) {
        reinit(false);
        return false;
    }
    _logAudioStats();
    // The cap keeps the cast to int from turning a huge length negative.
    const Core::Net::RTPPacket packet(data, static_cast<int>(std::min<unsigned>(length, 0x7FFFFFFF)));
    if (!packet.isValid())
        return false;
    // Counted before decoding, so a packet that Opus rejects is received, not lost. dropRate()
    // empties the atomic counter, while the window counter feeds the periodic log line.
    _received.fetch_add(1, std::memory_order_relaxed);
    ++_windowReceived;
    _countSequence(packet.sequenceNumber());

    // opus_decode returns frames per channel or a negative error. A missing decoder is mapped to
    // an Opus error too, so both failures take the same branch below.
    const int frames =
        _decoder ? opus_decode(_decoder, packet.data(true), packet.size(false), _decoded.data(), cMaxDecodedFrames, 0)
                 : OPUS_INVALID_STATE;
    if (frames < 0) {
        qCDebug(audioRender_out) << "OPUS Error: " << opus_strerror(frames);
        return true;
    }
    // Two interleaved channels: 960 decoded frames, 20 ms, are 1920 samples for the ring.
    const auto samples = static_cast<std::size_t>(frames) * 2;
    _playbackRing.write(_decoded.data(), samples);
    // The recorder gets the audio as decoded, before the output side trims, mixes or scales it.
    IAudioRecorder* recorder = _recorder.load(std::memory_order_acquire);
    if (recorder && recorder->isRecordingInProgress())
        recorder->addAudioOutData(_decoded.data(), static_cast<unsigned>(samples));
    return true;
}

// Sequence numbers are 16-bit and wrap: a step of less than half the range forward is new
// (its gap is lost), anything else is a duplicate or a late arrival, which loses nothing
// and leaves the newest number in place.
void AudioRender::_countSequence(std::uint16_t sequence)
{
    // After a restart the old number means nothing. Forgetting it lets the next packet set the
    // starting point without its jump being counted as loss.
    if (_sequenceRestart.exchange(false, std::memory_order_acq_rel))
        _sequenceKnown = false;
    if (!_sequenceKnown) {
        _sequenceKnown = true;
        _previousSequence = sequence;
        return;
    }
    // The cast back to 16 bits makes the difference survive the wrap: from 65534 to 1 the step is
    // 3, so two packets (65535 and 0) are missing.
    const auto step = static_cast<std::uint16_t>(sequence - _previousSequence);
    if (step == 0) {
        qCDebug(audioRender_out) << "Weird, same sequence ID" << _previousSequence;
        return;
    }
    // A number behind the newest wraps to a large step: 98 after 100 gives 65534. A loss counted
    // when the gap was first seen is not taken back here.
    if (step >= cLateWindow)
        return;
    if (step > 1) {
        _lost.fetch_add(step - 1u, std::memory_order_relaxed);
        _windowLost += step - 1u;
    }
    _previousSequence = sequence;
}

// Returns the loss since the previous call as a fraction from 0 to 1, averaged with the raw ratio
// of that call. Reading it empties the counters, so two callers would split the figures between
// them.
float AudioRender::dropRate()
{
    // Guards the division. Neither the loss counter nor the last ratio is touched, so they wait
    // for a call that has packets to measure against.
    if (_received.load() == 0)
        return 0;
    const std::uint64_t received = _received.exchange(0);
    const std::uint64_t lost = _lost.exchange(0);
    // A gap longer than what arrived is everything lost, not more.
    const float ratio = std::min(1.0f, static_cast<float>(lost) / static_cast<float>(received));
    // With 100 received, 10 lost and a last ratio of 0.2 the result is 0.15. The raw 0.1 is what
    // gets stored, so an old value affects one later result and no more.
    const float result = _lastLossRatio > 0 ? (ratio + _lastLossRatio) * 0.5f : ratio;
    _lastLossRatio = ratio;
    return result;
}

// Driven by arriving packets: a window closes with the first packet after its time is up, and that
// packet counts toward the next one. Without traffic nothing is logged.
void AudioRender::_logAudioStats()
{
    if (_statsReset.exchange(false)) {
        _windowReceived = 0;
        _windowLost = 0;
        _windowStart = cUnset;
    }
    const std::int64_t now = _now();
    if (_windowStart == cUnset) {
        _windowStart = now;
        return;
    }
    if (now - _windowStart < _statisticsWindowNs.load(std::memory_order_relaxed))
        return;
    const std::uint64_t received = std::exchange(_windowReceived, 0);
    const std::uint64_t lost = std::exchange(_windowLost, 0);
    _windowStart = now;
    if (received == 0 && lost == 0)
        return;
    // Share of all packets expected, unlike dropRate(), which divides by those received: 990
    // received and 10 lost are 1.00%.
    const double percent = 100.0 * static_cast<double>(lost) / static_cast<double>(received + lost);
    // 96000 samples are one second of 48 kHz stereo, so 9600 queued samples show as 100 ms.
    const auto bufferedMs = static_cast<unsigned long long>(_playbackRing.size() * 1000 / 96000);
    qCInfo(audioRender_out).noquote() << QString::asprintf(
        "RX 10s: received %llu lost %llu (%.2f%%) | out buffer %llu ms", static_cast<unsigned long long>(received),
        static_cast<unsigned long long>(lost), percent, bufferedMs);
    _logCaptureStats();
}

// Device callback for the output stream. The user pointer is the _playback context handed to
// openStream, so that member must stay in place while the stream is open.
int AudioRender::cb(void* output, void*, unsigned frames, double, unsigned status, void* user)
{
    const auto* context = static_cast<const PlaybackContext*>(user);
    AudioRender* engine = context->engine;
    if (status != 0)
        engine->handleXRun(false);
    auto* out = static_cast<std::int16_t*>(output);
    // Silence is written first, which lets every later step give up early or fill part of the
    // period without leaving stray data in the rest.
    std::memset(out, 0, std::size_t{frames} * context->channels * sizeof(std::int16_t));
    engine->_playbackCallbacks.fetch_add(1, std::memory_order_relaxed);
    // _initOutput raises this flag after it has settled the ring and resampler state, and
    // _stopUnlocked drops it before closing the stream. Callbacks outside that span play silence.
    if (engine->_outputOpen.load(std::memory_order_acquire))
        engine->_render(out, frames, *context);
    return 0;
}

void AudioRender::_render(std::int16_t* out, unsigned frames, const PlaybackContext& context)
{
    const unsigned channels = context.channels;
    const std::size_t due = std::size_t{frames} * channels;
    // A device in the stream's own format can take ring samples straight into its buffer; anything
    // else needs rate or channel conversion.
    const bool direct = context.rate == cStreamRate && channels == 2;
    const std::int64_t now = _now();

    if (_outMuted.load(std::memory_order_relaxed)) {
        // The session goes on at the device's pace, unheard.
        const std::size_t held = _playbackRing.size();
        // keepLast takes the number to keep, hence the subtraction; the min stops it from wrapping
        // when less is held than is due. With 500 held and 960 due, nothing is kept.
        _playbackRing.keepLast(held - std::min(held, due));
        if (_notifyLeft.load(std::memory_order_acquire) == 0)
            return;
        if (direct)
            _mixNotification(out, due);
        else if (!_renderResampled(out, due, context))
            return;
    } else {
        // For a 48 kHz stereo device the target is 2 * 48000 / 10 = 9600 samples, or 100 ms of
        // backlog.
        _trimPlayback(now, channels * context.rate / 10);
        if (direct) {
            // If the ring holds less than the period, the zeros written by cb() remain as its
            // tail.
            _playbackRing.read(out, std::min(_playbackRing.size(), due));
            _mixNotification(out, due);
        } else if (!_renderResampled(out, due, context)) {
            return;
        }
    }

    // The gain comes last, so it scales the notification along with the session. Above 1.0,
    // saturate() holds loud samples at the 16-bit limits.
    const float gain = _outGain.load(std::memory_order_relaxed);
    if (gain != 1.0f) {
        for (std::size_t i = 0; i < due; ++i)
            out[i] = saturate(static_cast<float>(out[i]) * gain);
    }
}

// A backlog above the target is cut once right after the output opened, then at most every
// five seconds; in between it plays out unchanged.
void AudioRender::_trimPlayback(std::int64_t now, unsigned target)
{
    // keepLast drops the oldest samples. With a target of 9600 and 12000 queued, 2400 go, a jump
    // of 25 ms.
    const auto trim = [this, target](const char* what) {
        qCDebug(audioRender_out) << what << _playbackRing.readPosition() << "elems:" << _playbackRing.size();
        _playbackRing.keepLast(target);
        qCDebug(audioRender_out) << "  After, readPos:" << _playbackRing.readPosition()
                                 << "elems:" << _playbackRing.size();
    };
    // The exchange uses up the flag in the first period after opening even if the backlog is
    // small, so a later build-up waits for the interval.
    if (_trimAfterOpen.exchange(false) && _playbackRing.size() > target) {
        trim("Syncing buffer after reopen, readPos:");
        _lastTrim = now;
        return;
    }
    // With no trim time yet, the first period starts the interval rather than cutting at once.
    const std::int64_t last = _lastTrim.load(std::memory_order_relaxed);
    if (last == cUnset) {
        _lastTrim = now;
        return;
    }
    if (_playbackRing.size() > target && now - last >= _trimIntervalNs.load(std::memory_order_relaxed)) {
        trim("Trimming buffer, readPos:");
        _lastTrim = now;
    }
}

// Converts 48 kHz stereo in chunks of at most 512 frames until a period is waiting; false
// when this period stays silent.
bool AudioRender::_renderResampled(std::int16_t* out, std::size_t due, const PlaybackContext& context)
{
    ResamplerState& r = _resampler;
    const unsigned channels = context.channels;
    const unsigned rate = context.rate;
    const bool muted = _outMuted.load(std::memory_order_relaxed);
    // Device-format samples converted for an earlier period and not yet played; they lie at the
    // front of _tmpBuf and go out first.
    std::uint64_t waiting = r.waitingSamples;
    while (waiting < due) {
        // Frames still lacking, rounded up to whole ones. With 960 due, 100 waiting and two
        // channels that is 430; at 44100 Hz they need 469 stream frames.
        const std::int64_t deviceFrames = static_cast<std::int64_t>((due - waiting + channels - 1) / channels);
        const std::int64_t needed = rescaleUp(deviceFrames, cStreamRate, rate);
        const std::size_t ringFrames = muted ? 0 : _playbackRing.size() / 2;
        const std::int64_t notification = _notificationSamplesLeft();
        // The longer of the two sources sets the chunk, so a notification keeps sounding when the
        // ring has run dry and session audio goes on past its end.
        std::size_t chunk = std::max(static_cast<std::size_t>(notification / 2), ringFrames);
        chunk = std::min({chunk, static_cast<std::size_t>(needed), cCleanSamples / 2});
        if (chunk == 0)
            break;
        const std::size_t got =
            ringFrames > 0 ? _playbackRing.read(_cleanBuf.data(), std::min(ringFrames, chunk) * 2) / 2 : 0;
        // Session audio shorter than the chunk is padded with silence, because the notification is
        // mixed over the whole of it.
        if (notification > 1) {
            std::fill(_cleanBuf.begin() + static_cast<std::ptrdiff_t>(got * 2),
                      _cleanBuf.begin() + static_cast<std::ptrdiff_t>(chunk * 2), std::int16_t{0});
            _mixNotification(_cleanBuf.data(), chunk * 2);
        } else if (got == 0) {
            break;
        } else {
            chunk = got;
        }
        // The control thread sets the busy flag around replacing the resampler, and this period
        // then stays silent. note() decides which occurrences reach the log.
        if (!r.outResampler || _resamplerBusy.load(std::memory_order_acquire)) {
            if (const std::uint64_t count = _outWarnings.note())
                qCWarning(audioRender_out) << "Resampler is not there." << count;
            return false;
        }
        r.outNeeded = static_cast<int>(
            rescaleUp(static_cast<std::int64_t>(chunk) + swr_get_delay(r.outResampler, rate), rate, cStreamRate));
        // The buffer is not enlarged in the callback; a rebuild is requested, which decodePacket()
        // picks up with the next datagram.
        if (r.outNeeded > r.outCapacity) {
            _needToReinit = true;
            if (_outWarnings.note())
                qCWarning(audioRender_out) << "Output resampler buffer too small. Need" << r.outNeeded << "have"
                                           << r.outCapacity << "=> request reinit";
            return false;
        }
        const auto* input = reinterpret_cast<const std::uint8_t*>(_cleanBuf.data());
        const int converted = swr_convert(r.outResampler, r.outBuffer, r.outCapacity, &input, static_cast<int>(chunk));
        // A conversion error is passed on as a negative size, so one check covers both calls.
        // Alignment 1 means no padding: 441 stereo frames are 1764 bytes.
        const int bytes = converted < 0 ? converted
                                        : av_samples_get_buffer_size(nullptr, static_cast<int>(channels), converted,
                                                                     AV_SAMPLE_FMT_S16, 1);
        if (bytes < 0) {
            if (_outWarnings.note())
                qCWarning(audioRender_out) << "Failed to get resampled buffer size";
            return false;
        }
        const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
        if (waiting + samples > cTmpSamples) {
            // While a stop or a resampler change is under way, asking for yet another rebuild
            // would be pointless.
            if (!_stopped && !_resamplerBusy)
                _needToReinit = true;
            if (_outWarnings.note())
                qCWarning(audioRender_out) << "Temporary resampled output buffer too small. Need" << waiting + samples
                                           << "have" << cTmpSamples << "=> request reinit";
            r.waitingSamples = 0;
            return false;
        }
        std::memcpy(_tmpBuf.data() + waiting, r.outBuffer[0], static_cast<std::size_t>(bytes));
        waiting += samples;
    }
    // A period that cannot be filled is not played in part: what has been converted stays in
    // _tmpBuf and counts toward the next one.
    r.waitingSamples = waiting;
    if (waiting < due)
        return false;
    std::copy_n(_tmpBuf.begin(), due, out);
    // The surplus moves to the front for the next period. The ranges may overlap, which std::copy
    // permits because the destination starts before the source.
    std::copy(_tmpBuf.begin() + static_cast<std::ptrdiff_t>(due),
              _tmpBuf.begin() + static_cast<std::ptrdiff_t>(waiting), _tmpBuf.begin());
    r.waitingSamples = waiting - due;
    return true;
}

std::int64_t AudioRender::_notificationSamplesLeft()
{
    // Counted in interleaved samples. The mixer stores its own last value beside it, so a
    // difference means that playInactivityNotification() has set it anew.
    const std::int64_t left = _notifyLeft.load(std::memory_order_acquire);
    if (left != _notifyLastSeen) {
        // Started (again) since the mixer last looked.
        _notifyLastSeen = left;
        _stopFadeLength = 0;
        _notifyStarted = false;
    }
    if (left == 0)
        return 0;
    if (_stopFadeLength == 0 && !_notifyStop.load(std::memory_order_acquire))
        return left;
    if (_stopFadeLength == 0) {
        if (!_notifyStarted) {
            // Stopped before a sample was heard: it ends unheard.
            std::int64_t expected = left;
            // The exchange fails if the sound was started again in the meantime, and that new
            // start then survives the stop.
            if (_notifyLeft.compare_exchange_strong(expected, 0))
                _notifyLastSeen = 0;
            return 0;
        }
        // Fixed once, when the stop is first noticed. With 300 samples left the fade takes 150
        // frames; with plenty left it takes 240.
        _stopFadeLength = _stopFadeRemaining =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(left) / 2, cFadeFrames);
    }
    return static_cast<std::int64_t>(2 * _stopFadeRemaining);
}

// Mixes the notification over 48 kHz stereo: the session fades out while the sound fades
// in, is silent while it plays at full level, and comes back with its fade-out.
void AudioRender::_mixNotification(std::int16_t* buffer, std::size_t count)
{
    const std::int64_t available = _notificationSamplesLeft();
    const std::size_t mixed = std::min(static_cast<std::size_t>(std::max<std::int64_t>(available, 0)), count);
    if (mixed == 0)
        return;
    // The call above has just brought _notifyLastSeen up to date. The same value is expected again
    // when progress is stored at the end.
    const std::int64_t left = _notifyLastSeen;
    const std::uint64_t frames = _notifyFrames;
    const float fade = static_cast<float>(std::min<std::uint64_t>(frames / 2, cFadeFrames));
    const std::uint64_t played = 2 * frames - static_cast<std::uint64_t>(left);
    const bool stopping = _stopFadeLength > 0;
    for (std::size_t j = 0; j < mixed; ++j) {
        const std::uint64_t p = (played + j) / 2;
        const float v = _notifySound[played + j];
        // Level of the notification's own ramp, already applied to the stored samples by
        // _loadNotification(), so v is not scaled by it again. It serves to lower the session:
        // with a 240-frame fade, e is 1/240 at the first frame and 1 at the 240th.
        float e = 1.0f;
        if (static_cast<float>(p) < fade)
            e = static_cast<float>(p + 1) / fade;
        else if (static_cast<float>(p) + fade >= static_cast<float>(frames))
            e = static_cast<float>(frames - p) / fade;
        const float b = buffer[j];
        if (stopping) {
            // g falls across successive periods during a stop. Half way through a 240-frame fade
            // it is 0.5, so at full level sound and session are mixed half and half.
            const float g = (static_cast<float>(_stopFadeRemaining) - static_cast<float>(j / 2)) /
                            static_cast<float>(_stopFadeLength);
            buffer[j] = saturate(v * g + b * (1.0f - e * g));
        } else {
            buffer[j] = saturate(v + b * (1.0f - e));
        }
    }
    _notifyStarted = true;
    std::int64_t next = left - static_cast<std::int64_t>(mixed);
    if (stopping) {
        // When the stop fade has run out the sound ends there, whatever remains of it.
        _stopFadeRemaining -= std::min<std::uint64_t>(_stopFadeRemaining, mixed / 2);
        if (_stopFadeRemaining == 0)
            next = 0;
    }
    // A restart meanwhile wins.
    std::int64_t expected = left;
    if (_notifyLeft.compare_exchange_strong(expected, next))
        _notifyLastSeen = next;
}

// Starts the sound from its beginning, also when it is already playing, and returns its length in
// milliseconds, or 0 if it cannot be loaded. Loading happens on first use.
std::uint64_t AudioRender::playInactivityNotification()
{
    if (_notifySound.empty() && !_loadNotification())
        return 0;
    // Cleared before the new count is published; otherwise the mixer could end the new sound
    // because of an earlier stop.
    _notifyStop = false;
    // The release store pairs with the acquire in _notificationSamplesLeft(), so a callback that
    // sees the count also sees the loaded samples.
    _notifyLeft.store(static_cast<std::int64_t>(_notifySound.size()), std::memory_order_release);
    return _notifyDuration;
}

bool AudioRender::_loadNotification()
{
    const QString path = QString::fromLatin1(cNotificationPath);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(audioRender_common) << "Failed to open notification sound:" << path;
        return false;
    }
    const QByteArray image = file.readAll();
    // The size check comes first so that the four bytes at offset 8 exist.
    if (image.size() < 12 || !image.startsWith("RIFF") || image.mid(8, 4) != "WAVE") {
        qCWarning(audioRender_common) << "Notification sound is not a WAV file:" << path;
        return false;
    }
    WavReader reader;
    const bool opened = reader.open(image.constData(), static_cast<std::uint64_t>(image.size()));
    const WavReader::Header& format = reader.header();
    if (!opened || format.channels > 2) {
        qCWarning(audioRender_common) << "Unsupported notification WAV:" << path << "format:" << format.audioFormat
                                      << "bits:" << format.bitsPerSample << "channels:" << format.channels
                                      << "samplerate:" << format.sampleRate;
        return false;
    }
    const unsigned channels = format.channels;
    const unsigned rate = format.sampleRate;
    std::vector<std::int16_t> pcm(format.dataSize / sizeof(std::int16_t));
    // Cut to the bytes actually read, in case the file holds less than its header announces.
    pcm.resize(reader.readNext(pcm.data(), pcm.size() * sizeof(std::int16_t)) / sizeof(std::int16_t));
    std::uint64_t frames = pcm.size() / channels;
    if (frames < 1) {
        qCWarning(audioRender_common) << "Notification WAV has no PCM payload:" << path;
        return false;
    }

    std::vector<std::int16_t> sound;
    if (rate == cStreamRate && channels == 2) {
        sound = std::move(pcm);
    } else {
        SwrContext* resampler = nullptr;
        AVChannelLayout from{};
        av_channel_layout_default(&from, static_cast<int>(channels));
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        const int made = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(cStreamRate),
                                             &from, AV_SAMPLE_FMT_S16, static_cast<int>(rate), 0, nullptr);
        if (made < 0 || swr_init(resampler) < 0) {
            qCWarning(audioRender_common) << "Failed to init notification resampler:" << path << made;
            swr_free(&resampler);
            return false;
        }
        const auto expected = static_cast<int>(rescaleUp(static_cast<std::int64_t>(frames), cStreamRate, rate));
        // Room for the expected stereo frames plus 1024 spare ones. One second at 22050 Hz gives
        // 48000 expected frames, so 98048 samples.
        sound.resize(2 * static_cast<std::size_t>(expected) + 2048);
        auto* target = reinterpret_cast<std::uint8_t*>(sound.data());
        const auto* source = reinterpret_cast<const std::uint8_t*>(pcm.data());
        const int first = swr_convert(resampler, &target, expected + 1024, &source, static_cast<int>(frames));
        int flushed = -1;
        if (first >= 0) {
            // The null input drains what the resampler still holds, appended after the first
            // result. The limit counts that result, so both calls together stay within the buffer.
            target = reinterpret_cast<std::uint8_t*>(sound.data() + 2 * static_cast<std::size_t>(first));
            flushed = swr_convert(resampler, &target, expected - first + 1024, nullptr, 0);
        }
        swr_free(&resampler);
        if (first < 0 || flushed < 0) {
            qCWarning(audioRender_common) << "Failed to resample notification sound:" << path;
            return false;
        }
        frames = static_cast<std::uint64_t>(first + flushed);
        sound.resize(2 * frames);
    }

    const std::uint64_t fade = std::min<std::uint64_t>(frames / 2, cFadeFrames);
    // A single frame gives a fade of 0 and skips the loop, which would otherwise divide by it.
    // Below 480 frames the two ramps meet in the middle.
    for (std::uint64_t i = 0; i < frames && fade > 0; ++i) {
        float factor = 1.0f;
        if (i < fade)
            factor = static_cast<float>(i + 1) / static_cast<float>(fade);
        else if (i + fade >= frames)
            factor = static_cast<float>(frames - i) / static_cast<float>(fade);
        for (std::size_t c = 0; c < 2; ++c) {
            std::int16_t& sample = sound[2 * i + c];
            sample = static_cast<std::int16_t>(std::rint(static_cast<float>(sample) * factor));
        }
    }
    _notifyFrames = frames;
    _notifyDuration = frames * 1000 / cStreamRate;
    // Filled only on success, so after a failure the next request tries to load again.
    _notifySound = std::move(sound);
    return true;
}

} // namespace Core::Audio
