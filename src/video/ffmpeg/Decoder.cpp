/*
 * Runs the decode thread and gathers its statistics. start ties a frame source to the renderer and
 * launches the loop, which takes one encoded frame at a time under the source's waitMutex, lets
 * _admit turn away what cannot or should not be decoded, and passes the rest to decodePacket.
 * Meanwhile a timer turns the time-stamp records into stage timings and publishes the picture
 * count. stop joins the thread before it resets the state the loop writes. Timings, benchmark
 * results and the preferred codec each have a lock of their own.
 */
#include "video/ffmpeg/Decoder.h"

#include "base/ThreadName.h"
#include "base/ThreadPriority.h"
#include "video/FrameTimestamp.h"
#include "video/IDecoder.h"
#include "video/IStreamRenderer.h"
#include "video/ffmpeg/HWHelper.h"
#include "video/ffmpeg/HwDevice.h"
#include "video/ffmpeg/PixelConverter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <QByteArray>
#include <QTimer>

#include <algorithm>
#include <chrono>

Q_LOGGING_CATEGORY(videoRender, "ffmpeg decoder")

namespace Core::Video::FFMPEG {

namespace {

// A frame queued between the decode thread's check and its wait would otherwise sit
// there until the next one arrives; at the end of a burst that is forever.
constexpr auto cWakeUp = std::chrono::milliseconds(5);

// The steady clock never steps back, so stamps can be subtracted whatever happens to the wall
// clock.
std::int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Rounds down and turns a negative span into 0: 2999999 ns counts as 2 ms.
std::int64_t wholeMs(std::int64_t from, std::int64_t to)
{
    return std::max<std::int64_t>(0, (to - from) / 1000000);
}

// The first NAL header byte after the group number and the start code (4 or 3 bytes).
int firstNalByte(const QByteArray& frame)
{
    const auto* b = reinterpret_cast<const std::uint8_t*>(frame.constData());
    // Bytes 0 and 1 are the group number, so a 3-byte start code puts the header at index 5 and a
    // 4-byte one at index 6. A frame too short for either gives -1, which _admit treats as no key
    // frame.
    if (frame.size() > 5 && b[2] == 0 && b[3] == 0 && b[4] == 1)
        return b[5];
    return frame.size() > 6 ? b[6] : -1;
}

// Rebuilds the text only when the value changes, so repeated queries do not allocate. A null name
// is cached as a null string.
template <typename Cache, typename Name>
QString cachedName(Cache& cache, int value, Name name)
{
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!cache.valid || cache.value != value) {
        const char* text = name();
        cache.text = text ? QString::fromLatin1(text) : QString();
        cache.value = value;
        cache.valid = true;
    }
    return cache.text;
}

// Each user holds one as a function-local static, shared by all decoders, hence the lock. The
// valid flag keeps a first query for value 0 from matching the initial value.
struct NameCache
{
    std::mutex lock;
    bool valid = false;
    int value = 0;
    QString text;
};

} // namespace

Decoder::Decoder(QObject* parent, LaunchOptions* options)
    : QObject(parent),
      _launch_options(options),
      _hw(std::make_unique<HwDevice>()),
      _converter(std::make_unique<PixelConverter>()),
      _clock(steadyNow)
{
}

Decoder::~Decoder()
{
    _endBenchmark();
    // The decode thread must have ended before the context, frames and packet below are freed.
    stop();
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    _freeContext();
    _unrefFrames();
    for (AVFrame*& frame : _transfer_frames)
        av_frame_free(&frame);
    av_frame_free(&_recv_frame);
    for (AVFrame*& frame : _held_frames)
        av_frame_free(&frame);
    av_packet_free(&_packet);
}

void Decoder::init(QWindow* window)
{
    testDecoders(window);
    fpsCounterInit();
}

void Decoder::fpsCounterInit()
{
    // Both init and start come here; the timer is made and connected once.
    if (_fps_timer)
        return;
    _fps_timer = new QTimer(this);
    _fps_timer->setInterval(cTickMs);
    connect(_fps_timer, &QTimer::timeout, this, &Decoder::_tick);
}

void Decoder::start(Core::Video::IDecoder* source)
{
    if (!source || isPlaying())
        return;
    // Source, renderer and flag are set before the thread is created, since the loop reads them at
    // once.
    _source = source;
    source->setRender(_renderer);
    _playing = true;
    fpsCounterInit();
    // A QTimer must be started in its own thread; invoking by name queues the call when start runs
    // on another one.
    QMetaObject::invokeMethod(_fps_timer, "start");
    _decode_thread = std::thread([this] { _decodeLoop(); });
    setHighPriority(&_decode_thread);
}

void Decoder::stop()
{
    _playing = false;
    if (_decode_thread.joinable()) {
        {
            // The flag is already false. Taking waitMutex means the loop is either waiting, and
            // gets the notification, or has yet to check the flag, so the wake-up cannot fall
            // between its check and its wait. It also means stop waits for a decode in progress.
            std::lock_guard<std::mutex> wait(_source->waitMutex);
            _source->frameAvailable.notify_all();
        }
        qCDebug(videoRender) << "Finishing decode thread...";
        _decode_thread.join();
        qCDebug(videoRender) << "  Done.";
    }
    if (_fps_timer)
        QMetaObject::invokeMethod(_fps_timer, "stop");
    // Reset after the join, because the running loop would write some of these again.
    _sync = false;
    _picture_width = 0;
    _picture_height = 0;
    _avg_queued_frames = 0.0f;
    _taken_frames = 0;
    _need_key_frame = false;
}

// To reach the source as well, this must come before start, which passes the pointer on.
void Decoder::setStreamRenderer(Core::Video::IStreamRenderer* renderer)
{
    _renderer = renderer;
}

void Decoder::requestKeyFrame()
{
    if (!_source)
        return;
    // What is queued depends on the broken picture, so it is dropped, and the flag makes _admit
    // refuse frames until a key frame comes.
    _source->clear();
    _need_key_frame = true;
}

void Decoder::_requestKeyFrameThrottled()
{
    const std::int64_t now = _now();
    std::int64_t last = _lastKeyRequest.load();
    // The minimum value means no request yet; testing it first also avoids overflow in the
    // subtraction.
    if (last != std::numeric_limits<std::int64_t>::min() && now - last < cKeyRequestGapNs)
        return;
    // When two threads get here together, one exchange succeeds and the other returns, so a gap
    // holds a single request.
    if (!_lastKeyRequest.compare_exchange_strong(last, now))
        return;
    qCInfo(videoRender) << "Broken picture, asking for a key frame";
    requestKeyFrame();
}

void Decoder::_decodeLoop()
{
    setCurrentThreadName("vtrl-decode");
    qCInfo(videoRender) << "Decode thread started";
    Core::Video::IDecoder* source = _source;
    while (_playing.load()) {
        std::unique_lock<std::mutex> wait(source->waitMutex);
        while (_playing.load() && source->hasFrames() == 0)
            source->frameAvailable.wait_for(wait, cWakeUp);
        if (!_playing.load())
            break;
        const int n = source->hasFrames();
        if (n <= 0)
            continue;
        // The reference is good until the next nextFrame call, so the frame is decoded within this
        // round without a copy.
        const QByteArray& frame = source->nextFrame();
        if (frame.size() < 2 || !_playing.load())
            continue;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(frame.constData());
        // Little-endian: bytes 0x34 0x12 give 0x1234, or 4660.
        _frame_no = bytes[0] | (bytes[1] << 8);
        ++_taken_frames;
        const float avg = _avg_queued_frames.load();
        // Running mean without a stored sum: queue lengths 1 and then 3 give 1, then 1 + (3 - 1) /
        // 2 = 2.
        _avg_queued_frames = avg + (static_cast<float>(n) - avg) / static_cast<float>(_taken_frames);
        if (!_admit(frame, n))
            continue;
        // A gap is only logged. Frames turned away by _admit show up here too, as the previous
        // number moves on admitted frames alone.
        if (_frame_no != _prev_frame_no + 1)
            qCDebug(videoRender) << "Skip frames. curr: " << _frame_no << " prev: " << _prev_frame_no
                                 << " diff: " << _frame_no - _prev_frame_no;
        _prev_frame_no = _frame_no;
        decodePacket(bytes + 2, static_cast<unsigned>(frame.size() - 2));
    }
    qCInfo(videoRender) << "Decode thread finished";
}

// Decides whether a frame goes to the codec. The checks run in order: backlog, then the odd frames
// of a layered stream, then the wait for a key frame.
bool Decoder::_admit(const QByteArray& frame, int queued)
{
    // At least one frame may wait, whatever the frame rate says.
    if (queued > std::max(1, _max_framerate.load() / 2)) {
        // The count includes the current frame. At a maximum of 60 frames per second the limit is
        // 30, so with 31 queued the whole backlog goes and decoding resumes at a key frame.
        _source->clear();
        _need_key_frame = true;
        return false;
    }
    // Odd frames are dropped as soon as more than two are queued, without asking for a key frame,
    // so the even ones carry on. While a key frame is awaited they are refused too.
    if (_svc_type.load() >= 2 && (_frame_no & 1))
        return !(queued > 2 || _need_key_frame.load());
    if (!_need_key_frame.load())
        return true;
    const int nal = firstNalByte(frame);
    // A key frame is known by the parameter set in front of it: H.264 type 7 (SPS) in the low five
    // bits, as in 0x67, or H.265 type 32 (VPS) in the six bits above the lowest, as in 0x40.
    const bool key = nal >= 0 && (_source->codecType() == 0 ? (nal & 0x1f) == 7 : ((nal >> 1) & 0x3f) == 32);
    if (!key) {
        qCInfo(videoRender) << "Not a key frame, skip.";
        return false;
    }
    qCInfo(videoRender) << "Got key frame, continue decoding.";
    _need_key_frame = false;
    return true;
}

void Decoder::waitRender()
{
    if (!_renderer || _refresh_rate.load() < cPacingMinRefresh)
        return;
    // Milliseconds per frame: 60 frames per second give 16, so the loop sleeps at most 15 times;
    // above 500 it does not sleep.
    const int k = 1000 / _max_framerate.load();
    const int waits = k < 2 ? 1 : k;
    // Only while nothing else is queued: a renderer slower than the stream would otherwise
    // hold the decoder back until the backlog is thrown away; the picture it has not taken
    // is dropped instead, and the next one is on its way sooner.
    for (int i = 1; i < waits && !_renderer->hasPainted(_right_side) && !(_source && _source->hasFrames() > 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Decoder::_tick()
{
    if (_source && _renderer) {
        // The lock covers the whole walk, since _stampTs writes into these records from the map.
        _renderer->lockLatency();
        QMap<int, Core::Video::frameTimestamp*>* map = _source->getTsMap();
        if (map && !map->isEmpty()) {
            for (auto it = map->cbegin(); it != map->cend(); ++it) {
                Core::Video::frameTimestamp* record = it.value();
                if (!record)
                    continue;
                const auto& p = record->points;
                // A record with a point still missing would distort the averages, so it is deleted
                // without being counted.
                if (std::none_of(std::begin(p), std::end(p),
                                 [](std::int64_t t) { return t == Core::Video::frameTimestamp::cUnset || t == 0; }))
                    addFrameStamps({p[0], p[1], p[2], p[3], p[4]});
                delete record;
            }
            // The renderer may still point at records just deleted; both pointers are cleared
            // before the lock is released.
            _renderer->setTimestampToRight(nullptr);
            _renderer->setTimestampToLeft(nullptr);
            map->clear();
        }
        _renderer->unlockLatency();
        refreshTimings();
        const Timings t = timings();
        _latency_ms[0] = static_cast<int>(t.stage1);
        _latency_ms[1] = static_cast<int>(t.stage2);
        _latency_ms[2] = static_cast<int>(t.stage3);
        _latency_ms[3] = static_cast<int>(t.stage4);
        _latency_ms[4] = static_cast<int>(t.total);
    }
    // Reading and zeroing in one step loses no picture counted at the same moment.
    const int frames = _frames_this_second.exchange(0);
    _shown = static_cast<std::uint32_t>(frames);
    if (_renderer)
        _renderer->setRealFPS(frames);
}

void Decoder::_stampTs(int point)
{
    if (!_source || !_renderer)
        return;
    _renderer->lockLatency();
    _ts_map = _source->getTsMap();
    if (_ts_map) {
        auto it = _ts_map->find(_frame_no);
        // _tick empties the map regularly, so a frame may have no record any more; it then goes
        // unstamped.
        if (it != _ts_map->end() && it.value())
            it.value()->points[point] = _now();
    }
    _renderer->unlockLatency();
}

void Decoder::setPreferredCodec(AVCodecID id)
{
    // One lock covers both fields, so each getter sees the latest complete choice. Any codec but
    // HEVC gets the h264 extension.
    std::lock_guard<std::mutex> guard(_preferredLock);
    _preferredCodec = id;
    _preferredCodecExtension = id == AV_CODEC_ID_HEVC ? QStringLiteral("h265") : QStringLiteral("h264");
}

AVCodecID Decoder::preferredCodec() const
{
    std::lock_guard<std::mutex> guard(_preferredLock);
    return _preferredCodec;
}

QString Decoder::preferredCodecExtension() const
{
    std::lock_guard<std::mutex> guard(_preferredLock);
    return _preferredCodecExtension;
}

void Decoder::setHwDevice(std::unique_ptr<HwDevice> device)
{
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    _hw = std::move(device);
}

bool Decoder::codecOpen() const
{
    // The mutex is not mutable, so this const method has to cast to lock it.
    std::lock_guard<std::recursive_mutex> lock(const_cast<std::recursive_mutex&>(_decode_lock));
    return _codec_ctx != nullptr;
}

QString Decoder::hwType() const
{
    static NameCache cache;
    // Only what the frames show: a hardware configuration that decodes in software is not
    // hardware decoding.
    const AVHWDeviceType type = _hw_frames.load() ? _hw_device_type.load() : AV_HWDEVICE_TYPE_NONE;
    return cachedName(cache, type,
                      [type] { return type == AV_HWDEVICE_TYPE_NONE ? nullptr : av_hwdevice_get_type_name(type); });
}

QString Decoder::hwPixFmt() const
{
    static NameCache cache;
    const AVPixelFormat format = hw_pix_fmt.load();
    return cachedName(cache, format, [format] { return av_get_pix_fmt_name(format); });
}

QString Decoder::pixFmt() const
{
    static NameCache cache;
    const AVPixelFormat format = _picture_format.load();
    return cachedName(cache, format, [format] { return av_get_pix_fmt_name(format); });
}

nlohmann::json Decoder::decoderErrors() const
{
    return {{"decoder", " NONE"}, {"count", 0}};
}

void Decoder::resetFrameCounters()
{
    _decoded_frames = 0;
    _broken_frames = 0;
}

void Decoder::addFrameStamps(const Stamps& stamps)
{
    std::lock_guard<std::mutex> guard(_timingLock);
    // Once the list is full, new stamps are dropped until refreshTimings empties it, which bounds
    // its memory.
    if (_pendingStamps.size() < cMaxPendingStamps)
        _pendingStamps.push_back(stamps);
}

void Decoder::refreshTimings()
{
    std::lock_guard<std::mutex> guard(_timingLock);
    std::array<std::int64_t, 5> sums{};
    std::int64_t count = 0;
    for (const Stamps& s : _pendingStamps) {
        if (std::any_of(s.begin(), s.end(), [](std::int64_t stamp) { return stamp == 0; }))
            continue;
        // Stamps at 10, 12, 15, 15 and 21 ms give stages of 2, 3, 0 and 6 and a total of 11. Each
        // span is rounded down on its own, so the stages can add up to less than the total.
        for (std::size_t stage = 0; stage < 4; ++stage)
            sums[stage] += wholeMs(s[stage], s[stage + 1]);
        sums[4] += wholeMs(s[0], s[4]);
        ++count;
    }
    _pendingStamps.clear();
    // Without a usable sample the last averages stay, and the division by zero is avoided.
    if (count == 0)
        return;
    _current.stage1 = static_cast<std::uint32_t>(sums[0] / count);
    _current.stage2 = static_cast<std::uint32_t>(sums[1] / count);
    _current.stage3 = static_cast<std::uint32_t>(sums[2] / count);
    _current.stage4 = static_cast<std::uint32_t>(sums[3] / count);
    _current.total = static_cast<std::uint32_t>(sums[4] / count);
}

Decoder::Timings Decoder::timings() const
{
    std::lock_guard<std::mutex> guard(_timingLock);
    return _current;
}

void Decoder::setResults(DecodersResults h265, DecodersResults h264)
{
    std::lock_guard<std::mutex> guard(_resultsLock);
    // Index 0 is H.265 and index 1 H.264; bestFps(int) and the comparisons below rely on this
    // order.
    _results = {std::move(h265), std::move(h264)};
}

std::int32_t Decoder::bestFps() const
{
    std::lock_guard<std::mutex> guard(_resultsLock);
    return std::max(_results[0].fps, _results[1].fps);
}

std::int32_t Decoder::bestFps(int index) const
{
    if (index != 0 && index != 1)
        return -1;
    std::lock_guard<std::mutex> guard(_resultsLock);
    return _results[static_cast<std::size_t>(index)].fps;
}

std::int32_t Decoder::bestFps80() const
{
    std::lock_guard<std::mutex> guard(_resultsLock);
    // On equal speed index 0 wins, as in bestDecName and bestCodecType, so the three describe the
    // same result.
    return _results[0].fps < _results[1].fps ? _results[1].fps80 : _results[0].fps80;
}

QString Decoder::bestDecName() const
{
    std::lock_guard<std::mutex> guard(_resultsLock);
    return _results[0].fps >= _results[1].fps ? _results[0].decName : _results[1].decName;
}

QString Decoder::bestCodecType() const
{
    std::lock_guard<std::mutex> guard(_resultsLock);
    const DecodersResults& faster = _results[0].fps >= _results[1].fps ? _results[0] : _results[1];
    return faster.codecId == AV_CODEC_ID_HEVC ? QStringLiteral("h265") : QStringLiteral("h264");
}

std::vector<Decoder::BenchmarkResult> Decoder::results() const
{
    std::lock_guard<std::mutex> guard(_resultsLock);
    // Copied under the lock, so the caller can walk the list while setResults replaces the
    // originals; the H.265 tests come first.
    std::vector<BenchmarkResult> all = _results[0].tests;
    all.insert(all.end(), _results[1].tests.begin(), _results[1].tests.end());
    return all;
}

} // namespace Core::Video::FFMPEG
