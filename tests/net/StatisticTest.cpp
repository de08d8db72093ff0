#include "NetFixture.h"

#include "net/BitrateController.h"
#include "net/Enumerator.h"
#include "net/Messages.h"
#include "net/SpeedTester.h"
#include "net/Statistic.h"
#include "peers/VideoDatagramBuilder.h"
#include "platform/Info.h"
#include "video/ffmpeg/Decoder.h"
#include "video/rs/Decoder.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/VideoRecordingModel.h"

#include <QElapsedTimer>
#include <QSysInfo>
#include <QTimeZone>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using nlohmann::json;
using TestEnv::settle;
using TestEnv::waitUntil;

namespace Core::Net {

namespace {

constexpr std::int64_t cMs = 1000000;

json parse(const std::string& text)
{
    return json::parse(text, nullptr, false);
}

} // namespace

// A collector wired to real decoders' counters, real models and a real control client
// connected to the loopback peer. Time is a fake clock the test moves by hand; the
// collector's slots are called directly where the cadence is not under test.
class StatisticTest : public NetTest::SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        fecReceiver = std::make_unique<Video::RS::Decoder>(client.get());
        fecReceiver->setClock([this] { return now.load(); });
        ASSERT_TRUE(fecReceiver->setEncKey(builder.keyText()));
        builder.setParityCount(4);
        builder.setShortLastShard(true);
        builder.setNextSequence(65500); // the first second wraps the sequence numbers
        builder.setNextGroup(65535);    // and the group numbers
        uiModel.setStreamModel(&streamModel);
        uiModel.setVideoRecordingModel(&recordingModel);
        bitrate = std::make_unique<BitrateController>(client.get());
        tester = std::make_unique<SpeedTester>();
        stats = makeCollector();
        QObject::connect(stats.get(), &Statistic::updateStats, &context, [this] { ++updates; });
    }

    void TearDown() override
    {
        stats.reset();
        tester.reset();
        fecReceiver.reset();
        SessionTest::TearDown();
    }

    std::unique_ptr<Statistic> makeCollector(bool fakeTime = true)
    {
        auto collector = std::make_unique<Statistic>(client.get(), &videoDecoder, fecReceiver.get(), nullptr,
                                                     tester.get(), bitrate.get(), &uiModel);
        if (fakeTime)
            collector->setClock([this] { return now.load(); });
        // Timers that never fire on their own unless a test asks for a cadence.
        collector->setTimings({3600000, 3600000, 3600000});
        return collector;
    }

    void advanceMs(std::int64_t ms) { now += ms * cMs; }
    void gather() { stats->_gatherStatistic(); }
    void send() { stats->_sendStatistic(); }
    const Statistics& regular() const { return stats->regularStats; }
    bool initialSent() const
    {
        std::lock_guard<std::mutex> guard(stats->statsMutex);
        return stats->initialSent;
    }

    // Video starts arriving: one key group starts the receiver, and its first measurement
    // only takes the reference. The collector's counts start after it.
    void startVideo()
    {
        sendGroups(1, 0, 1004, true);
        ASSERT_TRUE(fecReceiver->measureNS());
        fecReceiver->resetFrameCounters();
        fecReceiver->calcReceivedFrames();
    }

    // One second's worth of video: consecutive groups of one data shard of dataBytes on the
    // wire and four parity shards, the first of them a key frame. lostPackets parity shards
    // of the first groups never arrive, which costs no frame; the last datagram always
    // arrives, so the edge of the interval is known.
    void feed(unsigned frames, unsigned lostPackets, int dataBytes = 1004)
    {
        sendGroups(frames, lostPackets, dataBytes, true);
    }

    void sendGroups(unsigned frames, unsigned lostPackets, int dataBytes, bool firstIsKey, int leaveQueued = 0)
    {
        ASSERT_EQ((dataBytes - 12) % 16, 0);
        ASSERT_LE(lostPackets, 4 * (frames - 1));
        for (unsigned i = 0; i < frames; ++i) {
            QByteArray unit(dataBytes - 12, '\x5a');
            unit.replace(0, 5, QByteArray("\x00\x00\x00\x01", 4) + char(firstIsKey && i == 0 ? 0x67 : 0x41));
            std::vector<Peers::VideoDatagramBuilder::Datagram> datagrams;
            ASSERT_TRUE(builder.appendNext(unit, &datagrams));
            for (const auto& d : datagrams) {
                if (d.index > 0 && lostPackets > 0) {
                    --lostPackets;
                    continue;
                }
                fecReceiver->decodePacket(d.bytes.constData(), d.bytes.size());
            }
        }
        // The decode thread takes what is queued.
        while (fecReceiver->hasFrames() > leaveQueued)
            fecReceiver->nextFrame();
    }

    // Whole text messages of the newest connection, continuation frames joined.
    std::vector<json> wire(const std::string& type, const std::string& action) const
    {
        std::vector<std::string> texts;
        const auto frames = peer->frames();
        const int newest = frames.isEmpty() ? 0 : frames.back().connection;
        for (const auto& frame : frames) {
            if (frame.connection != newest)
                continue;
            if (frame.opcode == Peers::WsPeer::Continuation && !texts.empty())
                texts.back() += frame.payload.toStdString();
            else
                texts.push_back(frame.payload.toStdString());
        }
        std::vector<json> result;
        for (const auto& text : texts) {
            json message = parse(text);
            if (message.is_object() && message.value("type", "") == type && message.value("action", "") == action)
                result.push_back(message);
        }
        return result;
    }
    std::vector<json> perSecond() const { return wire("stream", "bitrate"); }
    std::vector<json> regularOnWire() const { return wire("statistic", "rtp"); }
    std::vector<json> initialOnWire() const { return wire("statistic", "computer"); }

    bool waitForWire(const std::function<bool()>& done, int ms = 3000) { return waitUntil(done, ms); }

    std::atomic<std::int64_t> now{1000000 * cMs};

    Peers::VideoDatagramBuilder builder;
    std::unique_ptr<Video::RS::Decoder> fecReceiver;
    Video::FFMPEG::Decoder videoDecoder;
    VtrlUI::UIModel uiModel;
    VtrlUI::StreamModel streamModel;
    VtrlUI::VideoRecordingModel recordingModel;
    std::unique_ptr<BitrateController> bitrate;
    std::unique_ptr<SpeedTester> tester;
    std::unique_ptr<Statistic> stats;
    int updates = 0;
};

namespace {

// ---- The one-second gather ----------------------------------------------------------------

TEST_F(StatisticTest, GatherSendsThePerSecondMessageAndPublishesLiveValues)
{
    ASSERT_TRUE(connectClient());
    startVideo();
    stats->start();

    advanceMs(1000);
    feed(58, 6);                      // 294 of 300 packets: 2 % loss
    sendGroups(2, 0, 1004, false, 2); // two frames the decoder has not taken yet
    videoDecoder.addDecodedFrame(58);
    videoDecoder.setRealFrames(57);
    videoDecoder.addFrameStamps({100 * cMs, 102 * cMs, 105 * cMs, 109 * cMs, 110 * cMs});
    videoDecoder.addFrameStamps({100 * cMs, 0, 105 * cMs, 109 * cMs, 110 * cMs}); // incomplete: not averaged
    videoDecoder.refreshTimings();
    int fpsSignals = 0;
    QObject::connect(&streamModel, &VtrlUI::StreamModel::rsFpsChanged, &context, [&](int) { ++fpsSignals; });
    gather();

    ASSERT_TRUE(waitForWire([&] { return perSecond().size() == 1; }));
    json message = perSecond().front();
    ASSERT_TRUE(message.contains("time"));
    message.erase("time");
    EXPECT_EQ(message, parse(R"J({"type":"stream","action":"bitrate","lossFrame":0,"lossPacket":2,)J"
                             R"J("realBitrate":481920,"decodedFrames":58,"realFrames":57,"receivedFrames":60,)J"
                             R"J("rsBufSize":2,"duration":"020304010a"})J"));

    EXPECT_EQ(regular().realBitrates, std::vector<std::uint32_t>{481920});
    EXPECT_EQ(regular().frameRates, std::vector<std::uint32_t>{58});
    EXPECT_EQ(regular().page, "hidden"); // no stream window
    EXPECT_EQ(streamModel.rsFps(), 60);
    EXPECT_FLOAT_EQ(streamModel.rsBitrate(), 481920.0f);
    EXPECT_EQ(fpsSignals, 1);
    EXPECT_EQ(stats->lastFPS(), 58u);
    EXPECT_EQ(stats->lastReceivedFrames(), 60u);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(bitrate->poorConnection(), 0);

    // A second with 20 % packet loss grades the connection 2.
    advanceMs(1000);
    feed(30, 30, 508); // 120 of 150 packets
    videoDecoder.addDecodedFrame(30);
    gather();
    ASSERT_TRUE(waitForWire([&] { return perSecond().size() == 2; }));
    EXPECT_EQ(perSecond().back()["lossPacket"], 20);
    EXPECT_EQ(bitrate->poorConnection(), 2);
    EXPECT_EQ(regular().frameRates, (std::vector<std::uint32_t>{58, 30}));
    EXPECT_EQ(regular().realBitrates, (std::vector<std::uint32_t>{481920, 121920}));
    EXPECT_EQ(streamModel.rsFps(), 30);
}

TEST_F(StatisticTest, NoVideoSkipsTheGatherAndTheNextSampleCoversTheWholeTime)
{
    ASSERT_TRUE(connectClient());
    stats->start();
    advanceMs(1000);
    gather(); // nothing received yet
    settle(100);
    EXPECT_TRUE(perSecond().empty());
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(regular().realBitrates.empty());
    EXPECT_TRUE(regular().frameRates.empty());

    startVideo();
    advanceMs(1000);
    feed(100, 0);
    videoDecoder.addDecodedFrame(100);
    gather();
    ASSERT_TRUE(waitForWire([&] { return perSecond().size() == 1; }));
    EXPECT_EQ(regular().frameRates, std::vector<std::uint32_t>{50}); // 100 frames over 2000 ms
}

TEST_F(StatisticTest, CountersThatWentBackwardsGiveZeroNotAWrappedDelta)
{
    ASSERT_TRUE(connectClient());
    startVideo();
    stats->start();
    advanceMs(1000);
    feed(60, 0);
    videoDecoder.addDecodedFrame(60);
    gather();

    // Both owners reset their counters behind the collector's back.
    fecReceiver->resetFrameCounters();
    videoDecoder.resetFrameCounters();
    feed(5, 0);
    videoDecoder.addDecodedFrame(5);
    advanceMs(1000);
    gather();
    EXPECT_EQ(regular().frameRates, (std::vector<std::uint32_t>{60, 0}));
    EXPECT_EQ(stats->lastFPS(), 0u);
    EXPECT_EQ(streamModel.rsFps(), 0);

    // From the new baselines on, deltas are right again.
    feed(7, 0);
    videoDecoder.addDecodedFrame(7);
    advanceMs(1000);
    gather();
    EXPECT_EQ(regular().frameRates.back(), 7u);
    EXPECT_EQ(streamModel.rsFps(), 7);
}

TEST_F(StatisticTest, AZeroOrUnknownIntervalNeverDivides)
{
    ASSERT_TRUE(connectClient());
    startVideo();
    // Not started: there is no interval to divide by.
    feed(10, 0);
    videoDecoder.addDecodedFrame(10);
    advanceMs(1000);
    gather();
    EXPECT_TRUE(regular().frameRates.empty());
    EXPECT_EQ(regular().realBitrates.size(), 1u);

    // Two gathers at the same instant: the second adds no rate.
    advanceMs(1000);
    videoDecoder.addDecodedFrame(10);
    gather();
    gather();
    EXPECT_EQ(regular().frameRates, std::vector<std::uint32_t>{10});
    EXPECT_EQ(regular().realBitrates.size(), 3u);
    ASSERT_TRUE(waitForWire([&] { return perSecond().size() == 3; }));
}

TEST_F(StatisticTest, EachStreamStartsWithAFreshGrade)
{
    ASSERT_TRUE(connectClient());
    startVideo();
    stats->start();
    for (int i = 0; i < 3; ++i) {
        advanceMs(1000);
        feed(10, 20); // 40 % loss
        gather();
    }
    EXPECT_EQ(bitrate->poorConnection(), 3);

    // The next stream: reset and start, as the controller does when video starts.
    stats->reset();
    stats->start();
    EXPECT_EQ(bitrate->poorConnection(), 0);
    send();
    ASSERT_TRUE(waitForWire([&] { return regularOnWire().size() == 1; }));
    EXPECT_EQ(regularOnWire().back()["value"]["poor_connection"], 0);
    EXPECT_TRUE(regular().realBitrates.empty());
}

// ---- The ten-second message ---------------------------------------------------------------

TEST_F(StatisticTest, RegularMessageCarriesThePeriodAndClearsIt)
{
    ASSERT_TRUE(connectClient());
    stats->setMicStateProvider([] { return true; });
    startVideo();
    stats->start();

    // Two gathers, host bit rates with a repeat, echoes of mouse and pad messages.
    advanceMs(1000);
    feed(60, 0);
    videoDecoder.addDecodedFrame(59);
    gather();
    advanceMs(1000);
    feed(60, 30); // 10 % loss: grade 1
    videoDecoder.addDecodedFrame(60);
    videoDecoder.addBrokenFrame(1);
    gather();
    for (std::uint32_t value : {25000000u, 25000000u, 30000000u, 30000000u, 25000000u})
        stats->receivedBitrate(value);
    const std::int64_t sent = Websocket::timeSample() - 15 * cMs;
    ASSERT_TRUE(peer->sendText(QByteArray(R"J({"type":"mouse","time":)J") + QByteArray::number(qint64(sent)) + "}"));
    ASSERT_TRUE(
        peer->sendText(QByteArray(R"J({"type":"controller","time":)J") + QByteArray::number(qint64(sent)) + "}"));
    ASSERT_TRUE(waitUntil([&] { return client->controllerRTT().size() == 1; }, 3000));
    recordingModel.setRecordingNeedSend(true);
    bool recordingSignal = true;
    QObject::connect(&recordingModel, &VtrlUI::VideoRecordingModel::recordingNeedSendChanged, &context,
                     [&](bool value) { recordingSignal = value; });

    send();
    ASSERT_TRUE(waitForWire([&] { return regularOnWire().size() == 1; }));
    json message = regularOnWire().front();
    json& rtt = message["value"]["rtt"];
    ASSERT_EQ(rtt["mouse"].size(), 1u);
    ASSERT_EQ(rtt["controller"].size(), 1u);
    EXPECT_GE(rtt["mouse"][0].get<int>(), 15);
    EXPECT_LT(rtt["mouse"][0].get<int>(), 2000);
    rtt["mouse"] = json::array();
    rtt["controller"] = json::array();
    EXPECT_EQ(message, parse(R"J({"action":"rtp","type":"statistic","value":{)J"
                             R"J("bitrate":{"real":[481920,481920],"set":[25000000,30000000,25000000]},)J"
                             R"J("errors":{"count":0,"decoder":" NONE"},)J"
                             R"J("frames":{"broken":1,"decoded":119,"key":2,"rate":[59,60],"total":120},)J"
                             R"J("fullscreen":false,"mic":true,"network":{"downlink":0,"type":""},"page":"hidden",)J"
                             R"J("poor_connection":1,"rtt":{"controller":[],"keyboard":[],"mouse":[]},)J"
                             R"J("videoRecord":true}})J"));
    EXPECT_FALSE(recordingModel.recordingNeedSend());
    EXPECT_FALSE(recordingSignal);
    EXPECT_TRUE(client->mouseRTT().empty());

    // The next period starts empty; the same host value arrives again and is kept.
    stats->receivedBitrate(25000000u);
    stats->setMicStateProvider({});
    send();
    ASSERT_TRUE(waitForWire([&] { return regularOnWire().size() == 2; }));
    const json next = regularOnWire().back()["value"];
    EXPECT_EQ(next["videoRecord"], false);
    EXPECT_EQ(next["mic"], false);
    EXPECT_EQ(next["bitrate"]["set"], json::array({25000000}));
    EXPECT_EQ(next["bitrate"]["real"], json::array());
    EXPECT_EQ(next["frames"]["rate"], json::array());
    EXPECT_EQ(next["rtt"]["mouse"], json::array());
    // Frame counters are totals since the last reset, not per period.
    EXPECT_EQ(next["frames"]["total"], 120);
    EXPECT_EQ(next["poor_connection"], 1); // no samples: the grade last held
}

// Round trips that arrive while a regular message goes out are sent with the next one.
TEST_F(StatisticTest, RoundTripsArrivingDuringASendAreKept)
{
    ASSERT_TRUE(connectClient());
    constexpr int cEchoes = 600;
    std::atomic<bool> echoed{false};
    std::thread echoer([&] {
        for (int i = 0; i < cEchoes; ++i) {
            const qint64 sent = Websocket::timeSample() - 5 * cMs;
            peer->sendText(QByteArray(R"J({"type":"mouse","time":)J") + QByteArray::number(sent) + "}");
        }
        peer->sendText(R"({"type":"cursor","name":"marker"})");
        echoed = true;
    });
    int sends = 0;
    while (!echoed || messages.empty()) {
        send();
        ++sends;
        QCoreApplication::processEvents();
    }
    echoer.join();
    send();
    ++sends;
    ASSERT_TRUE(waitForWire([&] { return int(regularOnWire().size()) == sends; }));
    std::size_t reported = 0;
    for (const json& message : regularOnWire())
        reported += message["value"]["rtt"]["mouse"].size();
    EXPECT_EQ(reported, std::size_t(cEchoes)) << sends << " messages";
    EXPECT_GT(sends, 2);
}

TEST_F(StatisticTest, WithoutVideoTheRegularMessageStillGoesOutEmpty)
{
    ASSERT_TRUE(connectClient());
    bitrate->measureCQ(0.0f, 20.0f);
    stats->start();
    advanceMs(1000);
    gather();
    send();
    ASSERT_TRUE(waitForWire([&] { return regularOnWire().size() == 1; }));
    const json value = regularOnWire().front()["value"];
    EXPECT_EQ(value["bitrate"]["real"], json::array());
    EXPECT_EQ(value["frames"]["rate"], json::array());
    EXPECT_EQ(value["poor_connection"], 2);
    EXPECT_EQ(value["mic"], false);
    EXPECT_TRUE(perSecond().empty());
}

// ---- Cadence ------------------------------------------------------------------------------

TEST_F(StatisticTest, ShortCadenceSendsEveryGatherAndEveryPeriodWithItsSamples)
{
    stats = makeCollector(false);
    stats->setTimings({100, 1000, 30});
    ASSERT_TRUE(connectClient());
    startVideo();
    QElapsedTimer clock;
    clock.start();
    stats->start();
    ASSERT_TRUE(waitForWire([&] { return regularOnWire().size() == 2; }, 5000));
    const qint64 elapsed = clock.elapsed();
    stats->stop();
    EXPECT_GE(elapsed, 2030);
    EXPECT_LT(elapsed, 2600);
    for (const json& message : regularOnWire())
        EXPECT_EQ(message["value"]["bitrate"]["real"].size(), 10u) << message.dump();
    EXPECT_GE(perSecond().size(), 20u);

    // Stopped: both timers are quiet.
    const auto perSecondCount = perSecond().size();
    const auto regularCount = regularOnWire().size();
    settle(1300);
    EXPECT_EQ(perSecond().size(), perSecondCount);
    EXPECT_EQ(regularOnWire().size(), regularCount);
}

TEST_F(StatisticTest, StopWithinTheSendDelayKeepsTheRegularMessagesOff)
{
    stats = makeCollector(false);
    stats->setTimings({100, 300, 200});
    ASSERT_TRUE(connectClient());
    startVideo();
    stats->start();
    settle(50);
    stats->stop();
    settle(800);
    EXPECT_TRUE(regularOnWire().empty());
    EXPECT_TRUE(perSecond().empty());
}

TEST_F(StatisticTest, StopFromAnotherThreadStopsTheTimers)
{
    stats = makeCollector(false);
    stats->setTimings({50, 200, 10});
    ASSERT_TRUE(connectClient());
    startVideo();
    stats->start();
    ASSERT_TRUE(waitForWire([&] { return regularOnWire().size() == 1; }, 3000));
    std::thread worker([&] { stats->stop(); });
    worker.join();
    settle(50); // the queued stop runs here
    const auto perSecondCount = perSecond().size();
    const auto regularCount = regularOnWire().size();
    settle(500);
    EXPECT_EQ(perSecond().size(), perSecondCount);
    EXPECT_EQ(regularOnWire().size(), regularCount);
}

TEST_F(StatisticTest, RealTimeCadenceIsOneSecondAndTenSeconds)
{
    stats = makeCollector(false);
    stats->setTimings({});
    ASSERT_TRUE(connectClient());
    startVideo();
    QElapsedTimer clock;
    clock.start();
    stats->start();
    ASSERT_TRUE(waitForWire([&] { return regularOnWire().size() == 1; }, 12000));
    const qint64 elapsed = clock.elapsed();
    const auto perSecondCount = perSecond().size();
    stats->stop();
    EXPECT_GE(elapsed, 10150);
    EXPECT_LT(elapsed, 10700);
    EXPECT_EQ(perSecondCount, 10u);
    EXPECT_EQ(regularOnWire().front()["value"]["bitrate"]["real"].size(), 10u);
}

// ---- The initial report ---------------------------------------------------------------------

TEST_F(StatisticTest, InitialReportDescribesThisMachine)
{
    ASSERT_TRUE(connectClient());
    stats->setGateways({{"gw1.example.net:443", 21.7f}, {"gw2.example.net:443", -1.0f}});
    stats->setNonce(1500);
    stats->setRefreshRate(59.94f);
    stats->logStartStream();
    advanceMs(1234);
    now += 900000; // a fraction of a millisecond is cut off
    stats->updateStartStream();

    stats->sendInitialStatistic();
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 1; }));
    const std::string text = Websocket::toWire(initialOnWire().front());
    const json value = initialOnWire().front()["value"];

    EXPECT_EQ(value["client"], parse(R"J({"type":"macos","ver":"1.10.24 (Beta) 4981582f"})J"));
    EXPECT_EQ(value["gateways"], parse(R"J([{"host":"gw1.example.net:443","ping":21},)J"
                                       R"J({"host":"gw2.example.net:443","ping":-1}])J"));
    EXPECT_EQ(value["time_to_start"], 1234);
    EXPECT_EQ(value["nonce_speed"], 1500);
    EXPECT_NE(text.find(R"J("refreshRate":59.939998626708984)J"), std::string::npos) << text;
    // No screen at all under a console application.
    EXPECT_EQ(value["screen"], parse("[1920,1080,24,[96,96]]"));
    EXPECT_EQ(value["system"],
              QStringLiteral("%1 %2 %3")
                  .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), QSysInfo::kernelVersion())
                  .toStdString());
    EXPECT_EQ(value["cpu"], Sys::Info::cpuNames().join(", ").toStdString());
    EXPECT_EQ(value["RAM"], std::to_string(Sys::Info::RAM()));
    EXPECT_EQ(value["timezone"], QTimeZone::systemTimeZoneId().toStdString());
    EXPECT_EQ(value["network"], json({{"type", Enumerator().netName().toStdString()}, {"downlink", 0}}));
    EXPECT_TRUE(value["sys_language"].is_array());
    // No benchmark yet: a decoder object of defaults and no list.
    EXPECT_EQ(value["decoder"], parse(R"J({"codec":"h264","fps(80Mb)":0,"fps(DefaultMb)":0,"name":""})J"));
    EXPECT_FALSE(value.contains("decoders"));
}

namespace {

using Video::FFMPEG::DecodersResults;

// A codec's record as the benchmark leaves it, from each device's two rates in test order.
DecodersResults benchmarked(AVCodecID codec, std::vector<std::tuple<AVHWDeviceType, int, int>> rates)
{
    DecodersResults record;
    record.codecId = codec;
    const std::string name = codec == AV_CODEC_ID_HEVC ? "h265" : "h264";
    for (const auto& [device, fps, fps80] : rates) {
        DecodersResults::add(record.fpsMap, fps, device);
        DecodersResults::add(record.fps80Map, fps80, device);
        record.tests.push_back({fps, fps80, DecodersResults::deviceName(device).toStdString(), name});
    }
    record.summarise(QString::fromStdString(name));
    return record;
}

} // namespace

TEST_F(StatisticTest, InitialReportListsEveryBenchmarkResultAndTheBestOne)
{
    const DecodersResults h264 =
        benchmarked(AV_CODEC_ID_H264, {{AV_HWDEVICE_TYPE_VAAPI, 180, 90}, {AV_HWDEVICE_TYPE_NONE, 60, 20}});
    videoDecoder.setResults(benchmarked(AV_CODEC_ID_HEVC, {{AV_HWDEVICE_TYPE_VAAPI, 240, 110}}), h264);
    ASSERT_TRUE(connectClient());
    stats->sendInitialStatistic();
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 1; }));
    const json value = initialOnWire().front()["value"];
    EXPECT_EQ(value["decoder"], parse(R"J({"codec":"h265","fps(80Mb)":110,"fps(DefaultMb)":240,"name":"vaapi"})J"));
    EXPECT_EQ(value["decoders"], parse(R"J([)J"
                                       R"J({"codec":"h265","fps(80Mb)":110,"fps(DefaultMb)":240,"name":"vaapi"},)J"
                                       R"J({"codec":"h264","fps(80Mb)":90,"fps(DefaultMb)":180,"name":"vaapi"},)J"
                                       R"J({"codec":"h264","fps(80Mb)":20,"fps(DefaultMb)":60,"name":"SW"}])J"));

    // Equal rates report H.265; H.264 faster reports H.264 with its highest "80" rate.
    videoDecoder.setResults(benchmarked(AV_CODEC_ID_HEVC, {{AV_HWDEVICE_TYPE_VAAPI, 180, 70}}), h264);
    stats->stop();
    stats->sendInitialStatistic();
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 2; }));
    EXPECT_EQ(initialOnWire().back()["value"]["decoder"],
              parse(R"J({"codec":"h265","fps(80Mb)":70,"fps(DefaultMb)":180,"name":"vaapi"})J"));
    videoDecoder.setResults(benchmarked(AV_CODEC_ID_HEVC, {{AV_HWDEVICE_TYPE_VAAPI, 166, 70}}), h264);
    stats->stop();
    stats->sendInitialStatistic();
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 3; }));
    EXPECT_EQ(initialOnWire().back()["value"]["decoder"],
              parse(R"J({"codec":"h264","fps(80Mb)":90,"fps(DefaultMb)":180,"name":"vaapi"})J"));
}

TEST_F(StatisticTest, InitialReportGoesOutOncePerConnectionAndOnlyWhenSent)
{
    // Not connected: dropped, and not counted as sent.
    stats->sendInitialStatistic();
    EXPECT_FALSE(initialSent());

    ASSERT_TRUE(connectClient());
    stats->sendInitialStatistic();
    EXPECT_TRUE(initialSent());
    stats->sendInitialStatistic(); // same connection: nothing
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 1; }));
    settle(150);
    EXPECT_EQ(initialOnWire().size(), 1u);

    // A stop ends the connection's report; the next one goes out again.
    stats->stop();
    EXPECT_FALSE(initialSent());
    stats->sendInitialStatistic();
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 2; }));
}

TEST_F(StatisticTest, TwoWorkersReportingAtOnceSendOneReport)
{
    ASSERT_TRUE(connectClient());
    std::thread first([&] { stats->sendInitialStatistic(); });
    std::thread second([&] { stats->sendInitialStatistic(); });
    first.join();
    second.join();
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 1; }));
    settle(150);
    EXPECT_EQ(initialOnWire().size(), 1u);
}

TEST_F(StatisticTest, InitialReportCarriesTheMeasuredDownlink)
{
    // A loopback ndt7 server that streams for a moment, then lets the tester close.
    Peers::WsPeer ndt;
    ndt.setHandshakeMode(Peers::WsPeer::RequireSubprotocol, "net.measurementlab.ndt.v7");
    ASSERT_TRUE(ndt.listen());
    QObject::connect(
        &ndt, &Peers::WsPeer::connected, &ndt,
        [&ndt] {
            for (int i = 0; i < 20; ++i)
                ndt.sendBinary(QByteArray(16384, 'x'));
        },
        Qt::DirectConnection);
    SpeedTester::Timings timings;
    timings.durationMs = 400;
    timings.preferredDurationMs = 400;
    tester->setTimings(timings);
    tester->setPort(ndt.port());
    tester->start(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitUntil([&] { return !tester->isTesting(); }, 5000));
    const auto speeds = tester->speeds();
    ASSERT_FALSE(speeds.isEmpty());

    ASSERT_TRUE(connectClient());
    stats->sendInitialStatistic();
    ASSERT_TRUE(waitForWire([&] { return initialOnWire().size() == 1; }));
    const std::int64_t downlink = initialOnWire().front()["value"]["network"]["downlink"].get<std::int64_t>();
    EXPECT_GT(downlink, 0);
    EXPECT_EQ(downlink, static_cast<std::int64_t>(speeds.front().second));
}

} // namespace

} // namespace Core::Net
