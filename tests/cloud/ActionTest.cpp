/*
 * Runs REST actions against a scripted local peer and checks how status, token renewal,
 * maintenance, throttling and error reports play together. A test scripts the peer's routes,
 * executes probes through sender(), then compares what the action says with what the peer
 * received, what the handlers counted and what the log holds. Reports travel on their own after
 * execute() has returned, so they are read through reports(), which waits for them. Tables that
 * share one peer call peer.clear() for each row, which drops the recorded requests but keeps
 * scripted routes.
 */
#include "RestFixture.h"
#include "common/LogCapture.h"

#include "cloud/actions/Action.h"
#include "peers/RawHttpsPeer.h"

#include <QThreadPool>

#include <pthread.h>

#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace CloudTest;
using TestEnv::LogCapture;
namespace Method = Cloud::Messages::Method;
using Cloud::Actions::Action;
using Reply = Peers::RestPeer::Reply;

// An endpoint of the tests' own: counts its own step after success and may carry a
// report id.
template <typename M>
class Probe : public Action<M>
{
public:
    explicit Probe(const std::string& path, const std::string& reportId = {})
        : Action<M>(path)
    {
        // The base depends on the template parameter, so its members are found only through
        // this->.
        this->_reportId = reportId;
    }
    void setBody(const std::string& body) { this->_body = body; }
    void postExecute() override { ++postExecuted; }
    int postExecuted = 0;
};

// Fixture with error reporting switched on, plus helpers to fire requests together, to collect
// reports and to search log and reports for secrets.
class ActionTest : public RestFixture
{
protected:
    void SetUp() override
    {
        RestFixture::SetUp();
        errors().setEnabled(true);
    }

    static constexpr int cStorm = 10;

    // cStorm requests of path, released at once on threads of their own.
    std::vector<std::unique_ptr<Probe<Method::GET>>> storm(const std::string& path)
    {
        std::vector<std::unique_ptr<Probe<Method::GET>>> actions;
        for (int i = 0; i < cStorm; ++i)
            actions.push_back(std::make_unique<Probe<Method::GET>>(path));
        // Starting gate: every thread blocks on the shared future until set_value(), so the
        // requests leave nearly together instead of in the order the threads were created.
        std::promise<void> go;
        const std::shared_future<void> start = go.get_future().share();
        std::vector<std::thread> threads;
        for (auto& action : actions) {
            // The reference to the vector's element stays valid because the vector no longer grows
            // once the threads start.
            threads.emplace_back([&start, &action, this] {
                start.wait();
                action->execute(sender());
            });
        }
        go.set_value();
        // Joining before the return keeps the captured references alive and lets callers read the
        // results without a lock.
        for (std::thread& t : threads)
            t.join();
        return actions;
    }

    QList<Peers::RestPeer::Request> reports()
    {
        // A timeout marks the test as failed but does not stop it; the reports that did arrive are
        // still returned.
        EXPECT_TRUE(errors().waitIdle(10000));
        return peer.requests("/streaming/session/log");
    }

    // No line of the log, and no report, holds any of the session's secrets.
    void expectNoSecrets(const LogCapture& log, const QList<QByteArray>& secrets)
    {
        // Looks only at reports that have reached the peer by now. Call reports() first when those
        // still queued must be searched too.
        const QString lines = log.all();
        for (const QByteArray& secret : secrets) {
            EXPECT_FALSE(lines.contains(QString::fromLatin1(secret))) << secret.constData();
            for (const auto& report : peer.requests("/streaming/session/log"))
                EXPECT_FALSE(report.body.contains(secret)) << secret.constData();
        }
    }
};

TEST_F(ActionTest, StatusDecidesTheOutcomeAndTheReplyIsParsedWhenItIsJson)
{
    // One scripted answer and what the action must make of it. A null reply means that nothing was
    // parsed.
    struct Case
    {
        const char* name;
        bool isDelete;
        int status;
        QByteArray body;
        QByteArray contentType;
        bool ok;
        nlohmann::json reply;
    };
    // Outcome and parsing are independent. 299 succeeds and 300 fails, yet both bodies are parsed,
    // and so is the 404's. A 200 whose body is cut off, empty or holds two JSON texts still
    // succeeds, only with a null reply.
    const std::vector<Case> cases = {
        {"200", false, 200, R"({"data":{"id":1}})", "application/json", true, {{"data", {{"id", 1}}}}},
        {"299", false, 299, R"({"data":2})", "application/json", true, {{"data", 2}}},
        {"300", false, 300, R"({"data":3})", "application/json", false, {{"data", 3}}},
        {"404 with an error body",
         false,
         404,
         R"({"error_code":404001,"error_message":"No such game"})",
         "application/json",
         false,
         {{"error_code", 404001}, {"error_message", "No such game"}}},
        {"500, not JSON", false, 500, "<html>oops</html>", "text/html", false, nullptr},
        {"200, cut-off JSON", false, 200, R"({"data":)", "application/json", true, nullptr},
        {"200, two JSON texts", false, 200, R"({"a":1}{"b":2})", "application/json", true, nullptr},
        {"200, empty", false, 200, "", "application/json", true, nullptr},
        {"DELETE, never parsed", true, 200, R"({"data":{}})", "application/json", true, nullptr},
        {"DELETE failing, never parsed", true, 409, R"({"error_code":1})", "application/json", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray route = c.isDelete ? "/vanstore/applications/installed/12" : "/vanstore/applications/12";
        peer.script(c.isDelete ? "DELETE" : "GET", route, Reply::of(c.status, c.body, c.contentType));
        bool result = false;
        int code = 0;
        int postExecuted = 0;
        nlohmann::json reply;
        // The HTTP method is a template argument, so the two probes are different types; each
        // branch copies its results into the same variables for the common checks below.
        if (c.isDelete) {
            Probe<Method::DELETE> action(route.toStdString());
            result = action.execute(sender());
            EXPECT_EQ(action.ok(), result);
            code = action.resCode();
            reply = action.jsonResp();
            postExecuted = action.postExecuted;
        } else {
            Probe<Method::GET> action(route.toStdString());
            result = action.execute(sender());
            EXPECT_EQ(action.ok(), result);
            code = action.resCode();
            reply = action.jsonResp();
            postExecuted = action.postExecuted;
        }
        EXPECT_EQ(result, c.ok);
        EXPECT_EQ(code, c.status);
        EXPECT_EQ(reply, c.reply);
        // The step after success runs exactly once on success and not at all on failure.
        EXPECT_EQ(postExecuted, c.ok ? 1 : 0);
    }
}

// Ten requests meet the expired token together: one refresh, ten retries with the new one.
TEST_F(ActionTest, StormOfUnauthorizedRequestsRefreshesOnce)
{
    staleSession();
    Peers::RestPeer::Refresh refresh = expectedRefresh();
    // Holds the refresh open for 200 ms, so that the other requests get their 401 while it is
    // still under way.
    refresh.delayMs = 200;
    peer.setRefresh(refresh);
    std::vector<std::vector<std::string>> saved;
    std::mutex savedLock;
    // The storm's actions run on several threads, so the list is guarded in case this is called
    // from more than one of them.
    sender()->onTokensChanged = [&](const std::string& a, const std::string& d, const std::string& r) {
        std::lock_guard<std::mutex> guard(savedLock);
        saved.push_back({a, d, r});
    };
    LogCapture log;

    const auto actions = storm("/user");
    EXPECT_EQ(peer.refreshCalls(), 1);
    for (const auto& action : actions) {
        EXPECT_TRUE(action->ok());
        EXPECT_TRUE(action->tokenRefreshed());
    }
    // Each action sends twice, first with the stale token and then with the new one: 10 + 10
    // requests for a storm of ten.
    int stale = 0;
    int current = 0;
    for (const auto& request : peer.requests("/user")) {
        stale += request.header("Authorization") == "stale-access";
        current += request.header("Authorization") == "current-access";
    }
    EXPECT_EQ(stale, cStorm);
    EXPECT_EQ(current, cStorm);
    // One entry proves that the new tokens were handed over once, in the order access token, user
    // data, refresh token.
    EXPECT_EQ(saved, (std::vector<std::vector<std::string>>{{"current-access", "fresh-user-data", "fresh-refresh"}}));
    EXPECT_EQ(log.matching("Access token was expired, refreshing...").size(), 1);
    EXPECT_EQ(handlers.logouts.load(), 0);
    expectNoSecrets(log, {"stale-access", "current-access", "refresh-1", "fresh-refresh", cClientSecret});
}

// A refused renewal ends the session once: the requests that waited behind it neither ask
// again with the refused token nor sign the user out a second time.
TEST_F(ActionTest, StormAfterARefusedRenewalSignsOutOnce)
{
    staleSession();
    Peers::RestPeer::Refresh refresh = expectedRefresh();
    refresh.status = 400;
    // The delay lets the other requests queue up behind the renewal before it is refused.
    refresh.delayMs = 200;
    peer.setRefresh(refresh);

    const auto actions = storm("/user");
    EXPECT_EQ(peer.refreshCalls(), 1);
    EXPECT_EQ(handlers.logouts.load(), 1);
    for (const auto& action : actions) {
        EXPECT_EQ(action->resCode(), 401);
        EXPECT_FALSE(action->tokenRefreshed());
    }
    // Ten requests for ten actions: nobody retried.
    EXPECT_EQ(peer.requests("/user").size(), cStorm);
    // The refusal empties the refresh token. A 401 without one asks for no renewal, as the "no
    // refresh token" row further down shows.
    EXPECT_TRUE(sender()->refreshToken().empty());
}

TEST_F(ActionTest, RefreshOutcomes)
{
    // What the refresh endpoint answers and which of three ends follows: retried with new tokens,
    // signed out, or neither, where the old session is kept.
    struct Case
    {
        const char* name;
        int status;
        QByteArray body;
        int delayMs;
        bool retried;
        bool signedOut;
        QString line;
    };
    // A 400, a 401 or a 200 without usable tokens signs the user out. A 500 or a timeout says
    // nothing about the token, so the session survives. For odd replies the log names only keys or
    // size, not values: "refreshed" is logged as 9 bytes.
    const std::vector<Case> cases = {
        {"new tokens", 200, {}, 0, true, false, "  Successfully refreshed. Repeat request."},
        {"400", 400, {}, 0, false, true, "  Failed, status: 400"},
        {"401", 401, {}, 0, false, true, "  Failed, status: 401"},
        {"500", 500, {}, 0, false, false, "  Refresh failed without rejecting the token (status 500 )"},
        {"no reply in time", 200, {}, 1500, false, false, "  Refresh failed without rejecting the token (status 0 )"},
        {"200 without data", 200, R"({"message":"ok"})", 0, false, true, "  Log out. Weird response: keys=[message]"},
        {"200, data not an object", 200, R"({"data":"x"})", 0, false, true, "  Log out. Weird response: keys=[data]"},
        {"200 without user_data", 200, R"({"data":{"access_token":"a-new","refresh_token":"r-new"}})", 0, false, true,
         "  Log out. Weird response: keys=[data]"},
        {"200, token not a text", 200, R"({"data":{"access_token":5,"user_data":"u","refresh_token":"r"}})", 0, false,
         true, "  Log out. Weird response: keys=[data]"},
        {"200, not JSON", 200, "refreshed", 0, false, true, "  Log out. Weird response: (9 bytes, not JSON)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh service for each row, since a row may end signed out. Its host and timeout have
        // to be set again with it.
        service = std::make_unique<Service>();
        sender()->setRemote("localhost");
        // Shorter than the 1500 ms row, which therefore ends without a reply and is logged as
        // status 0, but ample for the rows without a delay.
        sender()->setRequestTimeout(std::chrono::milliseconds(800));
        peer.clear();
        staleSession();
        Peers::RestPeer::Refresh refresh = expectedRefresh();
        refresh.status = c.status;
        refresh.body = c.body;
        refresh.delayMs = c.delayMs;
        peer.setRefresh(refresh);
        // The counter runs on across the rows, so each row checks the difference.
        const int logoutsBefore = handlers.logouts.load();
        LogCapture log;

        Probe<Method::GET> action("/user");
        EXPECT_EQ(action.execute(sender()), c.retried);
        EXPECT_EQ(action.tokenRefreshed(), c.retried);
        EXPECT_EQ(action.resCode(), c.retried ? 200 : 401);
        EXPECT_EQ(peer.refreshCalls(), 1);
        EXPECT_EQ(peer.requests("/user").size(), c.retried ? 2 : 1);
        EXPECT_EQ(handlers.logouts.load() - logoutsBefore, c.signedOut ? 1 : 0);
        // New token after a retry, none after a sign-out, and the old one when the refresh failed
        // without a verdict on it.
        const std::string expectedToken = c.retried ? "current-access" : c.signedOut ? "" : "stale-access";
        EXPECT_EQ(sender()->accessToken(), expectedToken);
        EXPECT_EQ(log.matching(c.line).size(), 1) << log.all().toStdString();
        EXPECT_EQ(log.matching("[Action failed]").size(), c.retried ? 0 : 1);
        expectNoSecrets(log, {"stale-access", "current-access", "refresh-1", "a-new", "r-new", cClientSecret});
    }
}

TEST_F(ActionTest, RefreshGoesOutUnderTheVersionOfTheRequestThatNeededIt)
{
    staleSession();
    Probe<Method::POST> enqueue("/streaming/session/enqueue");
    enqueue.setApiVersion("v2");
    EXPECT_TRUE(enqueue.execute(sender()));
    const auto refreshes = peer.requests("/auth/refresh-token");
    // Stops the test here if the count is wrong, because the first element is read next.
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes[0].version, "v2");
    // Compared byte for byte, so the order of the keys and the spacing count as well.
    EXPECT_EQ(refreshes[0].body, QByteArray(R"({"client_id":"7","client_secret":")") + cClientSecret +
                                     R"(","refresh_token":"refresh-1"})");
    // Covers both the refused request and its repeat: the version set on the action survives the
    // refresh.
    for (const auto& request : peer.requests("/streaming/session/enqueue"))
        EXPECT_EQ(request.version, "v2");
}

TEST_F(ActionTest, OnlyTheFirstUnauthorizedAnswerWithARefreshTokenRefreshes)
{
    // The same endless 401 met with and without a refresh token.
    struct Case
    {
        const char* name;
        const char* refreshToken;
        int refreshes;
    };
    for (const Case& c : {Case{"401 again after the refresh", "refresh-1", 1}, Case{"no refresh token", "", 0}}) {
        SCOPED_TRACE(c.name);
        peer.clear();
        staleSession();
        // Replaces the tokens of staleSession(), so that the row decides whether there is anything
        // to refresh with.
        sender()->setTokens("stale-access", "user-data", c.refreshToken);
        // Refused whatever the token.
        peer.script("GET", "/user/sessions", Reply::of(401, R"({"error_code":401})"));
        Probe<Method::GET> action("/user/sessions");
        EXPECT_FALSE(action.execute(sender()));
        EXPECT_EQ(action.resCode(), 401);
        EXPECT_EQ(peer.refreshCalls(), c.refreshes);
        // tokenRefreshed() tells that a renewal took place, not that the action succeeded: in the
        // first row it is true although the repeat got a 401 again.
        EXPECT_EQ(action.tokenRefreshed(), c.refreshes == 1);
        EXPECT_EQ(reports().size(), 1);
        peer.clear();
    }
}

TEST_F(ActionTest, MaintenanceIsTheFinalHostNotTextInTheAddress)
{
    sender()->setMaintenanceHost("127.0.0.1");
    peer.setMaintenanceHost("127.0.0.1");
    Reply mention;
    mention.location = "https://localhost/api/v1/streaming/gateways?from=https://127.0.0.1/";
    peer.script("GET", "/streaming/user/last-session", mention);
    peer.script("GET", "/streaming/gateways", Reply::of(503, R"({"error_code":503})"));
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        bool maintenance;
    };
    const std::vector<Case> cases = {
        {"redirected to the maintenance page", [this] { peer.setMaintenance(true); }, true},
        {"address naming the host in its query", [this] { peer.setMaintenance(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        peer.clear();
        // The handler's counter is not reset between rows, so only the increase is checked.
        const int before = handlers.maintenance.load();
        LogCapture log;
        Probe<Method::GET> action("/streaming/user/last-session");
        EXPECT_FALSE(action.execute(sender()));
        EXPECT_EQ(action.isMaintenance(), c.maintenance);
        EXPECT_EQ(handlers.maintenance.load() - before, c.maintenance ? 1 : 0);
        // The maintenance page itself answers 200, yet execute() returns false, nothing is parsed,
        // and neither a failure line nor a report follows. The other row ends at the gateways
        // route with an ordinary 503.
        EXPECT_EQ(action.resCode(), c.maintenance ? 200 : 503);
        EXPECT_EQ(log.matching("[Action failed]").size(), c.maintenance ? 0 : 1);
        EXPECT_EQ(reports().size(), c.maintenance ? 0 : 1);
        EXPECT_EQ(action.jsonResp().is_null(), c.maintenance);
    }
}

// A throttled service hears nothing more from the client: the user is told, no report goes.
TEST_F(ActionTest, TooManyRequestsGoesToItsHandlerAndIsNotReported)
{
    peer.script("GET", "/vanstore/carousel", Reply::of(429, R"({"error_code":429})"));
    LogCapture log;
    Probe<Method::GET> action("/vanstore/carousel");
    EXPECT_FALSE(action.execute(sender()));
    EXPECT_EQ(handlers.tooMany.load(), 1);
    EXPECT_EQ(log.matching("[Action failed] /vanstore/carousel 429 error_code=429").size(), 1)
        << log.all().toStdString();
    // reports() waits for the error sender to be idle first, so an empty list means that none was
    // sent, not that one is still on its way.
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(ActionTest, FailuresAreReportedOnlyWhileReportingIsOn)
{
    peer.script("GET", "/streaming/user/possibility",
                Reply::of(500, R"({"error_code":500001,"error_message":"Database down"})"));
    // Two switches, the error sender's and the action's own, must both be on for a report. An
    // empty sessionId marks the rows that expect none.
    struct Case
    {
        const char* name;
        bool enabled;
        bool actionReports;
        std::string reportId;
        QByteArray sessionId;
    };
    const std::vector<Case> cases = {
        {"on, no session", true, true, "", "00000000-0000-0000-0000-000000000000"},
        {"on, under a session", true, true, "session-42", "session-42"},
        {"reporting off", false, true, "", ""},
        {"the action's own switch off", true, false, "", ""},
    };
    // The message names the keys of the reply and its error code but leaves out the text "Database
    // down".
    const QString message = QStringLiteral("cloud error /streaming/user/possibility?appId=3 error_code=500001 "
                                           "keys=[error_code,error_message] Internal Server Error  resultCode: 500");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        errors().setEnabled(c.enabled);
        LogCapture log;
        Probe<Method::GET> action("/streaming/user/possibility?appId=3", c.reportId);
        action.setReportErrors(c.actionReports);
        EXPECT_FALSE(action.execute(sender()));
        // The failure is logged whatever the two switches say; they only govern the report.
        EXPECT_EQ(log.matching("[Action failed] /streaming/user/possibility?appId=3 500").size(), 1);
        const auto sent = reports();
        if (c.sessionId.isEmpty()) {
            EXPECT_TRUE(sent.isEmpty());
            // With the sender off, the message still reaches it and ends up in the log. With the
            // action's switch off, this line does not appear either.
            EXPECT_EQ(log.matching("ErrorSender is disabled: " + message).size(), c.actionReports ? 1 : 0);
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        const nlohmann::json body = nlohmann::json::parse(sent[0].body.toStdString());
        // Compares the whole object, so an additional field would fail the test too. Without a
        // report id the session is the all-zero one.
        EXPECT_EQ(body, (nlohmann::json{{"message", message.toStdString()}, {"sessionId", c.sessionId.toStdString()}}));
    }
}

// A reason phrase may hold any byte (HTTP allows them); the report still goes out, with
// what is no UTF-8 written as U+FFFD.
TEST_F(ActionTest, ReasonPhrasesOfAnyBytesAreReported)
{
    Peers::RawHttpsPeer raw;
    ASSERT_TRUE(raw.listen());
    Reply away;
    // The scripted route redirects to the raw peer, whose status line the test writes itself,
    // bytes and all.
    away.location = "https://127.0.0.1:" + QByteArray::number(raw.port()) + "/api/v1/failing";
    peer.script("GET", "/hop", away);
    struct Case
    {
        QByteArray reason;
        std::string reported;
    };
    // Each stray byte becomes one U+FFFD: \xFF\xFE gives two, a \xC3 cut off from its second byte
    // gives one. The complete pair \xC3\xA9 is valid UTF-8 and passes unchanged.
    const Case cases[] = {
        {"Erreur du serveur \xE9", "Erreur du serveur \xEF\xBF\xBD"},
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"caf\xC3", "caf\xEF\xBF\xBD"},
        {"Erreur du serveur \xC3\xA9", "Erreur du serveur \xC3\xA9"},
        {"Server Error", "Server Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        peer.clear();
        raw.setAnswer(Peers::RawHttpsPeer::answer("500 " + c.reason, "{}"));
        Probe<Method::GET> action("/hop");
        EXPECT_FALSE(action.execute(sender()));
        EXPECT_EQ(action.resCode(), 500);
        const auto sent = reports();
        ASSERT_EQ(sent.size(), 1);
        // With exceptions off, a body that is no JSON gives a discarded value, and the check below
        // can then print the body instead of ending in a throw.
        const nlohmann::json body = nlohmann::json::parse(sent[0].body.toStdString(), nullptr, false);
        ASSERT_TRUE(body.is_object()) << sent[0].body.toStdString();
        // The report names the path that was asked for, /hop, not the address it was redirected
        // to.
        EXPECT_EQ(body.value("message", std::string()), "cloud error /hop keys=[] " + c.reported + "  resultCode: 500");
    }
}

// Plants secrets in the session tokens, the query, the request body and the reply body, then
// searches the log and the reports for all of them.
TEST_F(ActionTest, NeitherLogNorReportCarriesTokensPasswordsOrReplyBodies)
{
    sender()->setTokens("access-secret", "data-secret", "refresh-secret");
    peer.script("POST", "/auth/login/google/verify-token",
                Reply::of(500, R"({"error_code":"E_GOOGLE","debug":"password=hunter2 token=google-secret"})"));
    LogCapture log;
    Probe<Method::POST> action("/auth/login/google/verify-token?token=google-secret&next=home");
    action.setBody(R"({"password":"hunter2"})");
    EXPECT_FALSE(action.execute(sender()));
    const auto sent = reports();
    ASSERT_EQ(sent.size(), 1);
    // Only the value of token is hidden, while next=home stays readable. Of the debug field just
    // the key is named, since its value repeats the password.
    EXPECT_TRUE(
        sent[0].body.contains("verify-token?token=(hidden)&next=home error_code=E_GOOGLE keys=[debug,error_code]"))
        << sent[0].body.constData();
    EXPECT_EQ(log.matching("[Action failed] /auth/login/google/verify-token?token=(hidden)&next=home 500").size(), 1);
    expectNoSecrets(log, {"google-secret", "hunter2", "access-secret", "data-secret", "refresh-secret"});
}

// While a refresh waits on a slow service, requests that got no 401 go straight through.
TEST_F(ActionTest, OrdinaryRequestsNeverWaitOnTheRefresh)
{
    staleSession();
    Peers::RestPeer::Refresh refresh = expectedRefresh();
    // Three times the 500 ms allowed below, so a request that waited on the refresh would clearly
    // exceed the limit.
    refresh.delayMs = 1500;
    peer.setRefresh(refresh);
    std::thread expired([this] {
        Probe<Method::GET> action("/user");
        EXPECT_TRUE(action.execute(sender()));
    });
    // Measuring starts only once the peer has received the refresh, so the renewal is known to be
    // under way.
    while (peer.refreshCalls() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto start = std::chrono::steady_clock::now();
    Probe<Method::POST> ordinary("/auth/password/reset");
    EXPECT_TRUE(ordinary.execute(sender()));
    EXPECT_LT(msSince(start), 500.0);
    expired.join();
}

// Reports of an outage are few and wait in their own queue: a failing request returns
// at once, and the work on Qt's global pool is never held up.
TEST_F(ActionTest, OutageCannotStarveOtherWorkOrMultiplyTheLoad)
{
    // These requests get no answer until the peer stops; they are there to occupy the pool's
    // threads.
    Reply stall;
    stall.stall = true;
    peer.script("GET", "/streaming/gateways", stall);
    peer.script("GET", "/vanstore/carousel", Reply::of(502, {}));
    Reply slowLog;
    // If each of the 20 failing requests waited for its report, they would need about 6 s; the
    // limit below is 1.5 s.
    slowLog.delayMs = 300;
    peer.script("POST", "/streaming/session/log", slowLog);

    std::atomic<int> hung{0};
    std::mutex namesLock;
    QStringList names;
    // One hanging request for each thread of the pool, so that nothing else can run on it.
    for (int i = 0; i < Cloud::RestPool::cThreads; ++i) {
        sender()->pool().start([&] {
            // Room for the 15 bytes of a Linux thread name and its terminating zero.
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            {
                std::lock_guard<std::mutex> guard(namesLock);
                names << QString::fromLatin1(name);
            }
            // Counted after the name is stored, so once the loop below has seen all of them, the
            // list is complete and can be read without the lock.
            ++hung;
            Probe<Method::GET>("/streaming/gateways").execute(sender());
        });
    }
    while (hung.load() < Cloud::RestPool::cThreads)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(names.size(), Cloud::RestPool::cThreads);
    EXPECT_EQ(names.filter(QStringLiteral("vtrl-rest")).size(), names.size()) << names.join(' ').toStdString();

    LogCapture log;
    std::atomic<bool> globalRan{false};
    QThreadPool::globalInstance()->start([&] { globalRan = true; });
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(Probe<Method::GET>("/vanstore/carousel").execute(sender()));
    EXPECT_LT(msSince(start), 1500.0) << "failing requests do not wait for their reports";
    EXPECT_TRUE(globalRan.load());

    // The reports wait behind the hung requests; only the default burst of them was let in.
    peer.stop();
    // Order matters: the stopped peer frees the hung requests, the pool then drains, and the error
    // sender empties its queue. Only then are the log counts final, and no task still refers to
    // this test's locals.
    ASSERT_TRUE(sender()->pool().waitForDone(30000));
    ASSERT_TRUE(errors().waitIdle(10000));
    const int burst = ErrorSender::Limits().burst;
    // Sent and dropped reports add up to the 20 failures, so none vanishes without a line in the
    // log.
    EXPECT_EQ(log.matching("ErrorSender: Sending: cloud error /vanstore/carousel").size(), burst);
    EXPECT_EQ(log.matching("ErrorSender: Too many reports, dropped: cloud error /vanstore/carousel").size(),
              20 - burst);
}

} // namespace
