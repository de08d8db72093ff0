// A busy stream as a host sends it (noise over the pattern, one slice per picture: 1080p60 at
// 38.5 Mbit/s, 720p30 at the same bits per pixel) on the decode side of a session, at the
// stream's own pace: the receiver fed each frame's datagrams from a thread of its own (the
// UDP thread's share of the work), the decode thread, the hand-off and a painter at 60 Hz.
// Printed per decoded frame: the process's CPU time ("cpu_us_per_frame"), beside libavcodec
// alone decoding the same access units with the same settings at the same pace; the time
// from an access unit's hand-off to the codec to its picture's ("latency_p50_ms",
// "latency_p99_ms"); the frames never decoded ("thrown"). The threading choices of software
// decoding are measured on libavcodec alone: the same figures at the stream's pace and the
// frames per second it decodes as fast as it can ("fps").
#include "peers/AnnexBSplitter.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoFixtures.h"
#include "video/FBOContext.h"
#include "video/FrameTimestamp.h"
#include "video/ffmpeg/Decoder.h"
#include "video/rs/Decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QLoggingCategory>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Core::Video::FFMPEG::Decoder;

struct Busy
{
    const char* name;
    const char* path;
    int fps;
};

const Busy cStreams[] = {{"1080p60", Peers::VideoFixtures::busy1080p60Path, 60},
                         {"720p30", Peers::VideoFixtures::busy720p30Path, 30}};
// Each run plays the five-second stream once: 300 pictures at 1080p60.
constexpr int cPlays = 1;

const std::vector<QByteArray>& unitsOf(const Busy& busy)
{
    static std::map<std::string, std::vector<QByteArray>> loaded;
    auto& units = loaded[busy.name];
    if (units.empty())
        units = Peers::AnnexBSplitter(Peers::AnnexBSplitter::H264).splitFile(QString::fromLatin1(busy.path));
    return units;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

void report(benchmark::State& state, double cpu, int decoded, int frames, const std::vector<double>& latencies)
{
    state.counters["cpu_us_per_frame"] = decoded > 0 ? cpu * 1e6 / decoded : 0;
    state.counters["latency_p50_ms"] = percentile(latencies, 0.5);
    state.counters["latency_p99_ms"] = percentile(latencies, 0.99);
    state.counters["thrown"] = frames - decoded;
}

void quiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("ffmpeg decoder.debug=false\nffmpeg decoder.info=false\n"
                                                    "default.debug=false\ndefault.info=false\nRS Decoder.debug=false\n"
                                                    "RS Decoder.info=false"));
}

// libavcodec alone with one threading choice.
struct Threads
{
    const char* name;
    Decoder::SoftwareThreads threads;
};

const Threads cChoices[] = {
    {"single", {1, FF_THREAD_SLICE, true}},  {"slice2", {2, FF_THREAD_SLICE, true}},
    {"frame2", {2, FF_THREAD_FRAME, false}}, {"frame3", {3, FF_THREAD_FRAME, false}},
    {"frame4", {4, FF_THREAD_FRAME, false}},
};

class Alone
{
public:
    explicit Alone(const Decoder::SoftwareThreads& threads)
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        _ctx = avcodec_alloc_context3(codec);
        if (threads.lowDelay)
            _ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
        _ctx->flags2 |= AV_CODEC_FLAG2_FAST;
        _ctx->thread_count = threads.count;
        _ctx->thread_type = threads.type;
        avcodec_open2(_ctx, codec, nullptr);
        _packet = av_packet_alloc();
        _frame = av_frame_alloc();
    }
    ~Alone()
    {
        av_frame_free(&_frame);
        av_packet_free(&_packet);
        avcodec_free_context(&_ctx);
    }

    // Sends unit number n; calls out(n') for every picture that comes out.
    template <typename Out>
    void decode(const QByteArray& unit, std::int64_t n, Out&& out)
    {
        _padded.assign(unit.begin(), unit.end());
        _padded.resize(static_cast<std::size_t>(unit.size()) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
        _packet->data = _padded.data();
        _packet->size = unit.size();
        _packet->pts = n;
        avcodec_send_packet(_ctx, _packet);
        while (avcodec_receive_frame(_ctx, _frame) == 0) {
            out(_frame->pts);
            av_frame_unref(_frame);
        }
    }

    template <typename Out>
    void drain(Out&& out)
    {
        avcodec_send_packet(_ctx, nullptr);
        while (avcodec_receive_frame(_ctx, _frame) == 0) {
            out(_frame->pts);
            av_frame_unref(_frame);
        }
    }

private:
    AVCodecContext* _ctx = nullptr;
    AVPacket* _packet = nullptr;
    AVFrame* _frame = nullptr;
    std::vector<std::uint8_t> _padded;
};

// libavcodec alone at the stream's pace: each unit sent at its time, each picture's delay
// from its unit's sending.
void paceAlone(benchmark::State& state, const Busy& busy, const Decoder::SoftwareThreads& threads)
{
    quiet();
    const auto& units = unitsOf(busy);
    const int frames = static_cast<int>(units.size()) * cPlays;
    const auto interval = std::chrono::nanoseconds(1000000000 / busy.fps);
    for (auto _ : state) {
        Alone alone(threads);
        std::vector<Clock::time_point> sent(static_cast<std::size_t>(frames));
        std::vector<double> latencies;
        int decoded = 0;
        const double cpu = cpuSeconds();
        const auto start = Clock::now();
        for (int n = 0; n < frames; ++n) {
            std::this_thread::sleep_until(start + n * interval);
            sent[static_cast<std::size_t>(n)] = Clock::now();
            alone.decode(units[static_cast<std::size_t>(n) % units.size()], n, [&](std::int64_t out) {
                if (out >= 0 && out < frames)
                    latencies.push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent[static_cast<std::size_t>(out)])
                            .count());
                ++decoded;
            });
        }
        // The pictures frame threads still hold come out at the end; they count as decoded,
        // their delay does not.
        alone.drain([&](std::int64_t) { ++decoded; });
        report(state, cpuSeconds() - cpu, decoded, frames, latencies);
    }
}

// As fast as it goes: frames per second.
void BM_BusyThreadingSpeed(benchmark::State& state, const Busy& busy, const Decoder::SoftwareThreads& threads)
{
    quiet();
    const auto& units = unitsOf(busy);
    for (auto _ : state) {
        Alone alone(threads);
        int decoded = 0;
        const auto start = Clock::now();
        for (std::size_t n = 0; n < units.size() * cPlays; ++n)
            alone.decode(units[n % units.size()], static_cast<std::int64_t>(n), [&](std::int64_t) { ++decoded; });
        state.counters["fps"] = decoded / std::chrono::duration<double>(Clock::now() - start).count();
    }
}

// The decode side of a session; paintMs is how long each paint holds the picture (0: a
// display of 60 Hz, else a renderer that paints back to back that slowly, as software GL does
// in a full-screen window).
void BM_BusyStream(benchmark::State& state, const Busy& busy, int paintMs)
{
    quiet();
    const auto& units = unitsOf(busy);
    const int frames = static_cast<int>(units.size()) * cPlays;
    std::vector<QByteArray> played;
    for (int n = 0; n < frames; ++n)
        played.push_back(units[static_cast<std::size_t>(n) % units.size()]);
    Peers::VideoDatagramBuilder builder;
    std::vector<std::vector<QByteArray>> datagrams(static_cast<std::size_t>(frames));
    for (const auto& d : builder.buildStream(played))
        datagrams[d.group].push_back(d.bytes);
    const auto interval = std::chrono::nanoseconds(1000000000 / busy.fps);

    for (auto _ : state) {
        Core::Video::RS::Decoder receiver(nullptr);
        receiver.setEncKey(builder.keyText());
        receiver.setSvcType(0);
        receiver.setMaxFramerate(busy.fps);
        receiver.setMaxBitrate(38500000);
        Decoder decoder;
        decoder.setSvcType(0);
        decoder.setMaxFramerate(busy.fps);
        decoder.setRefreshRate(60.0f);
        Core::Video::FBOContext context;
        decoder.setStreamRenderer(&context);
        if (!decoder.openCodec(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264)) {
            state.SkipWithError("codec did not open");
            return;
        }
        const double cpu = cpuSeconds();
        decoder.start(&receiver);
        std::atomic<bool> painting{true};
        std::thread painter([&] {
            const auto start = Clock::now();
            for (int n = 1; painting.load(); ++n) {
                const bool painted = context.beginPaint();
                if (paintMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(paintMs));
                if (painted)
                    context.endPaint();
                if (paintMs == 0)
                    std::this_thread::sleep_until(start + n * std::chrono::nanoseconds(16666667));
            }
        });
        const auto start = Clock::now();
        for (int n = 0; n < frames; ++n) {
            std::this_thread::sleep_until(start + n * interval);
            for (const QByteArray& d : datagrams[static_cast<std::size_t>(n)])
                receiver.decodePacket(d.constData(), static_cast<unsigned>(d.size()));
        }
        // What is still on its way; a second is far more than one frame needs.
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (static_cast<int>(decoder.decodedFrames() + decoder.brokenFrames()) < frames && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        decoder.stop();
        painting = false;
        painter.join();
        const double used = cpuSeconds() - cpu;
        std::vector<double> latencies;
        context.lockLatency();
        for (Core::Video::frameTimestamp* ts : *receiver.getTsMap())
            if (ts && ts->points[1] != Core::Video::frameTimestamp::cUnset &&
                ts->points[2] != Core::Video::frameTimestamp::cUnset)
                latencies.push_back(static_cast<double>(ts->points[2] - ts->points[1]) / 1e6);
        context.unlockLatency();
        report(state, used, static_cast<int>(decoder.decodedFrames()), frames, latencies);
    }
}

// The peer: libavcodec alone with the decoder's own settings, at the same pace.
void BM_BusyStreamFfmpeg(benchmark::State& state, const Busy& busy)
{
    paceAlone(state, busy, Decoder::softwareThreads());
}

const bool cRegistered = [] {
    for (const Busy& busy : cStreams) {
        const std::string stream = std::string("/") + busy.name;
        benchmark::RegisterBenchmark(("BM_BusyStream" + stream).c_str(), BM_BusyStream, busy, 0)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BusyStream" + stream + "/slow_paint").c_str(), BM_BusyStream, busy, 45)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BusyStreamFfmpeg" + stream).c_str(), BM_BusyStreamFfmpeg, busy)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        for (const Threads& choice : cChoices) {
            const std::string name = stream + "/" + choice.name;
            benchmark::RegisterBenchmark(("BM_BusyThreading" + name).c_str(), paceAlone, busy, choice.threads)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_BusyThreadingSpeed" + name).c_str(), BM_BusyThreadingSpeed, busy,
                                         choice.threads)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace
