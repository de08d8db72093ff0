#include "SessionFixture.h"

#include "net/NetManager.h"
#include "net/SpeedTester.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

namespace {

using TestEnv::waitUntil;

class SpeedVerdictTest : public SessionFixture
{};

// The session host's ndt7 download, paced by the local service, judged against the screen's
// recommended bit rate and the session's ping: a link below the recommended rate or a ping
// above 20 ms raises the unstable-connection notice.
TEST_F(SpeedVerdictTest, TheHostsDownloadAndPingDecideTheUnstableNotice)
{
    // The recommended rate follows the screen the session reports: the rig's is 1920 x 1080.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio(),
              QSize(1920, 1080));
    struct Case
    {
        const char* name;
        qint64 bitsPerSecond;
        int pingDelayMs;
        bool notice;
    };
    const std::vector<Case> cases = {
        {"slow link", 6'000'000, 0, true},
        {"fair link", 32'000'000, 0, false},
        {"fast link", 80'000'000, 0, false},
        {"fast link far away", 80'000'000, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
        // A port of its own: other programs' gateways may hold the default on the same address.
        script.gateways[0].ndtPort = 0;
        script.gateways[0].ndtBitsPerSecond = c.bitsPerSecond;
        script.gateways[0].pingDelayMs = c.pingDelayMs;
        startService(script);
        ASSERT_TRUE(service->gateway(0).ndt7Listening());
        Core::Net::SpeedTester::Timings timings;
        timings.durationMs = 1500;
        controller->netManager()->speedTester()->setTimings(timings);
        controller->netManager()->speedTester()->setPort(service->gateway(0).ndt7Port());
        ASSERT_TRUE(startSession());
        VtrlUI::SpeedtestModel* speed = model->speedtestModel();
        ASSERT_TRUE(waitUntil([&] { return speed->speedTest() > 0; }, 15000)) << "no speed verdict";
        EXPECT_NEAR(static_cast<double>(speed->speedTest()) / static_cast<double>(c.bitsPerSecond), 1.0, 0.2)
            << speed->speedTest();
        EXPECT_EQ(model->recommendedBitrate(), 24);
        EXPECT_EQ(speed->sessionPing() > 20.0f, c.pingDelayMs > 20) << speed->sessionPing();
        EXPECT_EQ(model->unstableConVisible(), c.notice);
        controller.reset();
        service.reset();
    }
}

} // namespace
