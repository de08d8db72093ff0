/*
 * Exercises error reporting against a scripted REST peer: a report goes in through the sender, and
 * the tests read back what reached the peer's log route and what was written to the log. Direct
 * sends are checked as soon as the call returns, while posted reports pass through a queue and
 * need waitIdle before anything is counted. The peer and the sender are shared by the rows of a
 * table test, so a row clears the recorded requests and sets the switch or the limits it depends
 * on before it reports.
 */
#include "RestFixture.h"
#include "common/LogCapture.h"

#include <thread>
#include <vector>

namespace {

using namespace CloudTest;
using TestEnv::LogCapture;
using Reply = Peers::RestPeer::Reply;

using ErrorSenderTest = RestFixture;

// Exceptions are turned off for the parse, so a malformed body gives a discarded value, which
// compares unequal to an expected object instead of throwing out of the test.
nlohmann::json bodyOf(const Peers::RestPeer::Request& request)
{
    return nlohmann::json::parse(request.body.toStdString(), nullptr, false);
}

TEST_F(ErrorSenderTest, SendsOneMessageUnderTheSessionOnlyWhileOn)
{
    struct Case
    {
        const char* name;
        bool enabled;
        ErrorSender::Error error;
        std::string detail;
        // The expected text is the error's fixed wording with the detail appended as it stands.
        // The detail has to bring its own space: "ping procedure error" and " (3 gateways)" give
        // "ping procedure error (3 gateways)".
        std::string message;
    };
    const std::vector<Case> cases = {
        {"normal close", true, ErrorSender::NormalClose, "", "normal close"},
        {"with a detail", true, ErrorSender::PingError, " (3 gateways)", "ping procedure error (3 gateways)"},
        {"reporting off", false, ErrorSender::VideoUdp, "", "cannot connect to video UDP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        errors().setEnabled(c.enabled);
        LogCapture log;
        errors().send("b0f1c2d3", c.error, c.detail);
        // There is no wait here, so this relies on send having delivered the report by the time it
        // returns.
        const auto sent = peer.requests("/streaming/session/log");
        if (!c.enabled) {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_EQ(log.matching("ErrorSender: ErrorSender is disabled: " + QString::fromStdString(c.message)).size(),
                      1);
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].method, "POST");
        // The bytes can be compared because nlohmann::json keeps object keys sorted and dump
        // writes no whitespace: message comes before sessionId whatever order the sender set them
        // in.
        EXPECT_EQ(sent[0].body,
                  QByteArray::fromStdString(nlohmann::json{{"message", c.message}, {"sessionId", "b0f1c2d3"}}.dump()));
        EXPECT_EQ(log.matching("ErrorSender: Sending: " + QString::fromStdString(c.message)).size(), 1);
    }
}

// A report that fails is warned about and lost: it never becomes a report of its own.
TEST_F(ErrorSenderTest, FailedReportIsNotReportedAgain)
{
    errors().setEnabled(true);
    peer.script("POST", "/streaming/session/log", Reply::of(500, R"({"error_code":500,"trace":"at db.cpp:12"})"));
    LogCapture log;
    errors().send("s", ErrorSender::OtherError);
    // A second report caused by the failure would be queued or in flight at this point. Waiting
    // for idle lets it arrive, so that the count of one below means something.
    EXPECT_TRUE(errors().waitIdle(5000));
    EXPECT_EQ(peer.requests("/streaming/session/log").size(), 1);
    EXPECT_EQ(log.matching("[Action failed] /streaming/session/log 500").size(), 1);
    // The log line may show the error code and the names of the reply's keys, but not the value of
    // trace, which the last check looks for.
    EXPECT_EQ(log.matching("ErrorSender:  Failed! error_code=500 keys=[error_code,trace]").size(), 1);
    EXPECT_TRUE(log.matching("db.cpp").isEmpty());
}

TEST_F(ErrorSenderTest, QueuedReportsAreBoundedAndRateLimited)
{
    errors().setEnabled(true);
    struct Case
    {
        const char* name;
        // In order: how many reports may wait, how many may go out within a period, and the
        // period. An hour is far longer than the test, so no allowance comes back while it runs.
        ErrorSender::Limits limits;
        bool holdFirst;
        int delivered;
    };
    // Each row posts ten reports. The rate row delivers 3 and drops 7; the queue row delivers 1 +
    // 3 = 4 and drops 6, its rate of 100 being too high to matter.
    const std::vector<Case> cases = {
        {"rate", {16, 3, std::chrono::hours(1)}, false, 3},
        // One report in flight, three waiting; the rest find the queue full.
        {"queue", {3, 100, std::chrono::hours(1)}, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        errors().setLimits(c.limits);
        Reply log;
        log.delayMs = c.holdFirst ? 150 : 0;
        peer.script("POST", "/streaming/session/log", log);
        LogCapture lines;
        errors().post("s", ErrorSender::CloudError, "0");
        // The first report must have left the queue before the others are posted. If it were still
        // waiting it would take one of the three places, and the number delivered would no longer
        // be certain.
        while (c.holdFirst && peer.requests("/streaming/session/log").isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (int i = 1; i < 10; ++i)
            errors().post("s", ErrorSender::CloudError, std::to_string(i));
        ASSERT_TRUE(errors().waitIdle(10000));
        EXPECT_EQ(peer.requests("/streaming/session/log").size(), c.delivered);
        EXPECT_EQ(lines.matching("Too many reports, dropped: cloud error ").size(), 10 - c.delivered);
    }
}

// Failed requests use up their allowance; the session's stage reports still go out, within
// an allowance of their own.
TEST_F(ErrorSenderTest, SessionReportsHaveTheirOwnAllowance)
{
    errors().setEnabled(true);
    errors().setLimits({16, 2, std::chrono::hours(1)});
    LogCapture lines;
    // The wording of CloudError ends in a space and this detail starts with one, hence the two
    // spaces in the expected messages. With an allowance of 2, two of the five go out and three
    // are dropped.
    for (int i = 0; i < 5; ++i)
        errors().post("s", ErrorSender::CloudError, " /vanstore/carousel 500");
    for (const ErrorSender::Error stage :
         {ErrorSender::EmptyGatewayList, ErrorSender::NormalClose, ErrorSender::NoApps})
        errors().post("s", stage, "");
    ASSERT_TRUE(errors().waitIdle(10000));
    QStringList sent;
    for (const Peers::RestPeer::Request& request : peer.requests("/streaming/session/log"))
        sent << QString::fromStdString(bodyOf(request).value("message", std::string()));
    // The order is checked too. The stage reports get a fresh allowance of 2, so the third,
    // NoApps, is the one dropped.
    EXPECT_EQ(sent, (QStringList{"cloud error  /vanstore/carousel 500", "cloud error  /vanstore/carousel 500",
                                 "empty SG list error", "normal close"}));
    EXPECT_EQ(lines.matching("Too many reports, dropped: cloud error ").size(), 3);
    EXPECT_EQ(lines.matching("Too many reports, dropped: no_apps").size(), 1);
}

TEST_F(ErrorSenderTest, RestFailureBeforeAnySignInIsDropped)
{
    sender()->reportError("", "/user 500");
    EXPECT_TRUE(errors().waitIdle(1000));
    EXPECT_TRUE(peer.requests("/streaming/session/log").isEmpty());

    // Turning reporting on does not bring back the earlier failure: exactly one request is
    // expected after the second call, so the first was dropped and not kept for later.
    errors().setEnabled(true);
    sender()->reportError("", "/user 500");
    ASSERT_TRUE(errors().waitIdle(5000));
    const auto sent = peer.requests("/streaming/session/log");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(bodyOf(sent[0]), (nlohmann::json{{"message", "cloud error /user 500"},
                                               {"sessionId", "00000000-0000-0000-0000-000000000000"}}));
}

} // namespace
