/*
 * Exercises the decoder benchmark from its inputs to its outcome: the bundled sample streams, the
 * arithmetic that picks a folder and a rate, the choice of codec and device, and the fallbacks
 * when measuring is skipped, impossible or stuck. Most tests inject a hardware device, scripted
 * readings or a sample root first, then start the benchmark, wait for it to end and only then read
 * the results. The log capture is created before the decoder, so that messages from the whole run
 * are counted. Software H.264 is the fallback that the failure cases expect to find open.
 */
#include "DecodeFixture.h"

#include "common/LogCapture.h"
#include "common/Wait.h"
#include "peers/AnnexBSplitter.h"
#include "platform/LaunchOptions.h"
#include "video/ffmpeg/HwDevice.h"
#include "video/ffmpeg/MacosDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

using Core::Video::FFMPEG::Decoder;
using Core::Video::FFMPEG::DecodersResults;
using Core::Video::FFMPEG::HwDevice;
using Core::Video::FFMPEG::LaunchOptions;
using Core::Video::FFMPEG::MacosDecoder;
using DecodeTest::cDecoderLog;
using Peers::AnnexBSplitter;
using TestEnv::LogCapture;
using TestEnv::waitUntil;

namespace {

constexpr auto SW = AV_HWDEVICE_TYPE_NONE;
// Taken from the decoder class so that scripted readings are keyed by the device it really asks
// for. The expected names below are spelled "vaapi", so the tables hold only where this constant
// is VA-API.
constexpr auto HW = MacosDecoder::cDeviceType;
// A whole benchmark at 1080p, however loaded the machine or slow the sanitizer.
constexpr int cTaskMs = 90000;

// Each entry must be width, 'x', height, and must also be a key of the defaults map in
// sampleFolders(), whose at() throws for an unknown size.
const char* const cSizes[] = {"1280x720",  "1366x768",  "1600x900",  "1920x1080",
                              "2048x1152", "2560x1440", "3200x1800", "3840x2160"};

// A device that opens without a context of its own: the library decodes in software under
// the hardware configuration.
class DevicelessHardware : public HwDevice
{
public:
    int create(AVHWDeviceType, AVBufferRef** device) override
    {
        *device = nullptr;
        // Zero is success by libav's convention, so the null device does not count as a failed
        // opening.
        return 0;
    }
};

class AbsentHardware : public HwDevice
{
public:
    // Fails on every call, which leaves software as the only device that can produce a result.
    int create(AVHWDeviceType, AVBufferRef**) override { return AVERROR(ENODEV); }
};

// Returns false if the benchmark is still running after cTaskMs. Callers assert on it, because
// results and the chosen codec are final only once testing has ended.
bool finished(const Decoder& decoder)
{
    return waitUntil([&] { return !decoder.isTesting(); }, cTaskMs);
}

// --- The samples ---------------------------------------------------------------------

struct Folder
{
    // Serves both as the directory name and as the extension of the sample files.
    QString codec;
    int width;
    int height;
    // The directory name of the bit-rate variant, "default" or "80".
    QString set;
    double mbits; // the set's rate at 60 frames per second
};

// Builds every combination of codec, size and set: 2 codecs x 8 sizes x 2 sets = 32 folders.
std::vector<Folder> sampleFolders()
{
    // Expected Mbit/s of the "default" set for each size; the "80" set uses 80 whatever the size.
    const std::map<QString, double> defaults = {{"1280x720", 10},  {"1366x768", 12},  {"1600x900", 15},
                                                {"1920x1080", 20}, {"2048x1152", 25}, {"2560x1440", 30},
                                                {"3200x1800", 35}, {"3840x2160", 40}};
    std::vector<Folder> folders;
    for (const QString codec : {"h264", "h265"})
        for (const char* size : cSizes) {
            const QStringList wh = QString::fromLatin1(size).split('x');
            const int w = wh[0].toInt();
            const int h = wh[1].toInt();
            folders.push_back({codec, w, h, "default", defaults.at(size)});
            folders.push_back({codec, w, h, "80", 80});
        }
    return folders;
}

// The leading colon makes this a Qt resource path, and the trailing slash lets callers append a
// file name directly, as in ":decoderSamples/h264/1280x720/default/" + "0sample.h264".
QString folderPath(const Folder& f)
{
    return QStringLiteral(":decoderSamples/%1/%2x%3/%4/").arg(f.codec).arg(f.width).arg(f.height).arg(f.set);
}

// Every folder: ten files, each one access unit starting with a 4-byte start code, the
// parameter sets and the IDR picture in file 0 and one following picture in each other;
// libavcodec decodes one picture of the folder's size from each, in order; the "80" set
// is near 80 Mbit/s and the "default" set near its own rate at 60 frames per second.
TEST(DecoderBenchmarkTest, SampleFilesAreSingleAccessUnitsAtTheirRates)
{
    const std::vector<Folder> folders = sampleFolders();
    // Guards the loop below against an incomplete table: 32 folders of ten files make 320.
    ASSERT_EQ(folders.size() * 10, 320u);
    for (const Folder& f : folders) {
        SCOPED_TRACE(folderPath(f).toStdString());
        const bool hevc = f.codec == QLatin1String("h265");
        const AnnexBSplitter splitter(hevc ? AnnexBSplitter::H265 : AnnexBSplitter::H264);
        const AVCodec* codec = avcodec_find_decoder(hevc ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
        // One context serves all ten files of a folder, because the pictures after file 0 are
        // predicted from earlier ones and cannot be decoded on their own.
        AVCodecContext* ctx = avcodec_alloc_context3(codec);
        // Asks the decoder not to hold pictures back for reordering. The loop sends one packet and
        // expects its picture at once, so a delayed picture would fail the receive call.
        ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
        ASSERT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        qint64 bytes = 0;
        for (int n = 0; n < 10; ++n) {
            QFile file(folderPath(f) + QString::number(n) + "sample." + f.codec);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << n;
            QByteArray unit = file.readAll();
            // Counted before the padding is appended, so that the rate covers stream bytes only.
            bytes += unit.size();
            // The explicit length is needed because the literal begins with zero bytes; as a plain
            // C string it would be empty and every file would match.
            ASSERT_TRUE(unit.startsWith(QByteArray("\0\0\0\1", 4))) << n;
            ASSERT_EQ(splitter.split(unit).size(), 1u) << n;
            std::vector<int> types;
            for (const auto& nal : splitter.nals(unit))
                types.push_back(nal.type);
            // The parameter sets (VPS, SPS, PPS or SPS, PPS), then the IDR picture's slices.
            const std::vector<int> first = hevc ? std::vector<int>{32, 33, 34} : std::vector<int>{7, 8};
            if (n == 0) {
                ASSERT_GE(types.size(), first.size());
                EXPECT_EQ(std::vector<int>(types.begin(), types.begin() + static_cast<long>(first.size())), first);
                // Whatever follows the parameter sets must be an IDR slice: NAL type 19 or 20 in
                // H.265, type 5 in H.264. There may be several, since a picture can be split into
                // slices.
                for (std::size_t i = first.size(); i < types.size(); ++i)
                    EXPECT_TRUE(hevc ? types[i] == 19 || types[i] == 20 : types[i] == 5) << types[i];
                EXPECT_GT(types.size(), first.size()) << "the IDR picture";
            } else {
                // Type 1 is a non-IDR slice in H.264 and a trailing picture's slice in H.265, so
                // one expectation serves both. Comparing the whole vector also requires exactly
                // one NAL unit in the file.
                EXPECT_EQ(types, std::vector<int>{1}) << "a trailing picture in file " << n;
            }
            // libavcodec may read past the end of the packet, so the buffer needs this many zero
            // bytes after the data. The packet size below leaves them out.
            unit.append(QByteArray(AV_INPUT_BUFFER_PADDING_SIZE, '\0'));
            packet->data = reinterpret_cast<std::uint8_t*>(unit.data());
            packet->size = static_cast<int>(unit.size() - AV_INPUT_BUFFER_PADDING_SIZE);
            ASSERT_EQ(avcodec_send_packet(ctx, packet), 0) << n;
            ASSERT_EQ(avcodec_receive_frame(ctx, frame), 0) << n;
            EXPECT_EQ(frame->width, f.width);
            EXPECT_EQ(frame->height, f.height);
            av_frame_unref(frame);
        }
        // File numbers run from 0 to 9, so a file numbered 10 would mean an eleventh sample.
        QFile eleventh(folderPath(f) + "10sample." + f.codec);
        EXPECT_FALSE(eleventh.exists());
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&ctx);
        // Bits of ten frames scaled to 60 frames per second: 208333 bytes x 8 x 60 / 10 / 1e6 is
        // about 10 Mbit/s.
        const double mbits = static_cast<double>(bytes) * 8 * 60 / 10 / 1e6;
        // The band is 20% below to 25% above the nominal rate, so an "80" set may lie between 64
        // and 100 Mbit/s.
        EXPECT_GE(mbits, f.mbits * 0.8);
        EXPECT_LE(mbits, f.mbits * 1.25);
    }
}

// --- The folder table and the rates --------------------------------------------------

TEST(DecoderBenchmarkTest, ScreenPixelsChooseTheSampleFolder)
{
    struct Case
    {
        int width;
        int height;
        // Device pixel ratio: width and height are logical and are scaled by it before the pixels
        // are counted, so 960x540 at 2 counts as 1920x1080.
        double ratio;
        const char* folder;
    };
    // Folders are chosen by pixel count, not by shape. 2560x1600 has 4096000 pixels, more than the
    // 3686400 of 2560x1440, so it takes 3200x1800. The limit of the 1366x768 folder lies below its
    // own size: 1360x768 (1044480 pixels) still gets it, while 1366x768 (1049088) already moves on
    // to 1600x900.
    const Case cases[] = {
        {0, 0, 1, "/1920x1080/"}, // no screen
        {1280, 720, 1, "/1280x720/"},
        {1024, 768, 1, "/1280x720/"},
        {1360, 768, 1, "/1366x768/"},
        {1366, 768, 1, "/1600x900/"},
        {1600, 900, 1, "/1600x900/"},
        {1920, 1080, 1, "/1920x1080/"},
        {960, 540, 2, "/1920x1080/"},
        {2048, 1152, 1, "/2048x1152/"},
        {2560, 1440, 1, "/2560x1440/"},
        {2560, 1600, 1, "/3200x1800/"},
        {1440, 900, 2, "/3200x1800/"},
        {3840, 2160, 1, "/3840x2160/"},
        {5120, 2880, 1, "/1920x1080/"}, // larger than every folder
        // 1706.5 and 960 * 1.5 round to 1707 x 1440 ... and 2560.5 up to 2561: past 2560x1440
        {1707, 960, 1.5, "/3200x1800/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "@" << c.ratio);
        // A fresh record for each case, so that the path table checked below comes from this
        // lookup alone.
        DecodersResults record;
        const int pixels = DecodersResults::pixelCount(c.width, c.height, c.ratio);
        EXPECT_EQ(record.folderFor(pixels), QLatin1String(c.folder));
        // With no pixels to go by, the lookup returns the 1920x1080 folder and leaves the path
        // table empty; otherwise the table holds one entry for each of the eight sizes.
        EXPECT_EQ(record.paths.size(), pixels == 0 ? 0 : 8);
    }
    // The run's screen is what the benchmark reads when the window has none of its own.
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Decoder::screenPixels(nullptr),
              DecodersResults::pixelCount(screen->size().width(), screen->size().height(), screen->devicePixelRatio()));
}

TEST(DecoderBenchmarkTest, RateIsAThousandOverTheMedianMilliseconds)
{
    // Each entry is the readings, the expected median and the expected rate. The division
    // truncates, so 1000 / 17 = 58.8 gives 58, and a median of 0 ms gives 1000, the same as 1 ms.
    // In the last entry the outliers 40 and 90 sort to the end, so the 11th value is still 2 and
    // the rate 500.
    const std::vector<std::tuple<std::vector<int>, int, int>> cases = {
        {std::vector<int>(20, 0), 0, 1000},
        {std::vector<int>(20, 1), 1, 1000},
        {std::vector<int>(20, 4), 4, 250},
        {std::vector<int>(20, 5), 5, 200},
        {std::vector<int>(20, 17), 17, 58},
        {std::vector<int>(20, 18), 18, 55},
        // The 11th of 20 once sorted: ten fast readings do not decide.
        {{3, 9, 3, 9, 3, 9, 3, 9, 3, 9, 3, 9, 3, 9, 3, 9, 3, 9, 3, 9}, 9, 111},
        {{40, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 90}, 2, 500},
    };
    for (const auto& [readings, median, rate] : cases) {
        // Starts at a value no median can have, so that an output left unwritten cannot pass for
        // the expected 0.
        int taken = -1;
        EXPECT_EQ(DecodersResults::rate(readings, &taken), rate);
        EXPECT_EQ(taken, median);
    }
}

// --- A real run ----------------------------------------------------------------------

// The client's decoder under the run's X server: VA-API is listed first and cannot open
// here, software decodes both codecs, and H.264 is opened for the first stream.
TEST(DecoderBenchmarkTest, RealRunMeasuresSoftwareAndOpensH264)
{
    LogCapture log(cDecoderLog);
    QWindow window;
    window.resize(320, 200);
    window.show();
    const int pixels = Decoder::screenPixels(&window);
    // The log lines expected below contain 2073600 and the 1920x1080 folder, so on any other
    // screen size the test stops here.
    ASSERT_EQ(pixels, 1920 * 1080) << "the run's screen";
    MacosDecoder decoder;
    decoder.init(&window);
    // init() returns while the benchmark is still running in the background.
    EXPECT_TRUE(decoder.isTesting());
    ASSERT_TRUE(finished(decoder));

    EXPECT_EQ(log.count("Error while init h265 with vaapi"), 1);
    EXPECT_EQ(log.count("Error while init h264 with vaapi"), 1);
    for (const char* codec : {"h265", "h264"})
        EXPECT_EQ(log.count(QStringLiteral("Resolution: 2073600, test path: :decoderSamples/%1/1920x1080/default/ "
                                           ":decoderSamples/%1/1920x1080/80/")
                                .arg(codec)),
                  1);
    EXPECT_EQ(log.count("\tOnly  SW pass test, fps:"), 2);

    const auto results = decoder.results();
    ASSERT_EQ(results.size(), 2u);
    // Results come in the order tested, H.265 and then H.264, which here matches the index
    // bestFps() takes: 0 for H.265 and 1 for H.264.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].name, "SW");
        EXPECT_EQ(results[i].codec, i == 0 ? "h265" : "h264");
        EXPECT_EQ(results[i].fps, decoder.bestFps(static_cast<int>(i)));
        EXPECT_GT(results[i].fps, 0);
        EXPECT_GT(results[i].fps80, 0);
    }
    // Without an argument the best rate over both codecs is returned; an index outside 0 and 1
    // gives -1.
    EXPECT_EQ(decoder.bestFps(), std::max(results[0].fps, results[1].fps));
    EXPECT_EQ(decoder.bestFps(2), -1);
    EXPECT_EQ(decoder.bestFps(-1), -1);
    EXPECT_EQ(decoder.bestDecName(), " SW ");
    // H.265 is preferred from 240 fps up, or when it is more than 10% faster than H.264. For
    // instance 100 against 90 wins because 100 > 99, but 90 against 83 does not because 90 < 91.3.
    const bool h265 = results[0].fps >= 240 || results[0].fps > 1.1 * results[1].fps;
    EXPECT_EQ(decoder.preferredCodecExtension(), h265 ? "h265" : "h264");
    EXPECT_TRUE(decoder.codecOpen());
    // The preferred codec and the open one are separate: H.264 is open even when H.265 is
    // preferred.
    EXPECT_EQ(decoder.currentCodec(), AV_CODEC_ID_H264);
    EXPECT_EQ(decoder.openDevice(), SW);
    // The error flag follows the H.264 rate, with 60 fps as the lowest rate that clears it.
    EXPECT_EQ(decoder.haveError(), results[1].fps < 60) << "software H.264 at " << results[1].fps;
}

// --- The choice, with scripted readings ----------------------------------------------

// Milliseconds per access unit of a device on the "default" and the "80" set; -1 or no entry
// fails the warm-up.
using Readings = std::map<std::pair<AVCodecID, AVHWDeviceType>, std::pair<int, int>>;

struct ChoiceCase
{
    const char* name;
    Readings readings;
    // The launch switch to turn on for the case, or null for none.
    std::atomic<bool> LaunchOptions::*option;
    const char* preferred;
    // The device H.264 ends up open on, which says nothing about the device that was best for
    // H.265.
    AVHWDeviceType opened;
    bool error;
    // Expected bestFps(0) and, in the next field, bestFps(1); 0 means that no device passed the
    // "default" set for that codec.
    int fps265;
    int fps264;
    // Expected results in order: rate on the "default" set, rate on the "80" set, device name,
    // codec.
    std::vector<std::tuple<int, int, std::string, std::string>> tests;
    // May be null when the case has no line of its own to check.
    const char* line; // a log line the case shows
};

class ScriptedDecoder
{
public:
    // Everything is injected here, before the caller starts the benchmark, so the run never sees a
    // half-configured decoder.
    ScriptedDecoder(const Readings& readings, std::atomic<bool> LaunchOptions::*option)
        : decoder(nullptr, &options)
    {
        if (option)
            (options.*option) = true;
        // Lets hardware openings succeed on a machine without the device, so that a case can
        // expect HW to be the open device.
        decoder.setHwDevice(std::make_unique<DevicelessHardware>());
        // The map is captured by value, so the callback does not depend on the constructor's
        // reference argument staying alive.
        decoder.setBenchReadings([readings](AVHWDeviceType device, AVCodecID codec, bool highRate) {
            const auto it = readings.find({codec, device});
            const int ms = it == readings.end() ? -1 : (highRate ? it->second.second : it->second.first);
            // Twenty equal readings make the median the scripted value: 17 ms gives 58 fps. An
            // empty vector stands for a device that failed.
            return ms < 0 ? std::vector<int>{} : std::vector<int>(20, ms);
        });
    }

    // Must stay declared before the decoder, which receives its address: members are built in this
    // order and destroyed in reverse, so the options outlive the decoder.
    LaunchOptions options;
    MacosDecoder decoder;
};

TEST(DecoderBenchmarkTest, ChoiceFollowsTheReadings)
{
    const auto H5 = AV_CODEC_ID_HEVC;
    const auto H4 = AV_CODEC_ID_H264;
    // Each pair of readings is milliseconds on the "default" set, then on the "80" set, so {17,
    // 20} means 58 and 50 fps. The first two cases fix where hardware gives way to faster
    // software: at 58 fps it is kept even against 1000, at 55 it loses to 200. In both, the codecs
    // tie, which is not the 10% lead H.265 needs, so H.264 is preferred.
    const std::vector<ChoiceCase> cases = {
        {"software 1000 against hardware 58 keeps the hardware",
         {{{H5, HW}, {17, 20}}, {{H5, SW}, {1, 2}}, {{H4, HW}, {17, 20}}, {{H4, SW}, {1, 2}}},
         nullptr,
         "h264",
         HW,
         false,
         58,
         58,
         {{58, 50, "vaapi", "h265"}, {1000, 500, "SW", "h265"}, {58, 50, "vaapi", "h264"}, {1000, 500, "SW", "h264"}},
         "\tBest result is SW, but we use HW: 58"},
        {"software 200 against hardware 55 stays software",
         {{{H5, HW}, {18, 20}}, {{H5, SW}, {5, 9}}, {{H4, HW}, {18, 20}}, {{H4, SW}, {5, 9}}},
         nullptr,
         "h264",
         SW,
         false,
         200,
         200,
         {{55, 50, "vaapi", "h265"}, {200, 111, "SW", "h265"}, {55, 50, "vaapi", "h264"}, {200, 111, "SW", "h264"}},
         "\tBest result is SW: 200"},
        {"a tie chooses the hardware, and H.265 at 250 is preferred",
         {{{H5, HW}, {4, 8}}, {{H5, SW}, {4, 9}}, {{H4, HW}, {1, 2}}, {{H4, SW}, {1, 3}}},
         nullptr,
         "h265",
         HW,
         false,
         250,
         1000,
         {{250, 125, "vaapi", "h265"},
          {250, 111, "SW", "h265"},
          {1000, 500, "vaapi", "h264"},
          {1000, 333, "SW", "h264"}},
         "\tBest result is HW: 250"},
        {"H.265 at 100 beats H.264 at 90",
         {{{H5, SW}, {10, 20}}, {{H4, SW}, {11, 20}}},
         nullptr,
         "h265",
         SW,
         false,
         100,
         90,
         {{100, 50, "SW", "h265"}, {90, 50, "SW", "h264"}},
         "\tOnly  SW pass test, fps:"},
        {"H.265 at 90 does not beat H.264 at 83",
         {{{H5, SW}, {11, 20}}, {{H4, SW}, {12, 20}}},
         nullptr,
         "h264",
         SW,
         false,
         90,
         83,
         {{90, 50, "SW", "h265"}, {83, 50, "SW", "h264"}},
         nullptr},
        {"software H.264 at 58 keeps the error flag",
         {{{H5, SW}, {17, 20}}, {{H4, SW}, {17, 20}}},
         nullptr,
         "h264",
         SW,
         true,
         58,
         58,
         {{58, 50, "SW", "h265"}, {58, 50, "SW", "h264"}},
         nullptr},
        {"software H.264 at 62 clears it",
         {{{H4, SW}, {16, 20}}},
         nullptr,
         "h264",
         SW,
         false,
         0,
         62,
         {{62, 50, "SW", "h264"}},
         "Decoders count for h265 0!"},
        {"H.265 only: preferred, H.264 opened in software with the error flag",
         {{{H5, HW}, {5, 10}}, {{H4, HW}, {-1, -1}}, {{H4, SW}, {-1, -1}}},
         nullptr,
         "h265",
         SW,
         true,
         200,
         0,
         {{200, 100, "vaapi", "h265"}},
         "Decoders count for h264 0!"},
        {"forced H.265 slower than H.264",
         {{{H5, SW}, {20, 30}}, {{H4, SW}, {5, 9}}},
         &LaunchOptions::forceH265,
         "h265",
         SW,
         false,
         50,
         200,
         {{50, 33, "SW", "h265"}, {200, 111, "SW", "h264"}},
         nullptr},
        {"forced H.265 without an H.265 result",
         {{{H4, SW}, {5, 9}}},
         &LaunchOptions::forceH265,
         "h264",
         SW,
         false,
         0,
         200,
         {{200, 111, "SW", "h264"}},
         nullptr},
        {"forced H.264 leaves H.265 untested",
         {{{H5, SW}, {1, 1}}, {{H4, SW}, {5, 9}}},
         &LaunchOptions::forceH264,
         "h264",
         SW,
         false,
         0,
         200,
         {{200, 111, "SW", "h264"}},
         "Skipping h265 testing!"},
        {"a device failing the default set but passing the 80 set lists a 0 and decides nothing",
         {{{H4, HW}, {-1, 4}}, {{H4, SW}, {5, 9}}},
         nullptr,
         "h264",
         SW,
         false,
         0,
         200,
         {{0, 250, "vaapi", "h264"}, {200, 111, "SW", "h264"}},
         "\tOnly  SW pass test, fps:"},
        {"two devices, one failing the 80 set: the listing stops at each map's end",
         {{{H4, HW}, {4, -1}}, {{H4, SW}, {5, 9}}},
         nullptr,
         "h264",
         HW,
         false,
         0,
         250,
         {{200, 111, "SW", "h264"}},
         "\tName:  SW, fps(default): 200, fps(80Mb): 111"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so that lines logged by an earlier case are not counted.
        LogCapture log(cDecoderLog);
        ScriptedDecoder scripted(c.readings, c.option);
        Decoder& decoder = scripted.decoder;
        // The device list is the client's: VA-API first, then software.
        decoder.testDecoders(1920 * 1080);
        ASSERT_TRUE(finished(decoder));
        EXPECT_EQ(decoder.preferredCodecExtension(), QLatin1String(c.preferred));
        EXPECT_TRUE(decoder.codecOpen());
        EXPECT_EQ(decoder.currentCodec(), AV_CODEC_ID_H264);
        EXPECT_EQ(decoder.openDevice(), c.opened);
        EXPECT_EQ(decoder.haveError(), c.error);
        EXPECT_EQ(decoder.bestFps(0), c.fps265);
        EXPECT_EQ(decoder.bestFps(1), c.fps264);
        std::vector<std::tuple<int, int, std::string, std::string>> tests;
        for (const auto& r : decoder.results())
            tests.emplace_back(r.fps, r.fps80, r.name, r.codec);
        // The listing can differ from the choice. Hardware H.264 with readings {4, -1} sets
        // bestFps(1) to 250 and is opened, yet only software's 200 is listed; with {-1, 4} the
        // hardware is listed as 0 and 250 but is not chosen.
        EXPECT_EQ(tests, c.tests);
        if (c.line) {
            // At least one rather than exactly one, since the same line may be logged for both
            // codecs.
            EXPECT_GE(log.count(c.line), 1) << c.line;
        }
    }
}

// With an update forced, init() opens software H.264 itself and starts no task, so the checks
// follow directly without waiting.
TEST(DecoderBenchmarkTest, ForcedUpdateSkipsTheBenchmark)
{
    LogCapture log(cDecoderLog);
    LaunchOptions options;
    options.forcedUpdate = true;
    MacosDecoder decoder(nullptr, &options);
    decoder.init(nullptr);
    EXPECT_FALSE(decoder.isTesting());
    EXPECT_EQ(log.count("An update is required, so testing the decoder can be skipped."), 1);
    EXPECT_EQ(log.count("Testing "), 0);
    EXPECT_TRUE(decoder.codecOpen());
    EXPECT_EQ(decoder.currentCodec(), AV_CODEC_ID_H264);
    EXPECT_EQ(decoder.openDevice(), SW);
    // The rates are 0 here, meaning not measured, as opposed to the -1 returned for an index out
    // of range.
    EXPECT_EQ(decoder.bestFps(), 0);
    EXPECT_EQ(decoder.bestFps(0), 0);
    EXPECT_EQ(decoder.bestCodecType(), "h264");
    EXPECT_TRUE(decoder.results().empty());
    EXPECT_EQ(decoder.preferredCodecExtension(), "h264");
}

// --- The mended faults ---------------------------------------------------------------

// Without H.265 samples H.264 is still measured and chosen; without any the task ends with
// software H.264 and the error flag.
TEST(DecoderBenchmarkTest, MissingSamplesOfOneCodecSkipToTheNext)
{
    // Declared before both decoders so that the copied samples exist for as long as either may
    // read them.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    for (const char* set : {"default", "80"}) {
        // Repeats the layout below the resource root, codec/size/set/, because setSampleRoot()
        // replaces only the part in front of it.
        const QString dir = root.path() + "/h264/1920x1080/" + set + "/";
        ASSERT_TRUE(QDir().mkpath(dir));
        for (int n = 0; n < 10; ++n) {
            const QString name = QString::number(n) + "sample.h264";
            ASSERT_TRUE(QFile::copy(QStringLiteral(":decoderSamples/h264/1920x1080/%1/").arg(set) + name, dir + name));
        }
    }
    {
        LogCapture log(cDecoderLog);
        MacosDecoder decoder;
        // Without hardware each codec has software as its only candidate, so exactly one result is
        // expected.
        decoder.setHwDevice(std::make_unique<AbsentHardware>());
        decoder.setSampleRoot(root.path() + "/");
        decoder.testDecoders(1920 * 1080);
        ASSERT_TRUE(finished(decoder));
        EXPECT_EQ(log.count("Cant open test frames! "), 1);
        // Ten files in each of the two H.265 sets are absent: 2 x 10 = 20. The message about test
        // frames is logged once for the codec.
        EXPECT_EQ(log.count("Cant open file! "), 20);
        const auto results = decoder.results();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].codec, "h264");
        EXPECT_GT(decoder.bestFps(1), 0);
        EXPECT_EQ(decoder.preferredCodecExtension(), "h264");
        EXPECT_EQ(decoder.haveError(), decoder.bestFps(1) < 60);
    }
    {
        LogCapture log(cDecoderLog);
        MacosDecoder decoder;
        // This directory does not exist, so both codecs lack samples and the test-frames message
        // comes twice.
        decoder.setSampleRoot(root.path() + "/none/");
        decoder.testDecoders(1920 * 1080);
        ASSERT_TRUE(finished(decoder));
        EXPECT_EQ(log.count("Cant open test frames! "), 2);
        EXPECT_TRUE(decoder.results().empty());
        EXPECT_TRUE(decoder.codecOpen());
        EXPECT_EQ(decoder.openDevice(), SW);
        // Software H.264 is open, but no measured rate of 60 or more is there to clear the flag.
        EXPECT_TRUE(decoder.haveError());
    }
}

// Hardware whose pictures come out in software measured the software decoder: reported so.
TEST(DecoderBenchmarkTest, HardwareThatDecodedInSoftwareIsReportedAsSoftware)
{
    MacosDecoder decoder;
    decoder.setHwDevice(std::make_unique<DevicelessHardware>());
    // Picks the 1280x720 folder, the smallest, which keeps four real decoding runs short.
    decoder.testDecoders(1280 * 720);
    ASSERT_TRUE(finished(decoder));
    const auto results = decoder.results();
    // Two codecs on two configurations each; the hardware entries stay in the list and only their
    // name changes to "SW".
    ASSERT_EQ(results.size(), 4u);
    for (const auto& r : results)
        EXPECT_EQ(r.name, "SW") << r.codec;
    EXPECT_EQ(decoder.bestDecName(), " SW ");
    EXPECT_EQ(decoder.openDevice(), SW);
}

// Holds the benchmark at one step until the test lets it go.
class Gate
{
public:
    // Announces the arrival, then blocks until open() has been called. The flag stays set, so
    // later calls pass straight through, and so does a call that comes after open().
    void pass()
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _entered = true;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
    }
    // Returns whether the benchmark reached the gate in time. The flag is remembered, so an
    // arrival before this call is not missed.
    bool waitEntered(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(_mutex);
        return _changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return _entered; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _open = true;
        // Wakes all waiters because pass() and waitEntered() share one condition variable, and
        // waking just one could pick the wrong one.
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    // Both flags are guarded by the mutex and never reset, so a gate serves for one hang only.
    bool _entered = false;
    bool _open = false;
};

// A driver that hangs while it creates the device, holding the decoder's decode lock.
class HangingHardware : public HwDevice
{
public:
    explicit HangingHardware(Gate& gate)
        : _gate(gate)
    {
    }
    int create(AVHWDeviceType, AVBufferRef**) override
    {
        _gate.pass();
        // Once released, the driver reports that there is no device, so the hardware does not
        // open.
        return AVERROR(ENODEV);
    }

private:
    // Not owned: the gate must outlive the decoder that holds this device.
    Gate& _gate;
};

// A stream waits for the benchmark as long as its limit says, 10 s as the client asks, then
// starts with software H.264: at once when a pass of the benchmark hangs, and when a hung
// driver holds the decode lock, without waiting for it, the opening following as soon as
// the driver returns. The abandoned task publishes nothing and opens nothing else.
TEST(DecoderBenchmarkTest, WaitingForTheBenchmarkEndsAtItsLimit)
{
    struct Case
    {
        const char* hang;
        // Whether the hang is in creating the device, or otherwise in the callback that supplies
        // the readings.
        bool inDriver;
        std::chrono::milliseconds limit;
    };
    const Case cases[] = {
        {"a timed pass", false, Decoder::cTestingLimit},
        {"the driver, in an opening", true, std::chrono::milliseconds(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hang);
        // The gate and the log are declared outside the inner block, so the decoder and its task
        // are gone before either is destroyed.
        Gate gate;
        LogCapture log(cDecoderLog);
        {
            MacosDecoder decoder;
            if (c.inDriver) {
                decoder.setHwDevice(std::make_unique<HangingHardware>(gate));
            } else {
                decoder.setHwDevice(std::make_unique<DevicelessHardware>());
                decoder.setBenchReadings([&](AVHWDeviceType, AVCodecID, bool) {
                    gate.pass();
                    // These readings would give 1000 fps if they were used, so the empty results
                    // checked below show that the late task's work is dropped.
                    return std::vector<int>(20, 1);
                });
            }
            decoder.testDecoders(1920 * 1080);
            if (!gate.waitEntered(cTaskMs)) {
                // The gate must be opened before FAIL() returns from the test, or a task reaching
                // it later would block and the decoder's destructor would wait for it forever.
                gate.open();
                FAIL() << "the benchmark never reached the step that hangs";
            }
            // -1 while the wait lasts, then 0 if the limit ended it or 1 if the benchmark had
            // finished.
            std::atomic<int> waited{-1};
            // Waits on a thread of its own, so that a wait without a bound shows up as a failed
            // expectation instead of hanging the whole test.
            std::thread stream([&] { waited = decoder.awaitTesting(c.limit) ? 1 : 0; });
            EXPECT_TRUE(waitUntil([&] { return waited.load() >= 0; }, static_cast<int>(c.limit.count()) + 10000))
                << "the wait has no bound";
            EXPECT_EQ(waited.load(), 0);
            // The task is still held at the gate, yet testing counts as over once the limit has
            // passed.
            EXPECT_FALSE(decoder.isTesting());
            EXPECT_EQ(
                log.count(QStringLiteral("The decoder benchmark did not end in %1 ms: starting with software H.264")
                              .arg(c.limit.count())),
                1);
            EXPECT_EQ(decoder.preferredCodecExtension(), "h264");
            // In the driver case the decode lock is still held, so the opening can only be checked
            // after the gate is released.
            if (!c.inDriver) {
                EXPECT_EQ(decoder.openDevice(), SW) << "software is opened at once";
                EXPECT_EQ(decoder.currentCodec(), AV_CODEC_ID_H264);
            }
            // Opened before the join, so that a stream thread still waiting for the benchmark can
            // finish as well.
            gate.open();
            stream.join();
            EXPECT_TRUE(waitUntil([&] { return decoder.codecOpen() && decoder.openDevice() == SW; }, cTaskMs));
            EXPECT_EQ(decoder.currentCodec(), AV_CODEC_ID_H264);
            // A zero limit succeeds now, because an abandoned benchmark counts as ended and later
            // streams do not wait for it again.
            EXPECT_TRUE(decoder.awaitTesting(std::chrono::milliseconds(0)));
            // The task ends in the destructor at the latest; until then it must leave the
            // opened context and the empty records alone.
            TestEnv::settle(200);
            EXPECT_TRUE(decoder.results().empty());
            EXPECT_EQ(decoder.openDevice(), SW);
        }
        // Checked after the decoder is destroyed, when the task can no longer add a line to the
        // log.
        EXPECT_EQ(log.count("Decoders for "), 0);
    }
}

} // namespace
