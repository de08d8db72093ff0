/*
 * Feeds queue messages to a queue controller and looks in the log for the away alert. Time is a
 * member the test moves by hand, so a minute in line costs no waiting, and the messages are
 * emitted from the real client's signal instead of arriving over a socket.
 */
#include "controller/ControllerFixture.h"

#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/QueueController.h"
#include "net/Client.h"
#include "peers/QueuePeer.h"
#include "view/QueueModel.h"
#include "view/UIModel.h"

#include <QJsonObject>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// A queue controller on a clock the test moves, over the real controller's queue socket
// client, whose messages it receives as the socket would hand them over.
class QueueAlertTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        model->setQueueModel(new VtrlUI::QueueModel(model));
    }

    void deliver(const QByteArray& text)
    {
        emit controller->wsClient()->queueMessage(QString::fromUtf8(text));
        // Gives the controller time to handle the message before the clock moves or the result is
        // read.
        TestEnv::settle(50);
    }

    std::chrono::steady_clock::time_point now{std::chrono::hours(100)};
};

TEST_F(QueueAlertTest, AMachineFoundAfterAMinuteInLineCallsTheAwayUser)
{
    struct Case
    {
        const char* name;
        std::chrono::seconds inLine;
        bool windowActive;
        bool alerted;
    };
    const Case cases[] = {
        {"61 s, window inactive", 61s, false, true},
        {"59 s, window inactive", 59s, false, false},
        {"61 s, window active", 61s, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case and destroyed at the end of the pass, so one controller at a
        // time hears the messages. The clock function reads now through this and sees every later
        // change.
        Controllers::QueueController queue(controller.get(), nullptr, nullptr, [this] { return now; });
        Controllers::QueueController::Links links;
        const bool active = c.windowActive;
        links.mainWindowActive = [active] { return active; };
        queue.setLinks(links);
        queue.init();
        TestEnv::LogCapture log({"Queue Controller"});
        deliver(Peers::QueuePeer::message("queues", "added"));
        // The clock moves only between "added" and "start", so the time in line is exactly 61 or
        // 59 seconds.
        now += c.inLine;
        deliver(Peers::QueuePeer::message(
            "queues", "start",
            QJsonObject{{QStringLiteral("token"), QStringLiteral("t")}, {QStringLiteral("appId"), 4}}));
        EXPECT_TRUE(model->queueModel()->machineFound());
        EXPECT_EQ(log.matching("Machine found while the window is away").size(), c.alerted ? 1 : 0);
    }
}

} // namespace
