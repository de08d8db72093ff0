/*
 * Checks a streaming controller by the values it returns, the state it leaves behind and the
 * requests it sends. Where an answer from the service matters, a test scripts it with reply(),
 * calls the controller, then reads the outcome from the controller, the user object or the stream
 * model. calls() tells how many requests reached a route, which proves both retries and requests
 * that must not happen. A later reply() for the same method and route takes over from the earlier
 * one, while the request count keeps growing through the test, so expected counts are running
 * totals.
 */
#include "SessionFixture.h"

#include "controllers/StreamingController.h"
#include "view/User.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <optional>

namespace {

using Controllers::StreamingController;
using Peers::RestPeer;
using VtrlUI::StreamModel;
using Start = StreamingController::StartResult;

// The streaming controller of a real application controller against the local service's
// REST API, scripted per case.
class StreamingControllerTest : public SessionFixture
{
protected:
    // The order matters: the controller belongs to the started service's setup, so the two
    // pointers can be fetched only after startService().
    void SetUp() override
    {
        SessionFixture::SetUp();
        startService(Peers::LocalService::defaultScript(0));
        streaming = controller->streamingCtrl();
        user = controller->theUser();
    }

    // The content type is a parameter so that a case can also answer with something other than
    // JSON, such as an HTML error page.
    void reply(const QByteArray& method, const QByteArray& route, int status, const QByteArray& body,
               const QByteArray& type = "application/json")
    {
        service->rest().script(method, route, RestPeer::Reply::of(status, body, type));
    }
    // Counts by path alone: a request that carries a query string, such as the possibility request
    // with its appId, is still found under its bare route.
    int calls(const QByteArray& route) const { return service->rest().requests(route).size(); }

    // Both pointers are borrowed from the controller and are valid only as long as it lives.
    StreamingController* streaming = nullptr;
    Core::User* user = nullptr;
};

// The progress is one number with a byte for each part: state in bits 16 to 23, current step in
// bits 8 to 15, count in bits 0 to 7. State 1, step 2 of 5 gives 0x010205.
TEST_F(StreamingControllerTest, StartProgressPacksStateStepAndCount)
{
    struct Case
    {
        StreamModel::StreamStartState state;
        int current;
        int count;
        long packed;
        int readState;
    };
    // A step above 255 keeps only its low byte: 300 is 0x12C, so 0x2C is stored and the state byte
    // beside it stays 2. Idle drops step and count altogether, packs to 0xFFFFFF and reads back as
    // -1, not 255.
    const Case cases[] = {
        {StreamModel::WSConnection, 2, 5, 0x010205, 1},
        {StreamModel::Pinging, 0, 8, 0x000008, 0},
        {StreamModel::LoadingSaves, 300, 100, 0x022C64, 2},
        {StreamModel::Idle, 4, 9, 0xFFFFFF, -1},
    };
    for (const Case& c : cases) {
        streaming->setStreamStartProgress(c.state, c.current, c.count);
        EXPECT_EQ(model->streamModel()->streamStartProgress(), c.packed);
        EXPECT_EQ(streaming->streamStartProgress_State(), c.readState);
    }
    streaming->setStreamStartProgress(StreamModel::WSConnection, 2, 5);
    // Replaces the middle byte only, so 0x010205 becomes 0x010305 with state and count untouched.
    streaming->setStreamStartProgress_Curr(3);
    EXPECT_EQ(model->streamModel()->streamStartProgress(), 0x010305);
    EXPECT_EQ(streaming->streamStartProgress_Curr(), 3);

    // From another thread the value lands on the model's thread, announced there.
    QThread* seenOn = nullptr;
    QObject::connect(model->streamModel(), &StreamModel::streamStartProgressChanged, model->streamModel(),
                     [&] { seenOn = QThread::currentThread(); });
    std::thread worker([&] { streaming->setStreamStartProgress(StreamModel::LoadingSaves, 7, 100); });
    worker.join();
    // The worker has already ended here, but its update may still be queued for the model's
    // thread, so the test waits for the signal before it reads the value.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return seenOn != nullptr; }, 3000));
    EXPECT_EQ(seenOn, model->streamModel()->thread());
    EXPECT_EQ(model->streamModel()->streamStartProgress(), 0x020764);
}

// A start counts as done once the reply holds a textual address; a session in its query is
// optional. The address is kept exactly as received, while the session is percent-decoded, so
// "a%20b" is stored as "a b".
TEST_F(StreamingControllerTest, TheDirectStartKeepsTheAddressAndTheSessionOfItsReply)
{
    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
        Start result;
        std::string address;
        std::string session;
    };
    const Case cases[] = {
        {"session item", 200, R"({"data":{"url":"https://play.test/s?session=abc123"}})", Start::Done,
         "https://play.test/s?session=abc123", "abc123"},
        {"session among others", 200, R"({"data":{"url":"https://play.test/s?x=1&session=a%20b&y=2"}})", Start::Done,
         "https://play.test/s?x=1&session=a%20b&y=2", "a b"},
        {"no query", 200, R"({"data":{"url":"https://play.test/s"}})", Start::Done, "https://play.test/s", ""},
        {"no address", 200, R"({"data":{}})", Start::Failed, "", ""},
        {"address not a text", 200, R"({"data":{"url":7}})", Start::Failed, "", ""},
        {"refused", 500, R"({"error_code":1})", Start::Failed, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case follows a session whose address must not survive a failed start.
        user->setStreamInfo("https://old.test/s?session=old", "old");
        reply("POST", "/streaming/session/start", c.status, c.body);
        EXPECT_EQ(streaming->startStreaming(7), c.result);
        EXPECT_EQ(user->streamAddress(), c.address);
        EXPECT_EQ(user->streamSessionID(), c.session);
    }
    // While a start is marked as running, a second start is skipped and a gateway fetch reports
    // success, both without a request. The start count is compared with its earlier value because
    // the cases above already used that route.
    const int before = calls("/streaming/session/start");
    streaming->setStreamStartingV2(true);
    EXPECT_EQ(streaming->startStreaming(7), Start::Skipped);
    EXPECT_TRUE(streaming->fetchGatewayList());
    streaming->setStreamStartingV2(false);
    EXPECT_EQ(calls("/streaming/session/start"), before);
    EXPECT_EQ(calls("/streaming/gateways"), 0);
}

// The status text must match exactly, so "EN " with a trailing space gives 0, as does a missing or
// non-text status. A 404 gives 1, the same as "EN", only with error code 340401; another code
// gives 0.
TEST_F(StreamingControllerTest, TheLastSessionMapsItsStatus)
{
    struct Case
    {
        int status;
        QByteArray body;
        QByteArray type;
        int result;
    };
    const Case cases[] = {
        {200, R"({"data":{"status":"EN"}})", "application/json", 1},
        {200, R"({"data":{"status":"SA"}})", "application/json", 2},
        {200, R"({"data":{"status":"LI"}})", "application/json", 3},
        {200, R"({"data":{"status":"UN"}})", "application/json", 4},
        {200, R"({"data":{"status":"EN "}})", "application/json", 0},
        {200, R"({"data":{"status":3}})", "application/json", 0},
        {200, R"({"data":{}})", "application/json", 0},
        {200, R"({})", "application/json", 0},
        {404, R"({"error_code":340401})", "application/json", 1},
        {404, R"({"error_code":340402})", "application/json", 0},
        {500, "<html>busy</html>", "text/html", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        reply("GET", "/streaming/user/last-session", c.status, c.body, c.type);
        EXPECT_EQ(streaming->checkLastSession(), c.result);
    }
    // The session id goes to both the controller and the user, but this reply brings no address,
    // so the user's stays empty.
    reply("GET", "/streaming/user/last-session", 200, R"({"data":{"status":"LI","sessionId":"s-9","appId":42}})");
    EXPECT_EQ(streaming->checkLastSession(), 3);
    EXPECT_EQ(streaming->lastAppID(), 42);
    EXPECT_EQ(streaming->lastSessionID(), "s-9");
    EXPECT_EQ(user->streamSessionID(), "s-9");
    EXPECT_EQ(user->streamAddress(), "");
    // A reply without an appId must replace the 42 from the previous call with -1, or the old game
    // would be taken for the current one.
    reply("GET", "/streaming/user/last-session", 200, R"({"data":{"status":"LI"}})");
    EXPECT_EQ(streaming->checkLastSession(), 3);
    EXPECT_EQ(streaming->lastAppID(), -1);
    // A game id an int cannot hold is no game.
    for (const char* id : {"1e300", "-1e300", "2147483648", "18446744073709551615"}) {
        SCOPED_TRACE(id);
        // The id is spliced in without quotes so that the parser sees a number. 2147483648 is one
        // more than the largest 32-bit int.
        reply("GET", "/streaming/user/last-session", 200, QByteArray(R"({"data":{"status":"LI","appId":)") + id + "}}");
        EXPECT_EQ(streaming->checkLastSession(), 3);
        EXPECT_EQ(streaming->lastAppID(), -1);
    }
}

// Only a JSON number counts: "2" as text gives 0, while 2.5 is cut to 2. The range has to be
// checked before the conversion, since turning an out-of-range double into an int is undefined in
// C++. A 403 with code 340003 is an answer of its own, 4.
TEST_F(StreamingControllerTest, ThePlayPossibilityComesFromTheReply)
{
    struct Case
    {
        int status;
        QByteArray body;
        int result;
    };
    const Case cases[] = {
        {200, R"({"data":{"possibility":2}})", 2},
        {200, R"({"data":{"possibility":"2"}})", 0},
        {200, R"({"data":{"possibility":2.5}})", 2},
        // Numbers an int cannot hold are no answer.
        {200, R"({"data":{"possibility":1e300}})", 0},
        {200, R"({"data":{"possibility":-1e300}})", 0},
        {200, R"({"data":{"possibility":2147483648}})", 0},
        {200, R"({"data":{"possibility":-2147483649}})", 0},
        {200, R"({"data":{"possibility":18446744073709551615}})", 0},
        {200, R"({"data":{}})", 0},
        {403, R"({"error_code":340003})", 4},
        {403, R"({"error_code":1})", 0},
        {500, "not json", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        reply("GET", "/streaming/user/possibility", c.status, c.body);
        EXPECT_EQ(streaming->isAbleToPlay(12), c.result);
    }
    // last() must not be called on an empty list, so the test stops here if no request arrived.
    ASSERT_FALSE(service->rest().requests("/streaming/user/possibility").isEmpty());
    EXPECT_TRUE(service->rest().requests("/streaming/user/possibility").last().target.endsWith("appId=12"));
}

// Without an argument every entry counts; with one, only entries whose priority is that very
// boolean. An entry with a missing or non-boolean priority is in neither group, so the two counts
// may add up to less than the total: 1 and 1 out of 3 in the first case. Anything but an array
// counts as empty.
TEST_F(StreamingControllerTest, GatewaysAreCountedByPriority)
{
    struct Case
    {
        QByteArray list;
        int all;
        int priority;
        int other;
    };
    const Case cases[] = {
        {R"([{"priority":true},{"priority":false},{}])", 3, 1, 1},
        {R"([{"priority":true},{"priority":true},{"priority":"yes"}])", 3, 2, 0},
        {R"([])", 0, 0, 0},
        {R"({"priority":true})", 0, 0, 0},
        {R"(null)", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        streaming->setGatewayList(nlohmann::json::parse(c.list.toStdString()));
        EXPECT_EQ(streaming->gatewaysCount(), c.all);
        EXPECT_EQ(streaming->gatewaysCount(true), c.priority);
        EXPECT_EQ(streaming->gatewaysCount(false), c.other);
    }
    reply("GET", "/streaming/gateways", 200, R"({"data":[{"address":"a","priority":true},{"address":"b"}]})");
    EXPECT_TRUE(streaming->fetchGatewayList());
    EXPECT_EQ(streaming->resultCode(), 200);
    EXPECT_EQ(streaming->gatewaysCount(), 2);
    EXPECT_EQ(streaming->gatewaysCount(true), 1);
    // A successful reply without data is still a success and leaves an empty array in place of the
    // two gateways fetched before. Only the failed status below makes the fetch return false.
    reply("GET", "/streaming/gateways", 200, R"({})");
    EXPECT_TRUE(streaming->fetchGatewayList());
    EXPECT_EQ(streaming->gatewayList(), nlohmann::json::array());
    reply("GET", "/streaming/gateways", 503, R"({"error_code":1})");
    EXPECT_FALSE(streaming->fetchGatewayList());
    EXPECT_EQ(streaming->resultCode(), 503);
}

// The preferred gateway is optional: a reply with just a query string succeeds. A reply without
// data makes the call fail.
TEST_F(StreamingControllerTest, TheDetailsGiveTheQueryStringAndThePreferredGateway)
{
    user->setStreamInfo("https://play.test/s?session=d-1", "d-1");
    reply("POST", "/streaming/session/details", 200, R"({"data":{"queryString":"session=d-1&t=x","gw":"gw9.test"}})");
    ASSERT_TRUE(streaming->getStreamingDetails());
    EXPECT_EQ(user->queryString(), "session=d-1&t=x");
    EXPECT_TRUE(streaming->hasPreferredGW());
    EXPECT_EQ(streaming->preferredGW(), "gw9.test");
    // Each request forgets the last preference first.
    reply("POST", "/streaming/session/details", 200, R"({"data":{"queryString":"q"}})");
    ASSERT_TRUE(streaming->getStreamingDetails());
    EXPECT_FALSE(streaming->hasPreferredGW());
    reply("POST", "/streaming/session/details", 200, R"({})");
    EXPECT_FALSE(streaming->getStreamingDetails());
}

// Stops and ratings are observed by waiting for their requests to arrive, not through a return
// value.
TEST_F(StreamingControllerTest, AFailedStopIsTriedOnceMoreAndTheRatingNamesTheLastSession)
{
    reply("POST", "/streaming/session/finish", 500, R"({"error_code":1})");
    streaming->stopSession("s-1");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return calls("/streaming/session/finish") == 2; }, 10000));
    // Reaching two requests does not show that the retries have ended, so a pause leaves time for
    // a third to turn up before the count is checked again.
    TestEnv::settle(300);
    EXPECT_EQ(calls("/streaming/session/finish"), 2);
    reply("POST", "/streaming/session/finish", 200, R"({"data":{}})");
    streaming->stopSession("s-2");
    // The total is now 3, the two failed attempts plus this one; a successful stop must not be
    // repeated.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return calls("/streaming/session/finish") == 3; }, 10000));
    TestEnv::settle(300);
    EXPECT_EQ(calls("/streaming/session/finish"), 3);
    EXPECT_EQ(QJsonDocument::fromJson(service->rest().requests("/streaming/session/finish").last().body)
                  .object()
                  .value("sessionId")
                  .toString(),
              "s-2");

    // sendRating() takes only the score, so the session it names has to come from the user's
    // stream info set here, not from the "s-2" stopped above.
    user->setStreamInfo("https://play.test/s?session=r-1", "r-1");
    streaming->sendRating(4);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return calls("/streaming/session/evaluation") == 1; }, 10000));
    const QJsonObject rating =
        QJsonDocument::fromJson(service->rest().requests("/streaming/session/evaluation").first().body).object();
    EXPECT_EQ(rating.value("sessionId").toString(), "r-1");
    EXPECT_EQ(rating.value("evaluate").toInt(), 4);
}

} // namespace
