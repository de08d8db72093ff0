#include "SideBySide.h"

#include "base/ThreadName.h"
#include "peers/AnnexBSplitter.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoFixtures.h"
#include "video/FBOContext.h"
#include "video/FrameTimestamp.h"
#include "video/IDecoder.h"
#include "video/ffmpeg/Decoder.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "video/rs/Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Peers::AnnexBSplitter;

struct Stream
{
    const char* codec;
    int height;
    int width;
};

const std::vector<QByteArray>& units(const char* codec, int width, int height)
{
    static std::map<QString, std::vector<QByteArray>> loaded;
    const QString path = QStringLiteral("%1/bench_%2_%3x%4.%2")
                             .arg(QLatin1String(Peers::VideoFixtures::decodeDir), QLatin1String(codec))
                             .arg(width)
                             .arg(height);
    auto& u = loaded[path];
    if (u.empty())
        u = AnnexBSplitter(QLatin1String(codec) == QLatin1String("h265") ? AnnexBSplitter::H265 : AnnexBSplitter::H264)
                .splitFile(path);
    return u;
}

AVCodecID idOf(const char* codec)
{
    return QLatin1String(codec) == QLatin1String("h265") ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
}

void quiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("ffmpeg decoder.debug=false\nffmpeg decoder.info=false\n"
                                                    "default.debug=false\ndefault.info=false\nRS Decoder.debug=false\n"
                                                    "RS Decoder.info=false"));
}

// A source that never has a frame: the decode thread waits while the benchmark feeds
// decodePacket itself.
class IdleSource : public Core::Video::IDecoder
{
public:
    bool decodePacket(const void*, unsigned) override { return false; }
    bool isPlaying() const override { return true; }
    int hasFrames() const override { return 0; }
    const QByteArray& nextFrame() override { return _empty; }
    void clear() override {}
    QMap<int, Core::Video::frameTimestamp*>* getTsMap() const override { return nullptr; }
    void setRender(Core::Video::IStreamRenderer*) override {}
    int codecType() const override { return 0; }
    void setCodecType(int) override {}

private:
    QByteArray _empty;
};

// The renderer's side: paints whatever is waiting, on its own thread.
class Painter
{
public:
    explicit Painter(Core::Video::FBOContext& context)
        : _context(context)
    {
        _thread = std::thread([this] {
            setCurrentThreadName("vtrl-bench-paint");
            while (!_stop.load()) {
                if (_context.beginPaint())
                    _context.endPaint();
                else
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
            }
        });
    }
    ~Painter()
    {
        _stop = true;
        _thread.join();
    }

private:
    Core::Video::FBOContext& _context;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// Access units decoded before either side's figure starts: the key frame and the first
// pictures, for the codec's first allocations and its threads' first work.
constexpr std::size_t cWarmUpUnits = 5;
// At least one pass whatever the run's minimum time. Each repetition opens both codecs anew,
// and with them their threads, whose speed depends on the cores they land on: the median of
// many short repetitions is the figure, so neither that nor a burst of other work on the
// machine moves it.
constexpr double cDecodeMinSeconds = 0.2;
constexpr int cDecodeRepetitions = 9;

// The peer: the same access units through libavcodec alone, with the decoder's settings.
class AloneDecoder
{
public:
    AloneDecoder(AVCodecID id, const std::vector<QByteArray>& units)
        : _units(units)
    {
        for (const QByteArray& unit : units) {
            std::vector<std::uint8_t> p(unit.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
            std::memcpy(p.data(), unit.constData(), unit.size());
            _padded.push_back(std::move(p));
        }
        const AVCodec* codec = avcodec_find_decoder(id);
        _ctx = avcodec_alloc_context3(codec);
        const Core::Video::FFMPEG::Decoder::SoftwareThreads threads = Core::Video::FFMPEG::Decoder::softwareThreads();
        if (threads.lowDelay)
            _ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
        _ctx->flags2 |= AV_CODEC_FLAG2_FAST;
        _ctx->thread_count = threads.count;
        _ctx->thread_type = threads.type;
        _opened = avcodec_open2(_ctx, codec, nullptr) == 0;
    }
    ~AloneDecoder()
    {
        av_frame_free(&_frame);
        av_packet_free(&_packet);
        avcodec_free_context(&_ctx);
    }
    AloneDecoder(const AloneDecoder&) = delete;
    AloneDecoder& operator=(const AloneDecoder&) = delete;

    bool opened() const { return _opened; }

    void decode(std::size_t i)
    {
        _packet->data = _padded[i].data();
        _packet->size = static_cast<int>(_units[i].size());
        avcodec_send_packet(_ctx, _packet);
        while (avcodec_receive_frame(_ctx, _frame) == 0)
            av_frame_unref(_frame);
    }

private:
    const std::vector<QByteArray>& _units;
    std::vector<std::vector<std::uint8_t>> _padded;
    AVCodecContext* _ctx = nullptr;
    AVPacket* _packet = av_packet_alloc();
    AVFrame* _frame = av_frame_alloc();
    bool _opened = false;
};

// The whole decodePacket (copy, codec, hand-off) per access unit, software decoding, in turns
// with libavcodec alone. A turn is a whole pass over the stream (its key frame and the
// pictures that follow) on each side, so that every pass of both decodes the same access
// units; its figure is the pass's wall time, since the codecs decode on threads of their own.
// au_us is ours per access unit, alone_au_us the peer's median pass per access unit, vs_alone
// ours over it, of the median passes.
void decodeAu(benchmark::State& state, Stream s)
{
    quiet();
    const auto& u = units(s.codec, s.width, s.height);
    Core::Video::FFMPEG::Decoder decoder;
    decoder.setRefreshRate(30.0f); // the benchmark paints by hand: no pacing waits
    Core::Video::FBOContext context;
    decoder.setStreamRenderer(&context);
    AloneDecoder alone(idOf(s.codec), u);
    if (!decoder.openCodec(AV_HWDEVICE_TYPE_NONE, idOf(s.codec)) || !alone.opened()) {
        state.SkipWithError("codec did not open");
        return;
    }
    IdleSource source;
    decoder.start(&source);
    const auto ours = [&](std::size_t i) {
        decoder.decodePacket(u[i].constData(), static_cast<unsigned>(u[i].size()));
        if (context.beginPaint())
            context.endPaint();
    };
    const auto peer = [&](std::size_t i) { alone.decode(i); };
    for (std::size_t i = 0; i < std::min(cWarmUpUnits, u.size()); ++i) {
        ours(i);
        peer(i);
    }
    const auto pass = [&](const auto& decodeOne) {
        return [&] {
            for (std::size_t i = 0; i < u.size(); ++i)
                decodeOne(i);
        };
    };
    SideBySide turns(state, SideBySide::Timing::Manual);
    turns.run(
        state, [] {}, pass(ours), [] {}, pass(peer));
    decoder.stop();
    const auto unitCount = static_cast<double>(u.size());
    const auto passes = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(u.size()));
    state.counters["au_us"] =
        std::chrono::duration<double, std::micro>(turns.oursTotal()).count() / (passes * unitCount);
    const std::chrono::duration<double, std::micro> peerMedian = turns.peerMedian();
    state.counters["alone_au_us"] = peerMedian.count() / unitCount;
    if (peerMedian.count() > 0)
        state.counters["vs_alone"] = turns.oursMedian() / peerMedian;
}

const bool cRegistered = [] {
    for (const char* codec : {"h264", "h265"})
        for (Stream s : {Stream{codec, 720, 1280}, Stream{codec, 1080, 1920}, Stream{codec, 2160, 3840}})
            benchmark::RegisterBenchmark((std::string("BM_DecodeAu/") + codec + "/" + std::to_string(s.height)).c_str(),
                                         decodeAu, s)
                ->UseManualTime()
                ->MinTime(cDecodeMinSeconds)
                ->Repetitions(cDecodeRepetitions)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

// From the last datagram of a frame into the receiver to its picture in the hand-off, at
// 1080p 60 frames a second: decode_us is the codec and hand-off part (handed to the codec
// to handed to the renderer), total_us the whole way from the completed group.
void BM_ReceiveToHandOff(benchmark::State& state)
{
    quiet();
    const auto& u = units("h264", 1920, 1080);
    Peers::VideoDatagramBuilder builder;
    std::vector<std::vector<QByteArray>> frames(u.size());
    for (const auto& d : builder.buildStream(u))
        frames[d.group].push_back(d.bytes);

    Core::Video::RS::Decoder receiver(nullptr);
    receiver.setEncKey(builder.keyText());
    Core::Video::FFMPEG::Decoder decoder;
    decoder.setSvcType(0);
    Core::Video::FBOContext context;
    decoder.setStreamRenderer(&context);
    decoder.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264);
    Painter painter(context);
    decoder.start(&receiver);

    double decodeSum = 0;
    double totalSum = 0;
    std::int64_t counted = 0;
    std::size_t group = 0;
    auto stampsOf = [&](int g) {
        context.lockLatency();
        Core::Video::frameTimestamp* ts = receiver.getTsMap()->value(g, nullptr);
        Core::Video::frameTimestamp copy = ts ? *ts : Core::Video::frameTimestamp();
        context.unlockLatency();
        return copy;
    };
    for (auto _ : state) {
        const std::size_t g = group++;
        if (g >= frames.size()) {
            state.SkipWithError("the stream ended");
            break;
        }
        for (const QByteArray& d : frames[g])
            receiver.decodePacket(d.constData(), static_cast<unsigned>(d.size()));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        Core::Video::frameTimestamp ts;
        do {
            ts = stampsOf(static_cast<int>(g));
            if (ts.points[2] != Core::Video::frameTimestamp::cUnset)
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        if (ts.points[2] == Core::Video::frameTimestamp::cUnset)
            continue;
        decodeSum += static_cast<double>(ts.points[2] - ts.points[1]) / 1000.0;
        totalSum += static_cast<double>(ts.points[2] - ts.points[0]) / 1000.0;
        ++counted;
        state.SetIterationTime(static_cast<double>(ts.points[2] - ts.points[0]) / 1e9);
        // The next frame a 60 Hz host sends.
        std::this_thread::sleep_for(std::chrono::microseconds(16667) -
                                    std::chrono::nanoseconds(ts.points[2] - ts.points[0]));
    }
    decoder.stop();
    if (counted) {
        state.counters["decode_us"] = decodeSum / static_cast<double>(counted);
        state.counters["total_us"] = totalSum / static_cast<double>(counted);
    }
}
BENCHMARK(BM_ReceiveToHandOff)->UseManualTime()->Iterations(29)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The real time the ffmpeg tool's -benchmark reports for one sample folder played that many
// times over (file 0 opens each round with its parameter sets), with the decoder's threads and
// flags.
double ffmpegToolSeconds(const QString& codec, const QString& size, const QString& set, int rounds)
{
    QTemporaryFile joined;
    if (!joined.open())
        return 0;
    for (int round = 0; round < rounds; ++round)
        for (int n = 0; n < 10; ++n) {
            QFile file(QStringLiteral(VTRL_DECODER_SAMPLES "/%1/%2/%3/%4sample.%1").arg(codec, size, set).arg(n));
            if (!file.open(QIODevice::ReadOnly))
                return 0;
            joined.write(file.readAll());
        }
    joined.flush();
    QProcess tool;
    tool.start(QStringLiteral(VTRL_FFMPEG_TOOL),
               {"-hide_banner", "-nostats", "-benchmark", "-threads", "2", "-thread_type", "slice", "-flags",
                "low_delay", "-flags2", "fast", "-f", codec == QLatin1String("h265") ? "hevc" : "h264", "-i",
                joined.fileName(), "-f", "null", "-"});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return 0;
    const QRegularExpressionMatch rtime =
        QRegularExpression(QStringLiteral("rtime=([0-9.]+)s")).match(QString::fromUtf8(tool.readAllStandardError()));
    return rtime.hasMatch() ? rtime.captured(1).toDouble() : 0;
}

// Pictures per second of the tool's decoding alone: the difference of a long and a short run
// leaves out its start and its probing.
double ffmpegToolFps(const QString& codec, const QString& size, const QString& set)
{
    constexpr int cShort = 1;
    constexpr int cLong = 6;
    const double seconds = ffmpegToolSeconds(codec, size, set, cLong) - ffmpegToolSeconds(codec, size, set, cShort);
    return seconds > 0 ? (cLong - cShort) * 10 / seconds : 0;
}

} // namespace

// The whole start-up benchmark as the first stream meets it (the stream waits for it), for a
// 1080p and a 2160p screen, with the software rates it found per codec and set; beside them
// the ffmpeg tool's -benchmark decoding the same sample files.
void BM_DecoderStartupTask(benchmark::State& state)
{
    quiet();
    const int height = static_cast<int>(state.range(0));
    const int width = height * 16 / 9;
    std::vector<Core::Net::IDecoderStats::BenchmarkResult> results;
    for (auto _ : state) {
        Core::Video::FFMPEG::MacosDecoder decoder;
        const auto start = std::chrono::steady_clock::now();
        decoder.testDecoders(width * height);
        if (!decoder.awaitTesting(std::chrono::minutes(2))) {
            state.SkipWithError("the decoder benchmark did not end");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        results = decoder.results();
    }
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    for (const auto& r : results) {
        if (r.name != "SW")
            continue;
        const QString codec = QString::fromStdString(r.codec);
        state.counters[r.codec + "_sw_fps"] = r.fps;
        state.counters[r.codec + "_sw_fps80"] = r.fps80;
        state.counters[r.codec + "_ffmpeg_fps"] = ffmpegToolFps(codec, size, QStringLiteral("default"));
        state.counters[r.codec + "_ffmpeg_fps80"] = ffmpegToolFps(codec, size, QStringLiteral("80"));
    }
}
BENCHMARK(BM_DecoderStartupTask)->Arg(1080)->Arg(2160)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
