#include "NetFixture.h"

#include "net/BitrateController.h"
#include "net/Enumerator.h"
#include "net/InitialStatistics.h"
#include "net/Messages.h"
#include "net/StatSender.h"
#include "net/Statistics.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace NetTest;
using Core::Net::BitrateController;
using Core::Net::EnumeratorImpl;
using Core::Net::InitialStatistics;
using Core::Net::Statistics;
using Core::Net::Websocket::toWire;
using nlohmann::json;

namespace {

// ---- Connection grade ----------------------------------------------------------------

struct GradeRow
{
    std::vector<float> packetLoss;
    std::vector<int> grades;
};

TEST(BitrateGrade, WorsensAtOnceAndRecoversOneStepPerSample)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<GradeRow> rows = {
        {{30, 0, 0, 0, 0}, {3, 2, 1, 0, 0}},
        {{0, 0, 20}, {0, 0, 2}},
        // the limits belong to the better grade
        {{5, 5.01f, 15, 15.01f, 25, 25.01f}, {0, 1, 1, 2, 2, 3}},
        {{20, 10, 0}, {2, 1, 0}},
        {{nan, 0}, {3, 2}},
        {{-1, 100}, {0, 3}},
    };
    for (const auto& row : rows) {
        BitrateController controller(nullptr);
        ASSERT_EQ(row.packetLoss.size(), row.grades.size());
        for (std::size_t i = 0; i < row.grades.size(); ++i) {
            controller.measureCQ(99.0f, row.packetLoss[i]);
            EXPECT_EQ(controller.poorConnection(), row.grades[i]) << "sample " << i << " of row " << row.packetLoss[0];
        }
    }
}

TEST(BitrateGrade, PeriodGradeIsTheRoundedMeanOfItsSamples)
{
    struct Row
    {
        std::vector<float> packetLoss;
        int period;
    };
    const std::vector<Row> rows = {
        // grades 1,1,1,1,1 then 0 x5: mean 0.5 rounds up
        {{10, 10, 10, 10, 10, 0, 0, 0, 0, 0}, 1},
        // nine 0 and one 1
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, 0},
        // grades 2, 1: mean 1.5 gives 2
        {{20, 0}, 2},
        // grades 3, 2: mean 2.5 gives 3
        {{30, 0}, 3},
    };
    for (const auto& row : rows) {
        BitrateController controller(nullptr);
        for (float loss : row.packetLoss)
            controller.measureCQ(0.0f, loss);
        EXPECT_EQ(controller.connectionQuality(), row.period) << row.packetLoss[0];
    }
}

TEST(BitrateGrade, PeriodWithoutSamplesReportsTheCurrentGradeAndKeepsTheSums)
{
    BitrateController controller(nullptr);
    controller.measureCQ(0.0f, 30.0f);
    EXPECT_EQ(controller.connectionQuality(), 3);
    // No samples: the current grade, nothing consumed.
    EXPECT_EQ(controller.connectionQuality(), 3);
    controller.measureCQ(0.0f, 0.0f);             // grade 2
    controller.measureCQ(0.0f, 0.0f);             // grade 1
    EXPECT_EQ(controller.connectionQuality(), 2); // mean 1.5
    EXPECT_EQ(controller.connectionQuality(), 1); // current grade again
}

TEST(BitrateGrade, ResetStartsTheGradeAfresh)
{
    BitrateController controller(nullptr);
    controller.measureCQ(0.0f, 40.0f);
    controller.measureCQ(0.0f, 40.0f);
    controller.resetGrade();
    EXPECT_EQ(controller.poorConnection(), 0);
    EXPECT_EQ(controller.connectionQuality(), 0);
    controller.measureCQ(0.0f, 0.0f);
    EXPECT_EQ(controller.connectionQuality(), 0);
}

TEST(BitrateGrade, HostBitrateIsTruncatedAndPinned)
{
    const std::vector<std::pair<float, int>> rows = {
        {12.9f, 12},
        {-12.9f, -12},
        {25000000.0f, 25000000},
        {0.0f, 0},
        {1e12f, std::numeric_limits<int>::max()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& [value, stored] : rows) {
        BitrateController controller(nullptr);
        controller.measure(0.0f, value);
        EXPECT_EQ(controller.currentBitrate(), stored) << value;
    }
}

// ---- Network kind ----------------------------------------------------------------------

TEST(NetworkKind, EthernetWinsOverWifiAndOnlyLiveInterfacesWithAddressesCount)
{
    using F = QNetworkInterface;
    const auto live = F::IsUp | F::IsRunning;
    const EnumeratorImpl::InterfaceFacts wifi{live | F::CanBroadcast, F::Wifi, true};
    const EnumeratorImpl::InterfaceFacts ethernet{live | F::CanMulticast, F::Ethernet, true};
    const EnumeratorImpl::InterfaceFacts ethernetDown{F::IsUp, F::Ethernet, true};
    const EnumeratorImpl::InterfaceFacts ethernetNoAddress{live, F::Ethernet, false};
    const EnumeratorImpl::InterfaceFacts loopback{live | F::IsLoopBack, F::Loopback, true};
    const EnumeratorImpl::InterfaceFacts loopbackEthernet{live | F::IsLoopBack, F::Ethernet, true};
    const EnumeratorImpl::InterfaceFacts tunnel{live | F::IsPointToPoint, F::Virtual, true};
    const EnumeratorImpl::InterfaceFacts ppp{live, F::Ppp, true};

    const std::vector<std::pair<QList<EnumeratorImpl::InterfaceFacts>, QString>> rows = {
        {{wifi, ethernet}, "Ethernet"}, {{ethernet, wifi}, "Ethernet"}, {{wifi}, "WiFi"},
        {{ethernetDown, wifi}, "WiFi"}, {{ethernetNoAddress}, ""},      {{ethernetDown}, ""},
        {{loopback, tunnel, ppp}, ""},  {{loopbackEthernet}, ""},       {{}, ""},
    };
    for (const auto& [interfaces, kind] : rows)
        EXPECT_EQ(EnumeratorImpl::pick(interfaces), kind) << interfaces.size();
}

TEST(NetworkKind, TheHostsInterfacesGiveOneOfTheThreeWords)
{
    const QString kind = Core::Net::Enumerator().netName();
    EXPECT_TRUE(kind == "Ethernet" || kind == "WiFi" || kind.isEmpty()) << kind.toStdString();
}

// ---- Records to JSON ---------------------------------------------------------------------

InitialStatistics fullInitialRecord()
{
    InitialStatistics s;
    s.clientType = "macos";
    s.clientVersion = "1.10.24 (Beta) 4981582f";
    s.gateways = {{"gw1.example.net:443", 23.9f}, {"gw2.example.net:443", -1.0f}};
    s.timeToStart = 4321;
    s.networkType = "WiFi";
    s.downlink = 87654321;
    s.decoderName = "videotoolbox";
    s.decoderCodec = "h265";
    s.decoderFps = 240;
    s.decoderFps80 = 120;
    s.decoderResults = {{200, 100, "videotoolbox", "h264"}, {240, 120, "videotoolbox", "h265"}};
    s.screenWidth = 2880;
    s.screenHeight = 1800;
    s.screenDepth = 30;
    s.screenDpi = {220, 72};
    s.cpu = "Intel(R) Core(TM) i7";
    s.gpu = "AMD Radeon Pro 560X OpenGL Engine";
    s.system = "macOS 13.6 x86_64 22.6.0";
    s.timezone = "Europe/Berlin";
    s.ram = 17179869184ull; // 16 GiB
    s.sysLanguages = {"U.S.", "Deutsch"};
    s.nonceSpeed = 1500;
    s.refreshRateHz = 59.94f;
    return s;
}

Statistics fullRegularRecord()
{
    Statistics s;
    s.mouseRtt = {12, 30};
    s.controllerRtt = {7};
    s.realBitrates = {20000000, 19500000};
    s.setBitrates = {25000000};
    s.keyFrames = 2;
    s.totalFrames = 600;
    s.decodedFrames = 598;
    s.brokenFrames = 1;
    s.frameRates = {60, 59};
    s.mic = true;
    s.connectionGrade = 1;
    s.networkType = "Ethernet";
    s.page = "visible";
    s.errors = {{"decoder", "videotoolbox"}, {"count", 3}};
    s.videoRecord = true;
    return s;
}

const char* const cFullInitialWire =
    R"J({"action":"computer","type":"statistic","value":{"RAM":"17179869184",)J"
    R"J("client":{"type":"macos","ver":"1.10.24 (Beta) 4981582f"},"cpu":"Intel(R) Core(TM) i7",)J"
    R"J("decoder":{"codec":"h265","fps(80Mb)":120,"fps(DefaultMb)":240,"name":"videotoolbox"},)J"
    R"J("decoders":[{"codec":"h264","fps(80Mb)":100,"fps(DefaultMb)":200,"name":"videotoolbox"},)J"
    R"J({"codec":"h265","fps(80Mb)":120,"fps(DefaultMb)":240,"name":"videotoolbox"}],)J"
    R"J("gateways":[{"host":"gw1.example.net:443","ping":23},{"host":"gw2.example.net:443","ping":-1}],)J"
    R"J("gpu":"AMD Radeon Pro 560X OpenGL Engine","network":{"downlink":87654321,"type":"WiFi"},)J"
    R"J("nonce_speed":1500,"refreshRate":59.939998626708984,"screen":[2880,1800,30,[220,72]],)J"
    R"J("sys_language":["U.S.","Deutsch"],"system":"macOS 13.6 x86_64 22.6.0","time_to_start":4321,)J"
    R"J("timezone":"Europe/Berlin"}})J";

const char* const cFullRegularWire =
    R"J({"action":"rtp","type":"statistic","value":{"bitrate":{"real":[20000000,19500000],"set":[25000000]},)J"
    R"J("errors":{"count":3,"decoder":"videotoolbox"},)J"
    R"J("frames":{"broken":1,"decoded":598,"key":2,"rate":[60,59],"total":600},"fullscreen":false,"mic":true,)J"
    R"J("network":{"downlink":0,"type":"Ethernet"},"page":"visible","poor_connection":1,)J"
    R"J("rtt":{"controller":[7],"keyboard":[],"mouse":[12,30]},"videoRecord":true}})J";

TEST(StatisticsRecords, InitialRecordGolden)
{
    EXPECT_EQ(toWire(fullInitialRecord().to_json()), cFullInitialWire);
}

TEST(StatisticsRecords, EmptyInitialRecordHasEmptyGatewaysADecoderAndNoDecoders)
{
    const char* const expected =
        R"J({"action":"computer","type":"statistic","value":{"RAM":"0","client":{"type":"","ver":""},"cpu":"",)J"
        R"J("decoder":{"codec":"","fps(80Mb)":0,"fps(DefaultMb)":0,"name":""},"gateways":[],"gpu":"",)J"
        R"J("network":{"downlink":0,"type":""},"nonce_speed":0,"refreshRate":0.0,"screen":[0,0,0,[]],)J"
        R"J("sys_language":[],"system":"","time_to_start":0,"timezone":""}})J";
    EXPECT_EQ(toWire(InitialStatistics().to_json()), expected);
}

TEST(StatisticsRecords, RamIsADecimalStringEvenBeyondDoublePrecision)
{
    InitialStatistics s;
    const std::vector<std::pair<std::uint64_t, std::string>> rows = {
        {17179869184ull, "17179869184"},
        {18446744073709551615ull, "18446744073709551615"},
        {1, "1"},
    };
    for (const auto& [bytes, text] : rows) {
        s.ram = bytes;
        const json value = s.to_json()["value"];
        ASSERT_TRUE(value["RAM"].is_string());
        EXPECT_EQ(value["RAM"].get<std::string>(), text);
    }
}

TEST(StatisticsRecords, InvalidUtf8InSystemTextsIsReplacedOnTheWire)
{
    InitialStatistics s;
    s.cpu = "CPU \xff\xfe";
    const std::string wire = toWire(s.to_json());
    EXPECT_NE(wire.find("\"cpu\":\"CPU \xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << wire;
}

TEST(StatisticsRecords, ClearKeepsOnlyTheGateways)
{
    InitialStatistics s = fullInitialRecord();
    s.clear();
    InitialStatistics expected;
    expected.gateways = fullInitialRecord().gateways;
    EXPECT_EQ(toWire(s.to_json()), toWire(expected.to_json()));
}

TEST(StatisticsRecords, RegularRecordGolden)
{
    EXPECT_EQ(toWire(fullRegularRecord().to_json()), cFullRegularWire);
}

TEST(StatisticsRecords, EmptyRegularRecordWritesEmptyArraysAndDownlinkZero)
{
    const char* const expected =
        R"J({"action":"rtp","type":"statistic","value":{"bitrate":{"real":[],"set":[]},"errors":null,)J"
        R"J("frames":{"broken":0,"decoded":0,"key":0,"rate":[],"total":0},"fullscreen":false,"mic":false,)J"
        R"J("network":{"downlink":0,"type":""},"page":"","poor_connection":0,)J"
        R"J("rtt":{"controller":[],"keyboard":[],"mouse":[]},"videoRecord":false}})J";
    EXPECT_EQ(toWire(Statistics().to_json()), expected);
    Statistics s = fullRegularRecord();
    s.clear();
    EXPECT_EQ(toWire(s.to_json()), expected);
}

TEST(StatisticsRecords, MovingLeavesTheSourceEmpty)
{
    Statistics regular = fullRegularRecord();
    Statistics movedRegular;
    movedRegular = std::move(regular);
    EXPECT_EQ(toWire(movedRegular.to_json()), cFullRegularWire);
    EXPECT_TRUE(regular.mouseRtt.empty() && regular.realBitrates.empty() && regular.frameRates.empty());
    EXPECT_TRUE(regular.page.empty() && regular.networkType.empty() && regular.errors.is_null());

    InitialStatistics initial = fullInitialRecord();
    InitialStatistics movedInitial(std::move(initial));
    EXPECT_EQ(toWire(movedInitial.to_json()), cFullInitialWire);
    EXPECT_TRUE(initial.gateways.empty() && initial.decoderResults.empty() && initial.sysLanguages.empty());
    EXPECT_TRUE(initial.cpu.empty() && initial.clientVersion.empty() && initial.screenDpi.empty());
}

TEST(StatisticsRecords, ScreenInDevicePixelsWithHalvesAwayFromZero)
{
    struct Row
    {
        double width, height, ratio;
        int depth;
        double physicalDpi, logicalDpi;
        std::vector<std::int32_t> expected; // width, height, depth, dpi...
    };
    const std::vector<Row> rows = {
        {1440, 900, 2.0, 24, 220.7, 72.0, {2880, 1800, 24, 220, 72}},
        {1920, 1080, 1.0, 32, 96.0, 96.0, {1920, 1080, 32, 96, 96}},
        {1280.25, 720.25, 2.0, 24, 108.99, 96.5, {2561, 1441, 24, 108, 96}},
        {1366, 768, 1.25, 24, 0.0, 120.0, {1708, 960, 24, 0, 120}},
    };
    for (const auto& r : rows) {
        InitialStatistics s;
        s.setScreen(r.width, r.height, r.ratio, r.depth, r.physicalDpi, r.logicalDpi);
        EXPECT_EQ((std::vector<std::int32_t>{s.screenWidth, s.screenHeight, s.screenDepth, s.screenDpi.at(0),
                                             s.screenDpi.at(1)}),
                  r.expected)
            << r.width;
        EXPECT_EQ(s.screenDpi.size(), 2u);
    }
    InitialStatistics none;
    none.setNoScreen();
    EXPECT_EQ(none.to_json()["value"]["screen"].dump(), "[1920,1080,24,[96,96]]");
}

// ---- Sending --------------------------------------------------------------------------------

class StatSenderTest : public SessionTest
{};

TEST_F(StatSenderTest, BothRecordsGoOutOnTheWireExactly)
{
    ASSERT_TRUE(connectClient());
    Core::Net::StatSender sender(client.get());
    const auto before = wireMessages().size();
    EXPECT_TRUE(sender.sendInitialStat(fullInitialRecord()));
    EXPECT_TRUE(sender.sendRegularStat(fullRegularRecord()));
    ASSERT_TRUE(waitUntil([&] { return wireMessages().size() >= before + 2; }, 3000));
    const auto messages = wireMessages();
    EXPECT_EQ(messages[before], cFullInitialWire);
    EXPECT_EQ(messages[before + 1], cFullRegularWire);
}

TEST_F(StatSenderTest, NothingGoesOutAndNothingCountsAsSentWhileDisconnected)
{
    Core::Net::StatSender sender(client.get());
    EXPECT_FALSE(sender.sendInitialStat(fullInitialRecord()));
    EXPECT_FALSE(sender.sendRegularStat(fullRegularRecord()));
    Core::Net::StatSender unbound(nullptr);
    EXPECT_FALSE(unbound.sendInitialStat(fullInitialRecord()));

    // After a session ends, too: the peer sees the stop's own frames and nothing else.
    ASSERT_TRUE(connectClient());
    client->stop();
    ASSERT_TRUE(waitUntil([&] { return !client->isConnected(); }, 3000));
    EXPECT_FALSE(sender.sendRegularStat(fullRegularRecord()));
    EXPECT_FALSE(sender.sendInitialStat(fullInitialRecord()));
    settle(200);
    for (const auto& frame : peer->frames())
        EXPECT_FALSE(frame.payload.contains("\"statistic\"")) << frame.payload.toStdString();
}

} // namespace
