#include "StatusFixture.h"

#include "common/LogCapture.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "view/PingsModel.h"

#include <cmath>
#include <cstdio>

namespace {

using Global::Controller;

// 30 Mbit/s as the connection test counts them (2^20 bits).
constexpr qint64 cPacedBits = 30LL * 1024 * 1024;

class ConTestPageTest : public StatusFixture
{
protected:
    // Three places, each ndt7 peer reporting its own round trip, and the twin of the first,
    // which the test leaves out. ndt7 has its fixed port: each test takes addresses of its own
    // (127.0.<net>.x), so tests running beside it in other processes never answer for it.
    static Peers::ServiceScript placesScript(int net)
    {
        Peers::ServiceScript script;
        const struct
        {
            const char* name;
            const char* city;
            qint64 minRttUs;
        } places[] = {
            {"gw02.vtrl.test", "Paris", 40'000},
            {"gw03.vtrl.test", "Twin of Paris", 1'000},
            {"gw04.vtrl.test", "Berlin", 20'000},
            {"gw06.vtrl.test", "Madrid", 120'000},
        };
        int host = 2;
        for (const auto& place : places) {
            Peers::GatewayScript gateway;
            gateway.name = place.name;
            gateway.address = "127.0." + QByteArray::number(net) + '.' + QByteArray::number(host++);
            gateway.city = place.city;
            gateway.ndtMinRttsUs = {place.minRttUs};
            gateway.ndtBitsPerSecond = cPacedBits;
            script.gateways.push_back(gateway);
        }
        return script;
    }

    VtrlUI::SpeedtestModel* speed() const { return model->speedtestModel(); }
    Core::View::PingsModel* rows() const { return speed()->pingsModel(); }
    QVariant row(int index, int role) const { return rows()->data(rows()->index(index), role); }
    int gatewayRequests() const { return service->rest().requests("/streaming/gateways").size(); }
    bool allMeasurable()
    {
        for (int i = 0; i < service->gatewayCount(); ++i)
            if (!service->gateway(i).ndt7Listening())
                return false;
        return true;
    }
};

// The page's test against the local service: the pings of every place but the twin, sorted,
// with their bars, then the download towards the best place, paced to a known rate; the
// results grade both and the session's own pinger and speed tester stay untouched.
TEST_F(ConTestPageTest, MeasuresThePlacesAndTheBandwidthTowardsTheBest)
{
    startService(placesScript(71));
    ASSERT_TRUE(allMeasurable());
    model->setRecommendedBitrate(20);
    pages->showPage(VtrlUI::ConTest);
    ASSERT_TRUE(speed()->conTestRunning());
    // A second start while one runs is none.
    controller->runSpeedTest();
    EXPECT_TRUE(item(VtrlUI::ConTest, "contest.pings")->isVisible());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return rows()->count() == 3; }, 15000)) << rows()->count();
    screenshot(QStringLiteral("contest-pings"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !speed()->conTestRunning(); }, 30000));
    EXPECT_EQ(gatewayRequests(), 1);

    using Role = Core::View::PingsModel::Role;
    const struct
    {
        const char* place;
        unsigned ping;
        float bar;
    } expected[] = {{"Berlin", 20, 0.25f}, {"Paris", 40, 0.5f}, {"Madrid", 120, 1.0f}};
    ASSERT_EQ(rows()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].place);
        EXPECT_EQ(row(i, Role::NameRole).toString(), QString::fromLatin1(expected[i].place));
        EXPECT_EQ(row(i, Role::PingRole).toUInt(), expected[i].ping);
        EXPECT_FLOAT_EQ(row(i, Role::ValueRole).toFloat(), expected[i].bar);
    }
    EXPECT_EQ(speed()->conTestPing(), QStringLiteral("20"));
    const double measured = speed()->conTestBandwidth().toDouble();
    std::printf("[ figure ] connection test bandwidth %.0f Mbit/s against a paced %.0f (%.1f %%)\n", measured,
                double(cPacedBits) / (1024.0 * 1024.0), (measured / 30.0 - 1.0) * 100.0);
    EXPECT_NEAR(measured, 30.0, 1.5);

    EXPECT_TRUE(item(VtrlUI::ConTest, "contest.results")->isVisible());
    EXPECT_EQ(textOf(VtrlUI::ConTest, "contest.verdict"), QStringLiteral("EXCELENT"));
    EXPECT_EQ(pageProperty(VtrlUI::ConTest, "latencyText").toString(), QStringLiteral("20"));
    screenshot(QStringLiteral("contest-results"));

    // The run's objects are gone; the session's never saw its figures.
    EXPECT_TRUE(
        TestEnv::waitUntil([&] { return !controller->conTestPinger() && !controller->conTestSpeedTester(); }, 5000));
    EXPECT_FALSE(controller->netManager()->speedTester()->hasSpeeds());
    EXPECT_TRUE(controller->netManager()->pinger()->averages().isEmpty());

    // See All shows the pings again until Back to results.
    ASSERT_TRUE(click(VtrlUI::ConTest, "contest.seeAll"));
    EXPECT_TRUE(item(VtrlUI::ConTest, "contest.pings")->isVisible());
    ASSERT_TRUE(click(VtrlUI::ConTest, "contest.backToResults"));
    EXPECT_TRUE(item(VtrlUI::ConTest, "contest.results")->isVisible());
    ASSERT_TRUE(click(VtrlUI::ConTest, "contest.back"));
    EXPECT_EQ(pages->currentPage(), VtrlUI::Home);
}

// The watchdog ends a run whose bandwidth test still runs and stops its objects, so a figure
// of the old run never reaches the page and a re-check measures afresh.
TEST_F(ConTestPageTest, TheWatchdogEndsARunAndAReCheckStartsAfresh)
{
    TestEnv::LogCapture log({"Controller"}, {QtWarningMsg});
    Controller::Intervals intervals;
    intervals.conTestWatchdogMs = 2500;
    startService(placesScript(72), intervals);
    ASSERT_TRUE(allMeasurable());
    pages->showPage(VtrlUI::ConTest);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !speed()->conTestRunning(); }, 15000));
    EXPECT_TRUE(log.contains(QStringLiteral("Connection test did not finish in time")));
    EXPECT_FALSE(controller->conTestPinger());
    EXPECT_FALSE(controller->conTestSpeedTester());
    const QString afterWatchdog = speed()->conTestBandwidth();
    TestEnv::settle(1500);
    EXPECT_EQ(speed()->conTestBandwidth(), afterWatchdog);

    intervals.conTestWatchdogMs = 60000;
    controller->setIntervals(intervals);
    ASSERT_TRUE(click(VtrlUI::ConTest, "contest.recheck"));
    EXPECT_TRUE(speed()->conTestRunning());
    EXPECT_EQ(speed()->conTestBandwidth(), QStringLiteral("-1"));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !speed()->conTestRunning(); }, 30000));
    EXPECT_EQ(gatewayRequests(), 2);
    EXPECT_NEAR(speed()->conTestBandwidth().toDouble(), 30.0, 1.5);
    EXPECT_EQ(rows()->count(), 3);
}

// Places whose downloads bring nothing are tried in their ping order, three at most; the run
// then ends without a figure.
TEST_F(ConTestPageTest, ThreePlacesWithoutAFigureEndTheRun)
{
    TestEnv::LogCapture log({"Controller"}, {QtDebugMsg, QtWarningMsg});
    Peers::ServiceScript script = placesScript(77);
    Peers::GatewayScript fourth = script.gateways.back();
    fourth.name = "gw08.vtrl.test";
    fourth.address = "127.0.77.9";
    fourth.city = "Lisbon";
    fourth.ndtMinRttsUs = {150'000};
    script.gateways.push_back(fourth);
    for (Peers::GatewayScript& gateway : script.gateways)
        gateway.ndtBitsPerSecond = 0;
    startService(script);
    ASSERT_TRUE(allMeasurable());
    pages->showPage(VtrlUI::ConTest);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !speed()->conTestRunning(); }, 45000));
    EXPECT_EQ(log.matching(QStringLiteral("Measuring bandwidth on")).size(), 3) << log.all().toStdString();
    EXPECT_EQ(log.matching(QStringLiteral("Speed test produced nothing, tried the next gateway")).size(), 2);
    EXPECT_TRUE(log.contains(QStringLiteral("Connection test over: no bandwidth figure")));
    EXPECT_FALSE(log.contains(QStringLiteral("Measuring bandwidth on \"https://gw08")));
    EXPECT_EQ(speed()->conTestBandwidth(), QStringLiteral("-1"));
    EXPECT_EQ(rows()->count(), 4);
}

// Shutting down stops the bandwidth test under way; its end ends the run and no other place
// is tried.
TEST_F(ConTestPageTest, ShutDownEndsTheRunWithTheTestUnderWay)
{
    TestEnv::LogCapture log({"Controller"}, {QtDebugMsg, QtWarningMsg});
    startService(placesScript(78));
    ASSERT_TRUE(allMeasurable());
    pages->showPage(VtrlUI::ConTest);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return log.contains(QStringLiteral("Measuring bandwidth on")); }, 15000));
    controller->beginShutdown();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !speed()->conTestRunning(); }, 10000));
    EXPECT_EQ(log.matching(QStringLiteral("Measuring bandwidth on")).size(), 1);
    EXPECT_FALSE(log.contains(QStringLiteral("tried the next gateway")));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return !controller->conTestSpeedTester(); }, 5000));
}

// A service without gateways ends the run at once and leaves both figures unknown.
TEST_F(ConTestPageTest, NoGatewayListEndsTheRun)
{
    TestEnv::LogCapture log({"Controller"}, {QtWarningMsg});
    startService(Peers::ServiceScript());
    pages->showPage(VtrlUI::ConTest);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !speed()->conTestRunning(); }, 10000));
    EXPECT_TRUE(log.contains(QStringLiteral("Connection test got no gateway list")));
    EXPECT_EQ(speed()->conTestPing(), QStringLiteral("-1"));
    EXPECT_EQ(speed()->conTestBandwidth(), QStringLiteral("-1"));
    EXPECT_EQ(pageProperty(VtrlUI::ConTest, "bandwidthText").toString(), QStringLiteral("-"));
    EXPECT_EQ(textOf(VtrlUI::ConTest, "contest.verdict"), QStringLiteral("OH DEAR :("));
    EXPECT_TRUE(
        TestEnv::waitUntil([&] { return !controller->conTestPinger() && !controller->conTestSpeedTester(); }, 5000));
}

// The grade of the results: the lower of bandwidth and latency, bandwidth alone without a ping.
TEST_F(ConTestPageTest, TheResultsGradeBandwidthAndLatency)
{
    struct Case
    {
        const char* bandwidth;
        const char* ping;
        int recommended;
        const char* verdict;
        const char* shown;
    };
    const Case cases[] = {
        {"40", "18", 25, "EXCELENT", "40"},   {"40", "20", 25, "EXCELENT", "40"},
        {"40", "21", 25, "OK", "40"},         {"30", "0", 25, "OK", "30"},
        {"30", "-1", 25, "OK", "30"},         {"26", "10", 25, "MEH...", "26"},
        {"20", "10", 25, "OH DEAR :(", "20"}, {"120", "70", 25, "OH DEAR :(", "100+"},
        {"-1", "10", 25, "OH DEAR :(", "-"},
    };
    startService(Peers::ServiceScript());
    pages->showPage(VtrlUI::ConTest);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !speed()->conTestRunning(); }, 10000));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bandwidth) + " Mbit/s, " + c.ping + " ms");
        model->setRecommendedBitrate(c.recommended);
        speed()->setConTestBandwidth(QString::fromLatin1(c.bandwidth));
        speed()->setConTestPing(QString::fromLatin1(c.ping));
        EXPECT_EQ(textOf(VtrlUI::ConTest, "contest.verdict"), QString::fromLatin1(c.verdict));
        EXPECT_EQ(pageProperty(VtrlUI::ConTest, "bandwidthText").toString(), QString::fromLatin1(c.shown));
    }
}

// The figures as the page shows them.
TEST(ConTestFigures, BarsPingsAndBandwidthsReadAsThePageShowsThem)
{
    const struct
    {
        unsigned ping;
        float bar;
    } bars[] = {{40, 0.5f}, {80, 1.0f}, {120, 1.0f}, {20, 0.25f}};
    for (const auto& c : bars)
        EXPECT_FLOAT_EQ(Controller::conTestBar(c.ping), c.bar) << c.ping;
    const struct
    {
        float bits;
        const char* text;
    } speeds[] = {{524'288.0f, "0.50"}, {10'485'760.0f, "10"}, {1'048'576.0f, "1.00"}, {1'572'864.0f, "2"}};
    for (const auto& c : speeds)
        EXPECT_EQ(Controller::conTestBandwidthText(c.bits), QString::fromLatin1(c.text)) << c.bits;
    const struct
    {
        float ms;
        const char* text;
    } pings[] = {{0.456f, "0.46"}, {18.4f, "18"}, {18.5f, "19"}, {1.0f, "1"}};
    for (const auto& c : pings)
        EXPECT_EQ(Controller::conTestPingText(c.ms), QString::fromLatin1(c.text)) << c.ms;
}

} // namespace
