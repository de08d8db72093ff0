/*
 * Sends real HTTPS requests through the Sender to a peer inside the test process, then compares
 * two views of each exchange: the Response the caller gets and the requests the peer recorded.
 * Replies that matter are scripted on the peer by method and path before the call, and the host
 * overrides decide which port a host name leads to. The fixture's peer and Sender are shared by
 * all cases of a table, so loops that count requests clear the recording before each send. The
 * tests cover headers, methods, redirects, size and time limits, transport failures and the token
 * callback.
 */
#include "RestFixture.h"

#include "base/AppInfo.h"
#include "cloud/http/Request.h"
#include "cloud/messages/Client.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <curl/curl.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace CloudTest;
using Cloud::Messages::Sender;
namespace Method = Cloud::Messages::Method;
using Request = Peers::RestPeer::Request;
using Reply = Peers::RestPeer::Reply;

// Expected on the request whether or not the sender holds tokens. The header is compared whole, so
// the order of the two pairs and the separator count too.
const QByteArray cCookie = "vantrelium_entrypoint_page=hello; vantrelium_entrypoint_source=vantrelium";
// The headers that must stay with the API host. The redirect test expects them to be all present
// or all absent, so it has to set both tokens and a nonce first; without a nonce the third would
// be missing on the same host as well.
const QList<QByteArray> cCredentials = {"Authorization", "Authorization-Data", "X-Nonce-17", "Cookie"};

using SenderTest = RestFixture;

// Each case starts from a new Sender, so what it finds in the request comes from its own setUp and
// not from an earlier case.
TEST_F(SenderTest, HeaderSetFollowsTheSendersState)
{
    // The expected value comes from the application's own function, so its prefix is checked
    // separately; an empty or wholly different string would otherwise pass by matching itself.
    const QByteArray userAgent = QString::fromStdString(AppInfo::UserAgent(";")).toLatin1();
    ASSERT_TRUE(userAgent.startsWith("VantreliumMacOSClient v.")) << userAgent.constData();
    struct Case
    {
        const char* name;
        std::function<void(Sender*)> setUp;
        // Compared by exact value. A header named neither here nor in absent is not checked: the
        // nonce cases, for instance, say nothing about Authorization.
        QList<QPair<QByteArray, QByteArray>> present;
        QList<QByteArray> absent;
    };
    // Expected even with nobody signed in; the case with tokens adds its two headers to this list.
    const QList<QPair<QByteArray, QByteArray>> always = {{"Accept", "application/json"},
                                                         {"Cookie", cCookie},
                                                         {"Content-Type", "application/json"},
                                                         {"Accept-Language", "en"},
                                                         {"User-Agent", userAgent}};
    const std::vector<Case> cases = {
        {"signed out", [](Sender*) {}, always, {"Authorization", "Authorization-Data", "X-Nonce-17"}},
        {"signed in",
         [](Sender* s) { s->setTokens("eyJ.access token/+=", "user data", "refresh"); },
         always + QList<QPair<QByteArray, QByteArray>>{{"Authorization", "eyJ.access token/+="},
                                                       {"Authorization-Data", "user data"}},
         {"X-Nonce-17"}},
        {"signed out again",
         [](Sender* s) {
             // Tokens are stored first so that the reset has something to remove; both
             // authorization headers must be gone from the next request.
             s->setTokens("a", "d", "r");
             s->resetTokens();
         },
         always,
         {"Authorization", "Authorization-Data"}},
        {"nonce 0", [](Sender* s) { s->setNonce(0); }, {{"X-Nonce-17", "0"}}, {}},
        {"nonce 131071", [](Sender* s) { s->setNonce(131071); }, {{"X-Nonce-17", "131071"}}, {}},
        {"nonce back to -1",
         [](Sender* s) {
             // A negative nonce switches the header off again, while 0 is a real value and is
             // sent, as the case "nonce 0" shows. A test for zero in the Sender would break that
             // one.
             s->setNonce(5);
             s->setNonce(-1);
         },
         {},
         {"X-Nonce-17"}},
        {"language", [](Sender* s) { s->setLanguage("pt-BR"); }, {{"Accept-Language", "pt-BR"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The new Sender has no host yet, hence the setRemote that follows. The old service goes
        // away in this assignment and its reporter may still send, so the peer is cleared
        // afterwards, or such a request would be counted below.
        service = std::make_unique<Service>();
        sender()->setRemote("localhost");
        peer.clear();
        c.setUp(sender());
        const Cloud::Http::Response response = sender()->send<Method::GET>("/user?page=1&name=a%20b", "");
        EXPECT_EQ(response.status, 200);
        // The address gets the scheme, the port and the version prefix, and the query passes
        // through as given: "%20" must not be escaped a second time into "%2520".
        EXPECT_EQ(response.url, "https://localhost:443/api/v1/user?page=1&name=a%20b");
        const QList<Request> seen = peer.requests();
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].target, "/api/v1/user?page=1&name=a%20b");
        EXPECT_EQ(seen[0].host, "localhost");
        for (const auto& [name, value] : c.present)
            EXPECT_EQ(seen[0].header(name), value) << name.constData();
        for (const QByteArray& name : c.absent)
            EXPECT_FALSE(seen[0].hasHeader(name)) << name.constData();
    }
}

TEST_F(SenderTest, EachMethodSendsItsBodyAndContentType)
{
    // The upload names its file by path, so a real file has to exist for as long as the request
    // runs; the directory is removed when the test ends.
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("avatar.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data contains a zero byte in ninth place; without it the
    // array would end there, at 8 bytes instead of 10.
    file.write(QByteArray("\x89PNG\r\n\x1a\n\0\x01", 10));
    // Closing flushes the buffered bytes to disk before the upload reads them.
    file.close();

    struct Case
    {
        const char* name;
        // The method is a template argument and cannot be a value in the table, so each case wraps
        // its own call.
        std::function<Cloud::Http::Response()> send;
        QByteArray method;
        QByteArray target;
        QByteArray body;
    };
    const std::vector<Case> cases = {
        {"GET", [this] { return sender()->send<Method::GET>("/user/languages", ""); }, "GET", "/api/v1/user/languages",
         ""},
        {"POST", [this] { return sender()->send<Method::POST>("/streaming/session/enqueue", R"({"appId":7})"); },
         "POST", "/api/v1/streaming/session/enqueue", R"({"appId":7})"},
        {"POST without body", [this] { return sender()->send<Method::POST>("/streaming/session/dequeue", ""); }, "POST",
         "/api/v1/streaming/session/dequeue", ""},
        {"PATCH", [this] { return sender()->send<Method::PATCH>("/user/update/language", R"({"languageCode":"de"})"); },
         "PATCH", "/api/v1/user/update/language", R"({"languageCode":"de"})"},
        {"PATCH without body",
         [this] { return sender()->send<Method::PATCH>("/vanstore/applications/installed/-3", ""); }, "PATCH",
         "/api/v1/vanstore/applications/installed/-3", ""},
        {"DELETE", [this] { return sender()->send<Method::DELETE>("/user/sessions/0", ""); }, "DELETE",
         "/api/v1/user/sessions/0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        EXPECT_EQ(c.send().status, 200);
        const QList<Request> seen = peer.requests();
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].method, c.method);
        EXPECT_EQ(seen[0].target, c.target);
        EXPECT_EQ(seen[0].body, c.body);
        // Holds for the cases without a body too: GET, DELETE and the empty POST and PATCH still
        // name the JSON type.
        EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    }

    // The last case left its DELETE in the recording, which would make two requests of the one
    // expected below.
    peer.clear();
    Cloud::Http::Multipart form;
    form.parts = {Cloud::Http::Multipart::text("width", "120"), Cloud::Http::Multipart::text("padding_x", "0"),
                  Cloud::Http::Multipart::file("avatar", picture.toStdString())};
    EXPECT_EQ(sender()->send<Method::POST_MFD>("/user/upload/avatar", form).status, 200);
    const QList<Request> seen = peer.requests();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].method, "POST");
    // The boundary itself is left open; the peer must have been able to split the body by it,
    // which the parts below show.
    EXPECT_TRUE(seen[0].header("Content-Type").startsWith("multipart/form-data; boundary="));
    ASSERT_EQ(seen[0].parts.size(), 3);
    // Looked up by name, so the order of the parts does not matter. If two parts shared a name,
    // another would be missing among the three and its lookup would give an empty part.
    QMap<QByteArray, Peers::RestPeer::Part> parts;
    for (const auto& part : seen[0].parts)
        parts.insert(part.name, part);
    EXPECT_EQ(parts.value("width").content, "120");
    EXPECT_EQ(parts.value("padding_x").content, "0");
    // The part carries just the last component of the path, not the temporary directory.
    EXPECT_EQ(parts.value("avatar").filename, "avatar.png");
    EXPECT_EQ(parts.value("avatar").content, QByteArray("\x89PNG\r\n\x1a\n\0\x01", 10));
}

TEST_F(SenderTest, TwoVersionsAtOnceEachKeepTheirOwn)
{
    // The delay keeps the first request open until the second has arrived. One script serves both,
    // since its path is given without a version.
    Reply slow;
    slow.delayMs = 400;
    peer.script("POST", "/streaming/session/enqueue", slow);
    Cloud::Http::Response v1;
    Cloud::Http::Response v2;
    // Both threads use the same Sender, and the version travels with the call. Were it kept in the
    // Sender for the duration, one thread could overwrite the other's. Each thread writes a
    // Response of its own, read after the joins.
    std::thread a([&] { v1 = sender()->send<Method::POST>("/streaming/session/enqueue", "{}", "v1"); });
    std::thread b([&] { v2 = sender()->send<Method::POST>("/streaming/session/enqueue", "{}", "v2"); });
    a.join();
    b.join();
    // Without an overlap the checks that follow would pass even for a Sender that mixes up
    // versions.
    EXPECT_EQ(peer.mostAtOnce(), 2) << "the two requests did not overlap";
    EXPECT_EQ(v1.url, "https://localhost:443/api/v1/streaming/session/enqueue");
    EXPECT_EQ(v2.url, "https://localhost:443/api/v2/streaming/session/enqueue");
    QList<QByteArray> versions;
    for (const Request& r : peer.requests())
        versions << r.version;
    // Which thread arrives first is not fixed, so the versions are sorted before they are
    // compared.
    std::sort(versions.begin(), versions.end());
    EXPECT_EQ(versions, (QList<QByteArray>{"v1", "v2"}));

    // A request that names no version takes the stored one.
    sender()->setApiVersion("v2");
    EXPECT_EQ(sender()->send<Method::GET>("/user", "").url, "https://localhost:443/api/v2/user");
}

// A deployment's API host, or the local service's, may name its own port; without one the
// port is 443, which the host overrides of the other tests lead to the peer.
TEST_F(SenderTest, AHostWithItsOwnPortKeepsIt)
{
    // The fixture's override covers port 443 of this name; with the peer's own port in the host,
    // the call reaches the peer without it.
    const std::string host = "localhost:" + std::to_string(peer.port());
    sender()->setRemote(host);
    const Cloud::Http::Response response = sender()->send<Method::GET>("/user", "");
    EXPECT_EQ(response.status, 200);
    // The port appears once, as given: no ":443" is appended to a host that already names one.
    EXPECT_EQ(response.url, "https://" + host + "/api/v1/user");
    EXPECT_EQ(sender()->getRemote(), host);
    ASSERT_EQ(peer.requests().size(), 1);
}

TEST_F(SenderTest, ReplyKeepsStatusReasonHeadersBodyAndAddress)
{
    // An error status is still a complete exchange: the reply arrives whole and the transport's
    // error code stays 0, unlike the failures with status 0 in the tests below.
    peer.script("GET", "/streaming/gateways", Reply::of(503, R"({"error_code":503001})"));
    const Cloud::Http::Response response = sender()->send<Method::GET>("/streaming/gateways", "");
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(response.reason, "Service Unavailable");
    EXPECT_EQ(response.body, R"({"error_code":503001})");
    // Header names are looked up in lower case, and at() throws if the name is missing, which
    // fails the test.
    EXPECT_EQ(response.headers.at("content-type"), "application/json");
    EXPECT_EQ(response.url, "https://localhost:443/api/v1/streaming/gateways");
    EXPECT_EQ(response.error.code, 0);
}

// Credentials and bodies stay with the API host; only https is followed.
TEST_F(SenderTest, RedirectsCarryCredentialsAndBodiesOnlyOnTheSameHost)
{
    struct Case
    {
        const char* name;
        QByteArray method;
        int status;
        QByteArray location;
        // The request that arrived after the redirect; empty: it was not followed.
        QByteArray nextMethod;
        QByteArray nextHost;
        // True when the second request must carry all of cCredentials, false when it must carry
        // none of them.
        bool credentials;
        bool body;
    };
    // On the same host a POST stays a POST with its body, except after 303, which turns it into a
    // GET. On another host 302 also makes it a GET without body, whereas 307 demands that the body
    // be repeated there, so it is not followed. Another port counts as another host:
    // localhost:8443 gets no credentials.
    const std::vector<Case> cases = {
        {"GET 302, same host", "GET", 302, "https://localhost/api/v1/to", "GET", "localhost", true, false},
        {"relative 302", "GET", 302, "/api/v1/to", "GET", "localhost", true, false},
        {"POST 301, same host", "POST", 301, "https://localhost:443/api/v1/to", "POST", "localhost", true, true},
        {"POST 302, same host", "POST", 302, "https://localhost/api/v1/to", "POST", "localhost", true, true},
        {"POST 303, same host", "POST", 303, "https://localhost/api/v1/to", "GET", "localhost", true, false},
        {"POST 307, same host", "POST", 307, "https://localhost/api/v1/to", "POST", "localhost", true, true},
        {"PATCH 308, same host", "PATCH", 308, "https://localhost/api/v1/to", "PATCH", "localhost", true, true},
        {"POST 302, other host", "POST", 302, "https://127.0.0.1/api/v1/to", "GET", "127.0.0.1", false, false},
        {"GET 307, other host", "GET", 307, "https://127.0.0.1/api/v1/to", "GET", "127.0.0.1", false, false},
        {"GET 302, other port", "GET", 302, "https://localhost:8443/api/v1/to", "GET", "localhost", false, false},
        {"POST 307, other host", "POST", 307, "https://127.0.0.1/api/v1/to", "", "", false, false},
        {"plain http", "GET", 302, "http://localhost/api/v1/to", "", "", false, false},
    };
    // Leads the "other port" case to the same peer, so that its second request is recorded as
    // well; the fixture's TearDown removes the override.
    Cloud::Http::HostOverrides::set("localhost", 8443, "127.0.0.1", peer.port());
    sender()->setTokens("access", "data", "refresh");
    // 0 is enough to have the nonce header sent, so that all four credentials are there to be kept
    // or dropped.
    sender()->setNonce(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        Reply redirect;
        redirect.status = c.status;
        redirect.location = c.location;
        peer.script(c.method, "/from", redirect);
        // The target answers even where no second request is expected, so a redirect followed by
        // mistake shows up as a request too many and not as a failed call.
        peer.script(c.nextMethod.isEmpty() ? "GET" : c.nextMethod, "/to", Reply::of(200, R"({"data":"there"})"));
        const QByteArray body = R"({"password":"hunter2"})";
        const Cloud::Http::Response response = c.method == "GET" ? sender()->send<Method::GET>("/from", "")
                                               : c.method == "PATCH"
                                                   ? sender()->send<Method::PATCH>("/from", body.toStdString())
                                                   : sender()->send<Method::POST>("/from", body.toStdString());
        const QList<Request> seen = peer.requests();
        // A redirect that is refused hands back its own status, for example 307, together with a
        // message. Status 0 is not used, because the service did answer.
        if (c.nextMethod.isEmpty()) {
            EXPECT_EQ(seen.size(), 1);
            EXPECT_EQ(response.status, c.status);
            EXPECT_FALSE(response.error.message.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 2);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, R"({"data":"there"})");
        EXPECT_EQ(response.url.find("/api/v1/to") != std::string::npos, true) << response.url;
        // The recording is in order of arrival: the first entry is the original request, this one
        // went to the redirect's target.
        const Request& next = seen[1];
        EXPECT_EQ(next.method, c.nextMethod);
        EXPECT_EQ(next.host, c.nextHost);
        EXPECT_EQ(next.body, c.body ? body : QByteArray());
        for (const QByteArray& name : cCredentials)
            EXPECT_EQ(next.hasHeader(name), c.credentials) << name.constData();
        // Headers that are not credentials survive the change of host.
        EXPECT_EQ(next.header("Accept-Language"), "en");
    }
}

// A reply body has a bound, from the API host and from a host a redirect leads to: beyond
// it the call ends with status 0 and says why, and nothing of the body is kept.
TEST_F(SenderTest, ReplyBodiesBeyondTheBoundEndTheCall)
{
    // Read from a default request, so the test keeps to the edge if the default changes.
    const std::size_t bound = Cloud::Http::Request().maxBodyBytes;
    struct Case
    {
        const char* name;
        std::size_t size;
        bool redirected;
        long status;
    };
    const Case cases[] = {
        {"at the bound", bound, false, 200},
        {"one byte over", bound + 1, false, 0},
        {"at the bound after a redirect", bound, true, 200},
        {"one byte over after a redirect", bound + 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clear();
        Reply redirect;
        redirect.status = 302;
        redirect.location = "https://127.0.0.1/api/v1/big";
        Reply big = Reply::of(200, QByteArray(static_cast<int>(c.size), 'x'), "text/plain");
        peer.script("GET", "/from", c.redirected ? redirect : big);
        peer.script("GET", "/big", big);
        const Cloud::Http::Response response = sender()->send<Method::GET>("/from", "");
        EXPECT_EQ(response.status, c.status);
        // With one byte too many, even the part that fitted is discarded, so a caller cannot take
        // a cut body for a whole one.
        EXPECT_EQ(response.body.size(), c.status == 200 ? c.size : 0u);
        EXPECT_EQ(response.error.message.find("larger than") != std::string::npos, c.status == 0)
            << response.error.message;
        EXPECT_EQ(peer.requests().size(), c.redirected ? 2 : 1);
    }
}

TEST_F(SenderTest, CredentialsDroppedOnceStayDroppedOnTheWayBack)
{
    sender()->setTokens("access", "data", "refresh");
    // A reply with just a location goes out as a 302, the status the test of the redirect limits
    // expects from such a reply.
    Reply away;
    away.location = "https://127.0.0.1/api/v1/hop";
    peer.script("GET", "/from", away);
    Reply back;
    back.location = "https://localhost/api/v1/to";
    peer.script("GET", "/hop", back);
    peer.script("GET", "/to", {});
    EXPECT_EQ(sender()->send<Method::GET>("/from", "").status, 200);
    const QList<Request> seen = peer.requests();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[0].hasHeader("Authorization"));
    EXPECT_FALSE(seen[1].hasHeader("Authorization"));
    EXPECT_EQ(seen[2].host, "localhost");
    EXPECT_FALSE(seen[2].hasHeader("Authorization"));
}

TEST_F(SenderTest, RedirectLimitsPerMethod)
{
    // The target is its own address on the API host, so a POST remains a POST through each 302 and
    // keeps meeting the script for its method.
    Reply loop;
    loop.location = "https://localhost/api/v1/loop";
    for (const char* method : {"GET", "POST"})
        peer.script(method, "/loop", loop);
    struct Case
    {
        const char* name;
        std::function<Cloud::Http::Response()> send;
        int limit;
    };
    const std::vector<Case> cases = {
        {"GET", [this] { return sender()->send<Method::GET>("/loop", ""); }, 50},
        {"POST", [this] { return sender()->send<Method::POST>("/loop", "{}"); }, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the recorded requests; the scripts set before the loop are still needed by both
        // cases.
        peer.clear();
        const Cloud::Http::Response response = c.send();
        // The first request is not a redirect, hence one more than the limit: 51 for GET and 43
        // for POST. The last 302 is returned together with the error.
        EXPECT_EQ(peer.requests().size(), c.limit + 1);
        EXPECT_EQ(response.status, 302);
        EXPECT_EQ(response.error.code, int(CURLE_TOO_MANY_REDIRECTS));
    }
}

TEST_F(SenderTest, TlsFailuresGiveStatusZeroWithTheTransportsMessage)
{
    Peers::RestPeer stranger;
    // The certificate names the right host and address, so its issuer is the one thing left to
    // reject.
    stranger.setIdentity(Peers::TestCa::issueSelfSigned({QStringLiteral("localhost")}, {QStringLiteral("127.0.0.1")}));
    ASSERT_TRUE(stranger.listen());
    struct Case
    {
        const char* name;
        const char* host;
        const Peers::RestPeer* server;
        const char* says;
    };
    // In the second case the issuer is trusted but the name is not in the certificate, and the
    // message must say which name was asked for.
    const std::vector<Case> cases = {
        {"certificate of an unknown issuer", "localhost", &stranger, "certificate"},
        {"certificate for another name", "api.vantrelium.test", &peer, "api.vantrelium.test"},
    };
    sender()->setTokens("access", "data", "refresh");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the fixture's route for localhost in the first case and adds one for the new
        // name in the second.
        route(c.host, *c.server);
        sender()->setRemote(c.host);
        const Cloud::Http::Response response = sender()->send<Method::POST>("/auth/login", R"({"password":"x"})");
        EXPECT_EQ(response.status, 0);
        EXPECT_NE(response.error.message.find(c.says), std::string::npos) << response.error.message;
    }
    // The handshake fails before any HTTP is sent, so neither the tokens nor the password in the
    // body reached a server.
    EXPECT_TRUE(stranger.requests().isEmpty());
    EXPECT_TRUE(peer.requests().isEmpty());
}

// A call that cannot connect returns normally: the caller tells it from an answer by status 0 and
// finds a transport code and a message in error.
TEST_F(SenderTest, NothingAnsweringGivesStatusZero)
{
    Peers::RestPeer gone;
    ASSERT_TRUE(gone.listen());
    const quint16 closedPort = gone.port();
    gone.stop();
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"no host set", [this] { service = std::make_unique<Service>(); }},
        {"nobody listening", [&] { Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", closedPort); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        const Cloud::Http::Response response = sender()->send<Method::GET>("/user", "");
        EXPECT_EQ(response.status, 0);
        EXPECT_NE(response.error.code, 0);
        EXPECT_FALSE(response.error.message.empty());
    }
}

// The two delays of 250 ms each stay below the limit of 400 ms, but together they make 500. A
// limit that started anew with each redirect would let "/slow" succeed.
TEST_F(SenderTest, InjectedLimitCoversTheWholeRequestWithItsRedirects)
{
    Reply stall;
    stall.stall = true;
    peer.script("GET", "/stall", stall);
    Reply slow;
    slow.delayMs = 250;
    slow.location = "https://localhost/api/v1/slower";
    peer.script("GET", "/slow", slow);
    Reply slower;
    slower.delayMs = 250;
    peer.script("GET", "/slower", slower);
    sender()->setRequestTimeout(std::chrono::milliseconds(400));
    for (const char* path : {"/stall", "/slow"}) {
        SCOPED_TRACE(path);
        const auto start = std::chrono::steady_clock::now();
        const Cloud::Http::Response response = sender()->send<Method::GET>(path, "");
        const double elapsed = msSince(start);
        EXPECT_EQ(response.status, 0);
        EXPECT_EQ(response.error.code, int(CURLE_OPERATION_TIMEDOUT));
        // The lower bound leaves 20 ms for rounding between the two clocks; the upper one is wide
        // to allow for a busy machine.
        EXPECT_GE(elapsed, 380.0);
        EXPECT_LT(elapsed, 1500.0);
    }
}

// The one real-time run of the 16.6 s limit.
TEST_F(SenderTest, StalledServiceIsGivenUpAfterSixteenPointSixSeconds)
{
    Reply stall;
    stall.stall = true;
    peer.script("GET", "/user", stall);
    const auto start = std::chrono::steady_clock::now();
    const Cloud::Http::Response response = sender()->send<Method::GET>("/user", "");
    const double elapsed = msSince(start);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.error.code, int(CURLE_OPERATION_TIMEDOUT));
    // libcurl counts whole milliseconds from its own start.
    EXPECT_GE(elapsed, 16590.0);
    // The window runs from 10 ms below the limit to 1.4 s above it.
    EXPECT_LT(elapsed, 18000.0);
}

TEST_F(SenderTest, TokenCallbackGetsEachStoredTripleOnceAndMayReadTheSender)
{
    std::vector<std::vector<std::string>> calls;
    // The callback asks the Sender for its token, so the new one must be stored before the call,
    // and no lock that accessToken() needs may still be held. The lambda refers to a local vector,
    // so tokens must not change after the test body ends.
    sender()->onTokensChanged = [&](const std::string& access, const std::string& data, const std::string& refresh) {
        calls.push_back({access, data, refresh, sender()->accessToken()});
    };
    sender()->setTokens("a1", "d1", "r1");
    // A refresh brings no user data; the callback still gets a full triple, with "d1" kept from
    // the sign-in.
    sender()->refreshTokens("a2", "r2");
    sender()->resetTokens();
    // Two entries for three changes: resetting the tokens does not call back. The fourth value of
    // each is what the Sender held during the call.
    const std::vector<std::vector<std::string>> expected = {{"a1", "d1", "r1", "a1"}, {"a2", "d1", "r2", "a2"}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(sender()->accessToken().empty());
    EXPECT_TRUE(sender()->refreshToken().empty());
}

} // namespace
