/*
 * Runs the cloud REST actions against a scripted peer and compares what goes over the wire, and
 * what each action keeps of the reply, with literal expected values. The fixture first sets up the
 * credentials by host. A test then scripts a reply for a method and path, executes an action
 * through the shared sender, and reads the recorded request and the action's own getters. One
 * large table covers the plain endpoints, while separate tests take the sign-in credentials, the
 * avatar upload, the session ids and the error reports. The plain TEST cases at the URL and query
 * helpers need no peer.
 */
#include "RestFixture.h"
#include "common/LogCapture.h"

#include "cloud/actions/payments/Subscriptions.h"
#include "cloud/actions/streaming/ActiveSessions.h"
#include "cloud/actions/streaming/Dequeue.h"
#include "cloud/actions/streaming/Enqueue.h"
#include "cloud/actions/streaming/GatewayList.h"
#include "cloud/actions/streaming/GetStreamingGatewayDetails.h"
#include "cloud/actions/streaming/LastSession.h"
#include "cloud/actions/streaming/Log.h"
#include "cloud/actions/streaming/Possibility.h"
#include "cloud/actions/streaming/SendRating.h"
#include "cloud/actions/streaming/StartStreamingV2.h"
#include "cloud/actions/streaming/StartStreamingWeb.h"
#include "cloud/actions/streaming/StopSession.h"
#include "cloud/actions/user/CloseSessions.h"
#include "cloud/actions/user/Create.h"
#include "cloud/actions/user/ForgotPassword.h"
#include "cloud/actions/user/Google.h"
#include "cloud/actions/user/IndexGET.h"
#include "cloud/actions/user/Language.h"
#include "cloud/actions/user/Languages.h"
#include "cloud/actions/user/Login.h"
#include "cloud/actions/user/Logout.h"
#include "cloud/actions/user/QrCodeSync.h"
#include "cloud/actions/user/RandomAvatar.h"
#include "cloud/actions/user/Region.h"
#include "cloud/actions/user/ResendConfirmation.h"
#include "cloud/actions/user/SaveAvatar.h"
#include "cloud/actions/user/SavePass.h"
#include "cloud/actions/user/SaveUser.h"
#include "cloud/actions/user/Sessions.h"
#include "cloud/actions/vanstore/Carousel.h"
#include "cloud/actions/vanstore/Collections.h"
#include "cloud/actions/vanstore/GameInfo.h"
#include "cloud/actions/vanstore/Genre.h"
#include "cloud/actions/vanstore/History.h"
#include "cloud/actions/vanstore/InstallGame.h"
#include "cloud/actions/vanstore/ListAll.h"
#include "cloud/actions/vanstore/ListInstalled.h"
#include "cloud/actions/vanstore/Platforms.h"
#include "cloud/actions/vanstore/Search.h"
#include "cloud/actions/vanstore/UninstallGame.h"
#include "cloud/http/Query.h"

#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace CloudTest;
using TestEnv::LogCapture;
using namespace Cloud::Actions;
using Reply = Peers::RestPeer::Reply;
using SaveAvatarSource = User::SaveAvatar::Source;

// The ".test" domain is reserved for testing, so these names belong to no real host. They serve as
// keys for the credential lookup.
const char* const cDefaultHost = "api.vantrelium.test";
const char* const cStagingHost = "staging.vantrelium.test";
// The two secrets differ so that a body built from the wrong host's row fails the comparison. They
// are also distinctive enough to be searched for in the captured log.
const char* const cSecretA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const char* const cSecretB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";

// Texts that cut, end or change a query or a path unless they are encoded.
const std::string cAwkward = "Ratchet & Clank #2 + 100% Caf\xC3\xA9";
// A space becomes %20 and not "+", "&" becomes %26, "#" %23, "+" %2B and "%" %25. The accented
// letter is two UTF-8 bytes, each encoded by itself as %C3%A9.
const QByteArray cAwkwardEncoded = "Ratchet%20%26%20Clank%20%232%20%2B%20100%25%20Caf%C3%A9";

// The sign-in credentials of the default host and one further host; "localhost" has a row
// too, which a sign-in never sends (it is the development host) but the token refresh uses.
class EndpointTest : public RestFixture
{
protected:
    // Runs before each test of the fixture, so every one starts from the same credential rows.
    void SetUp() override
    {
        RestFixture::SetUp();
        // The first argument is the default host's row and the second holds the further rows. The
        // call is static, so the rows are in place before any action is built and clientData() can
        // be asked without a Login object.
        User::Login::configure({cDefaultHost, "11", cSecretA},
                               {{cStagingHost, "12", cSecretB}, {"localhost", cClientId, cClientSecret}});
    }

    // Executes the action and hands back the one request the peer got for it.
    Peers::RestPeer::Request sent(IAction& action, bool expectOk = true)
    {
        // Drops the requests recorded so far, so that the count below is for this action alone.
        // The tests script their replies before they call sent(), so they rely on those replies
        // outliving this clear.
        peer.clear();
        // The checks here are EXPECT and not ASSERT because an ASSERT can only return from a void
        // function, and this one hands back a request.
        EXPECT_EQ(action.execute(sender()), expectOk);
        const auto requests = peer.requests();
        EXPECT_EQ(requests.size(), 1);
        // Execution goes on after a failed count, so an empty list must be handled: the caller
        // then gets a blank request, whose comparisons fail in turn, instead of a read from an
        // empty list.
        return requests.isEmpty() ? Peers::RestPeer::Request() : requests.constFirst();
    }
};

// One row of the request table: how to build an action and what it must put on the wire.
struct Endpoint
{
    const char* name;
    // A factory and not a finished action, because each row is executed once for each kind of
    // reply and every run needs an action that holds nothing from the run before.
    std::function<std::unique_ptr<IAction>()> make;
    QByteArray method;
    // After "/api/v1", exactly as on the request line.
    QByteArray target;
    // Compared byte for byte, so key order and spacing count. Empty means that the request has no
    // body.
    QByteArray body;
};

// Binds constructor arguments now and builds the action later. The arguments are taken and
// captured by value, so the table doesn't depend on temporaries that end with its initialiser. The
// rows pass std::string and not literals, so that the closure owns the text and not a pointer.
// Each call passes the captured values unchanged, which makes repeated calls build equal actions.
template <typename T, typename... Args>
std::function<std::unique_ptr<IAction>()> make(Args... args)
{
    return [=] { return std::make_unique<T>(args...); };
}

// Bodies with several keys list them in alphabetical order, which is how nlohmann::json writes
// objects by default; RandomAvatar is the exception and starts with "width". Where a body holds
// non-ASCII text, the raw literal is split and the bytes are joined in, since a raw literal would
// keep "\xC3" as four characters.
const std::vector<Endpoint>& endpoints()
{
    // Several rows hold edge values. The ids 4294967295 and 4000000000 don't fit a signed 32-bit
    // number and would come out negative if they passed through one. Session 0 is an ordinary id,
    // apart from cAllSessions, which drops the id from the path. In ListAll a platform or genre of
    // -1 and empty texts are left out, but a collection of -1 is still sent. Dequeue is a POST
    // without a body.
    static const std::vector<Endpoint> table = {
        {"Login",
         make<User::Login>(std::string("player@example.com"), std::string("p&ss \"w\xC3\xB6rd\""),
                           std::string(cDefaultHost)),
         "POST", "/auth/login",
         R"({"client_id":"11","client_secret":")" + QByteArray(cSecretA) +
             R"(","email":"player@example.com","password":"p&ss \"w)" + QByteArray("\xC3\xB6") + R"(rd\""})"},
        {"Google", make<User::Google>(std::string("ya29.a&b#c+d%e/f=g"), std::string(cDefaultHost)), "POST",
         "/auth/login/google/verify-token?token=ya29.a%26b%23c%2Bd%25e%2Ff%3Dg",
         R"({"client_id":"11","client_secret":")" + QByteArray(cSecretA) + R"("})"},
        {"QrCodeSync", make<User::QrCodeSync>(std::string(cStagingHost), std::string("QR-42")), "POST",
         "/auth/login/qr-code/sync", R"({"auth-code":"QR-42","clientId":"12"})"},
        {"Create", make<User::Create>(std::string("a@b.c"), std::string("one"), std::string("two")), "POST",
         "/auth/registration", R"({"email":"a@b.c","password":"one","password_confirmation":"two"})"},
        {"ForgotPassword", make<User::ForgotPassword>(std::string("a@b.c")), "POST", "/auth/password/reset",
         R"({"email":"a@b.c"})"},
        {"ResendConfirmation", make<User::ResendConfirmation>(std::string("a@b.c")), "POST",
         "/auth/resend-verification-link", R"({"email":"a@b.c"})"},
        {"IndexGET", make<User::IndexGET>(), "GET", "/user", ""},
        {"SaveUser",
         make<User::SaveUser>(std::string("N\xC3\xA9"), std::string("a@b.c"), std::string("nonbinary"), 22, 7, 2001,
                              std::string("fb.me/x"), std::string("+1 555")),
         "PATCH", "/user",
         R"({"day_of_birth":22,"email":"a@b.c","gender":"nonbinary","month_of_birth":7,"name":"N)" +
             QByteArray("\xC3\xA9") +
             R"(","phone":"+1 555","social_accounts":{"facebook":"fb.me/x"},"year_of_birth":2001})"},
        {"SavePass", make<User::SavePass>(std::string("old"), std::string("new"), std::string("new2")), "POST",
         "/user/password/change", R"({"new_password":"new","new_password_confirmation":"new2","old_password":"old"})"},
        {"RandomAvatar", make<User::RandomAvatar>(), "POST", "/user/upload/avatar",
         R"({"width":0,"height":0,"padding_x":0,"padding_y":0,"random":true})"},
        {"Language", make<User::Language>(std::string("pt_BR")), "PATCH", "/user/update/language",
         R"({"languageCode":"pt_BR"})"},
        {"Languages", make<User::Languages>(), "GET", "/user/languages", ""},
        {"Region", make<User::Region>(true), "PATCH", "/user/update/streaming-regions", R"({"onlyMyRegion":true})"},
        {"Logout", make<User::Logout>(), "GET", "/user/logout", ""},
        {"Sessions", make<User::Sessions>(), "GET", "/user/sessions", ""},
        {"CloseSessions 0", make<User::CloseSessions>(0), "DELETE", "/user/sessions/0", ""},
        {"CloseSessions 42", make<User::CloseSessions>(42), "DELETE", "/user/sessions/42", ""},
        {"CloseSessions, all", make<User::CloseSessions>(User::CloseSessions::cAllSessions), "DELETE", "/user/sessions",
         ""},

        {"Carousel", make<Vanstore::Carousel>(), "GET", "/vanstore/carousel", ""},
        {"Collections", make<Vanstore::Collections>(), "GET", "/vanstore/applications/collections", ""},
        {"Genre", make<Vanstore::Genre>(), "GET", "/vanstore/applications/genres", ""},
        {"Platforms", make<Vanstore::Platforms>(), "GET", "/vanstore/applications/platforms", ""},
        {"History", make<Vanstore::History>(), "GET", "/vanstore/applications/history", ""},
        {"GameInfo", make<Vanstore::GameInfo>(4294967295u), "GET", "/vanstore/applications/4294967295", ""},
        {"ListAll, nothing chosen", make<Vanstore::ListAll>(-1, -1, -1, std::string(), std::string(), std::string(), 1),
         "GET", "/vanstore/applications?page=1&collection=-1", ""},
        {"ListAll, every filter",
         make<Vanstore::ListAll>(2, 0, 5, std::string("free&paid"), std::string("x#y"), std::string("name+desc"), 3),
         "GET",
         "/vanstore/applications?page=3&collection=2&platform=0&genre=5&monetizeType=free%26paid&controller=x%23y&"
         "orderBy=name%2Bdesc",
         ""},
        {"ListInstalled", make<Vanstore::ListInstalled>(-1, 3, std::string(), cAwkward, std::string("100%"), 2), "GET",
         "/vanstore/applications/installed?page=2&genre=3&controller=" + cAwkwardEncoded + "&orderBy=100%25", ""},
        {"Search", make<Vanstore::Search>(cAwkward), "GET", "/vanstore/applications/search?name=" + cAwkwardEncoded,
         ""},
        {"InstallGame", make<Vanstore::InstallGame>(-3), "PATCH", "/vanstore/applications/installed/-3", ""},
        {"UninstallGame", make<Vanstore::UninstallGame>(17), "DELETE", "/vanstore/applications/installed/17", ""},
        {"Subscriptions, on", make<Payments::Subscriptions>(true), "GET", "/payments/subscriptions/active", ""},
        {"Subscriptions, off", make<Payments::Subscriptions>(false), "GET", "/payments/subscriptions/active", ""},

        {"Enqueue", make<Streaming::Enqueue>(7u), "POST", "/streaming/session/enqueue", R"({"appId":7})"},
        {"Dequeue", make<Streaming::Dequeue>(), "POST", "/streaming/session/dequeue", ""},
        {"StartStreamingV2", make<Streaming::StartStreamingV2>(std::string("queue-token")), "POST",
         "/streaming/session/start", R"({"sessionToken":"queue-token"})"},
        {"StartStreamingWeb", make<Streaming::StartStreamingWeb>(4000000000u), "POST", "/streaming/session/start",
         R"({"appId":4000000000})"},
        {"GetStreamingGatewayDetails", make<Streaming::GetStreamingGatewayDetails>(std::string("s&x=1#f+%\xC3\xA9")),
         "POST", "/streaming/session/details?session=s%26x%3D1%23f%2B%25%C3%A9",
         R"({"session":"s&x=1#f+%)" + QByteArray("\xC3\xA9") + R"("})"},
        {"LastSession", make<Streaming::LastSession>(), "GET", "/streaming/user/last-session", ""},
        {"Possibility", make<Streaming::Possibility>(-2), "GET", "/streaming/user/possibility?appId=-2", ""},
        {"GatewayList", make<Streaming::GatewayList>(), "GET", "/streaming/gateways", ""},
        {"ActiveSessions", make<Streaming::ActiveSessions>(), "GET", "/streaming/user/active-sessions", ""},
        {"SendRating", make<Streaming::SendRating>(std::string("s"), 5u), "PATCH", "/streaming/session/evaluation",
         R"({"evaluate":5,"sessionId":"s"})"},
        {"StopSession", make<Streaming::StopSession>(std::string("s-1")), "POST", "/streaming/session/finish",
         R"({"sessionId":"s-1"})"},
        {"Log", make<Streaming::Log>(std::string("s-1"), std::string("normal close")), "POST", "/streaming/session/log",
         R"({"message":"normal close","sessionId":"s-1"})"},
    };
    return table;
}

// Each endpoint's exact request, and the four kinds of reply each handles: success, an
// error body, an empty body, a body that is not JSON.
TEST_F(EndpointTest, EachEndpointSendsItsExactRequestAndReadsEveryKindOfReply)
{
    // One scripted reply. The table row supplies the request side, so each pair of endpoint and
    // reply is run.
    struct ReplyCase
    {
        const char* name;
        int status;
        QByteArray body;
        QByteArray contentType;
    };
    // Only the 422 counts as a failure. The empty and the HTML reply come with status 200, so the
    // action must succeed although there is nothing to parse.
    const std::vector<ReplyCase> replies = {
        {"success", 200, R"({"data":{"id":1,"name":"x"}})", "application/json"},
        {"error body", 422, R"({"error_code":422001,"error_message":"Nope"})", "application/json"},
        {"empty", 200, "", "application/json"},
        {"not JSON", 200, "<html>hello</html>", "text/html"},
    };
    // The three tokens differ so that the Authorization check can tell which one was sent. The
    // access token is expected as it stands, with no scheme word before it.
    sender()->setTokens("access-1", "user-data-1", "refresh-1");
    for (const Endpoint& e : endpoints()) {
        SCOPED_TRACE(e.name);
        // The peer is scripted by path alone, so the query is cut off:
        // "/streaming/user/possibility?appId=-2" gives "/streaming/user/possibility". A target
        // without "?" is taken whole, because indexOf gives -1 there.
        const QByteArray route = e.target.left(e.target.indexOf('?') < 0 ? e.target.size() : e.target.indexOf('?'));
        for (const ReplyCase& r : replies) {
            SCOPED_TRACE(r.name);
            // The reply has to be scripted before the action is executed, since execute() has its
            // result by the time it returns.
            peer.script(e.method, route, Reply::of(r.status, r.body, r.contentType));
            const auto action = e.make();
            // Success follows the status and not the body, here and in the ok() check below.
            const bool succeeds = r.status == 200;
            const auto request = sent(*action, succeeds);
            EXPECT_EQ(request.method, e.method);
            // The whole target is compared, query included, so the order of the query items and
            // their encoding are part of what is tested.
            EXPECT_EQ(request.target, "/api/v1" + e.target);
            EXPECT_EQ(request.body, e.body);
            // Expected for GET and DELETE too, even where the body is empty.
            EXPECT_EQ(request.header("Content-Type"), "application/json");
            EXPECT_EQ(request.header("Authorization"), "access-1");
            EXPECT_EQ(action->ok(), succeeds);
            EXPECT_EQ(action->resCode(), r.status);
            // A DELETE reply isn't kept as JSON even when it is valid JSON. For the other methods
            // the leading brace is enough to tell these four bodies apart, and the 422 body is
            // parsed like a success.
            const bool parsed = e.method != "DELETE" && r.body.startsWith('{');
            // A default nlohmann::json is null, so an unparsed reply must leave null and not an
            // empty object.
            EXPECT_EQ(action->jsonResp(), parsed ? nlohmann::json::parse(r.body.toStdString()) : nlohmann::json())
                << r.body.constData();
        }
    }
}

// The sign-in bodies carry the credentials of the host they are for: none for the
// development host, the row's for a known host, empty ones (and a warning) for another.
TEST_F(EndpointTest, SignInBodiesCarryTheCredentialsOfTheirHost)
{
    // The expected body of each of the three sign-in actions for one host.
    struct Case
    {
        const char* host;
        QByteArray login;
        QByteArray google;
        QByteArray qrCode;
        // The text after the log tag; empty when the host has to cause no warning.
        QString warning;
    };
    // The part of the Login body that is the same for every host. It sorts after the client keys,
    // so it can be appended.
    const QByteArray user = R"("email":"a@b.c","password":"pw")";
    // "localhost" and the unknown host differ: the first leaves the client keys out, the second
    // sends them with empty values. With no keys at all the Google body is a null JSON value,
    // which is written as "null".
    const std::vector<Case> cases = {
        {cDefaultHost,
         R"({"client_id":"11","client_secret":")" + QByteArray(cSecretA) + "\"," + user + "}",
         R"({"client_id":"11","client_secret":")" + QByteArray(cSecretA) + "\"}",
         R"({"auth-code":"c","clientId":"11"})",
         {}},
        {cStagingHost,
         R"({"client_id":"12","client_secret":")" + QByteArray(cSecretB) + "\"," + user + "}",
         R"({"client_id":"12","client_secret":")" + QByteArray(cSecretB) + "\"}",
         R"({"auth-code":"c","clientId":"12"})",
         {}},
        {"localhost", "{" + user + "}", "null", R"({"auth-code":"c"})", {}},
        {"unknown.test", R"({"client_id":"","client_secret":"",)" + user + "}",
         R"({"client_id":"","client_secret":""})", R"({"auth-code":"c","clientId":""})",
         "cannot find keys for server: unknown.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Set up before the actions are built, so that a warning is caught whether it comes from a
        // constructor or from execute(). A new capture for each case keeps the counts apart.
        LogCapture log;
        User::Login login("a@b.c", "pw", c.host);
        EXPECT_EQ(sent(login).body, c.login);
        User::Google google("g-token", c.host);
        EXPECT_EQ(sent(google).body, c.google);
        User::QrCodeSync qrCode(c.host, "c");
        EXPECT_EQ(sent(qrCode).body, c.qrCode);
        const bool missing = !c.warning.isEmpty();
        // Login and Google log under the same tag, hence two lines for an unknown host. The
        // leading ": " keeps out the QR code lines, whose tag also ends in "Login: ". For the
        // other hosts the warning is empty, so the search is for the tag alone and must find
        // nothing.
        EXPECT_EQ(log.matching(": Login: " + c.warning).size(), missing ? 2 : 0) << log.all().toStdString();
        EXPECT_EQ(log.matching(": Qr Code Login: " + c.warning).size(), missing ? 1 : 0);
        // Holds for every case, including those whose request bodies do carry a secret.
        EXPECT_FALSE(log.all().contains(cSecretA));
        EXPECT_FALSE(log.all().contains(cSecretB));
    }
}

// clientData() is a plain lookup: "localhost" gives its row here, though the sign-in bodies leave
// its keys out. An unknown host gives a pair of empty strings and one warning, not an error.
TEST_F(EndpointTest, RefreshCredentialsComeByHostWithoutTheDevelopmentHostRule)
{
    struct Case
    {
        const char* host;
        // The client id first, then the secret.
        std::pair<std::string, std::string> keys;
        bool warning;
    };
    const std::vector<Case> cases = {
        {cDefaultHost, {"11", cSecretA}, false},
        {cStagingHost, {"12", cSecretB}, false},
        {"localhost", {cClientId, cClientSecret}, false},
        {"unknown.test", {"", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        LogCapture log;
        EXPECT_EQ(User::Login::clientData(c.host), c.keys);
        EXPECT_EQ(log.matching("Login: cannot find keys for server: " + QString::fromLatin1(c.host)).size(),
                  c.warning ? 1 : 0);
    }
}

// A local file is read only when the user picked it: an address the service gave, even one
// that names a file on this machine, goes as text.
TEST_F(EndpointTest, AvatarUploadReadsOnlyAPickedFile)
{
    // Removes the directory when it goes out of scope, so it must live until the last upload has
    // read from it.
    QTemporaryDir dir;
    const QString picked = dir.filePath(QStringLiteral("avatar.png"));
    // The bytes include a line break pair and a zero, so a text-mode conversion or a C-string copy
    // along the way would change them.
    const char bytes[] = "\x89PNG\r\n\x1a\nnot really a picture \0 with a zero";
    // The length is given because the constructor would otherwise stop at the embedded zero. One
    // is taken off for the terminator that the literal adds.
    const QByteArray picture(bytes, sizeof bytes - 1);
    QFile file(picked);
    // An ASSERT, since the cases below mean nothing without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(picture);
    // Closing flushes the content to disk before the action opens the file by its path.
    file.close();
    struct Case
    {
        const char* name;
        std::string source;
        SaveAvatarSource kind;
        // The "avatar_url" text; empty: the file part instead.
        QByteArray address;
    };
    // The crop query is cut from an address, but another query such as "?v=2" stays. The last case
    // uses the same path as the first and differs only in its kind, which shows that the kind
    // decides, not the look of the text.
    const std::vector<Case> cases = {
        {"picked file", picked.toStdString(), SaveAvatarSource::PickedFile, {}},
        {"address with its crop", "https://cdn.vantrelium.test/a/42.png?crop=10,20,30,40", SaveAvatarSource::Address,
         "https://cdn.vantrelium.test/a/42.png"},
        {"address without a crop", "https://cdn.vantrelium.test/a/42.png?v=2", SaveAvatarSource::Address,
         "https://cdn.vantrelium.test/a/42.png?v=2"},
        {"address naming a local file", picked.toStdString(), SaveAvatarSource::Address, picked.toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four numbers all differ, so swapped fields would show, and the negative padding must
        // keep its sign.
        User::SaveAvatar avatar(c.source, 120, 121, 7, -8, c.kind);
        const auto request = sent(avatar);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, "/api/v1/user/upload/avatar");
        // Only the start is compared, as the boundary after it isn't fixed by the test.
        EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QMap<QByteArray, Peers::RestPeer::Part> parts;
        for (const auto& part : request.parts)
            parts.insert(part.name, part);
        // The four numbers plus either "avatar" or "avatar_url". The two contains() checks below
        // then make sure that it is the right one of them and that the other is absent.
        EXPECT_EQ(parts.size(), 5);
        EXPECT_EQ(parts.value("width").content, "120");
        EXPECT_EQ(parts.value("height").content, "121");
        EXPECT_EQ(parts.value("padding_x").content, "7");
        EXPECT_EQ(parts.value("padding_y").content, "-8");
        EXPECT_EQ(parts.contains("avatar"), c.address.isEmpty());
        EXPECT_EQ(parts.contains("avatar_url"), !c.address.isEmpty());
        if (c.address.isEmpty()) {
            EXPECT_EQ(parts.value("avatar").content, picture);
            // The bare file name is sent, without the directory it was picked from.
            EXPECT_EQ(parts.value("avatar").filename, "avatar.png");
        } else {
            EXPECT_EQ(parts.value("avatar_url").content, c.address);
            // An address is a plain form field, so it has no file name, even when it names a local
            // file.
            EXPECT_TRUE(parts.value("avatar_url").filename.isEmpty());
        }
    }

    // A picked file gone before the upload fails here, without a request.
    peer.clear();
    // The path lies in the temporary directory but was not written. The result code stays 0
    // because no reply came in.
    User::SaveAvatar gone(dir.filePath(QStringLiteral("gone.png")).toStdString(), 1, 1, 0, 0,
                          SaveAvatarSource::PickedFile);
    EXPECT_FALSE(gone.execute(sender()));
    EXPECT_EQ(gone.resCode(), 0);
    EXPECT_TRUE(peer.requests().isEmpty());
}

// The fragment is cut off first, then the first item named exactly "session" is taken. Without
// such an item the whole query counts as the id.
TEST(SessionIdOfUrl, TakesTheSessionItemWhereverItStandsAndElseTheWholeQuery)
{
    struct Case
    {
        const char* url;
        const char* id;
    };
    // The value of a session item is decoded, so "a%26b%20c%2B" gives "a&b c+", while a whole
    // query taken as the id stays encoded, as in "s-7f3a%2B9". "xsession=abc" doesn't match the
    // name and comes back whole. An item with an empty value gives an empty id and doesn't fall
    // back to the query. In "stream#x?session=abc" the "?" is part of the fragment, so there is no
    // query.
    const std::vector<Case> cases = {
        {"https://play.vantrelium.test/stream?session=abc", "abc"},
        {"https://play.vantrelium.test/stream", ""},
        {"https://play.vantrelium.test/stream?game=7&session=abc", "abc"},
        {"https://play.vantrelium.test/stream?sessionx=1&session=abc&z=2", "abc"},
        {"https://play.vantrelium.test/stream?xsession=abc", "xsession=abc"},
        {"https://play.vantrelium.test/stream?s-7f3a%2B9", "s-7f3a%2B9"},
        {"https://play.vantrelium.test/stream?#session=abc", ""},
        {"https://play.vantrelium.test/stream?session=a%26b%20c%2B", "a&b c+"},
        {"https://play.vantrelium.test/stream?session=abc#session=def", "abc"},
        {"https://play.vantrelium.test/stream#x?session=abc", ""},
        {"https://play.vantrelium.test/stream?session=", ""},
        {"https://play.vantrelium.test/stream?session=abc&session=def", "abc"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Streaming::StartStreamingWeb::sessionIdOf(c.url), c.id);
    }
}

// The URL is taken from "data" in the reply and the session id is derived from it by the same
// rules as sessionIdOf().
TEST_F(EndpointTest, WebStartKeepsTheUrlOfItsReply)
{
    struct Case
    {
        const char* name;
        QByteArray reply;
        std::string url;
        std::string sessionId;
    };
    // A reply of an unexpected shape must leave both getters empty without an exception. The
    // number 5 matters because nlohmann::json throws when a number is read as a string.
    const std::vector<Case> cases = {
        {"url with a session", R"({"data":{"url":"https://play.vantrelium.test/s?game=7&session=s-1"}})",
         "https://play.vantrelium.test/s?game=7&session=s-1", "s-1"},
        {"url not a text", R"({"data":{"url":5}})", "", ""},
        {"url without a session item", R"({"data":{"url":"https://play.vantrelium.test/s?s-2"}})",
         "https://play.vantrelium.test/s?s-2", "s-2"},
        {"no url", R"({"data":{}})", "", ""},
        {"no data", R"({"message":"ok"})", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.script("POST", "/streaming/session/start", Reply::of(200, c.reply));
        Streaming::StartStreamingWeb start(12);
        // The 200 status makes the start succeed even when the reply holds no usable URL, so a
        // caller has to check getURL() as well.
        EXPECT_TRUE(start.execute(sender()));
        EXPECT_EQ(start.getURL(), c.url);
        EXPECT_EQ(start.getSessionID(), c.sessionId);
    }
}

// Another session's request keeps the first one's report id; an empty id is reported under
// the all-zero one.
TEST_F(EndpointTest, GatewayDetailsAskForTheirSessionAndReportUnderTheFirst)
{
    // Switches on the error reports, which this test reads back as requests to the log endpoint.
    errors().setEnabled(true);
    // Scripted once for both cases; the failing status is what causes a report.
    peer.script("POST", "/streaming/session/details", Reply::of(500, R"({"error_code":500})"));
    struct Case
    {
        const char* name;
        std::string first;
        // Without a value setSessionID() isn't called, and the constructor's id is used for the
        // request.
        std::optional<std::string> second;
        QByteArray target;
        QByteArray body;
        std::string reportedUnder;
    };
    const std::vector<Case> cases = {
        {"another session", "first", std::string("second&x"), "/api/v1/streaming/session/details?session=second%26x",
         R"({"session":"second&x"})", "first"},
        {"empty id", "", std::nullopt, "/api/v1/streaming/session/details?session=", R"({"session":""})",
         Cloud::Messages::Sender::cFakeID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Streaming::GetStreamingGatewayDetails details(c.first);
        if (c.second)
            details.setSessionID(*c.second);
        // Also clears the requests of the case before, so the report counted below belongs to this
        // one.
        const auto request = sent(details, false);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.body, c.body);
        // The report is sent apart from the request itself, so the test waits for it before it
        // looks. An ASSERT, because the checks after it would read an unfinished state.
        ASSERT_TRUE(errors().waitIdle(10000));
        // The filter takes the path without "/api/v1", as script() does, whereas the recorded
        // target includes it.
        const auto reports = peer.requests("/streaming/session/log");
        // An ASSERT, because the next line reads the first element.
        ASSERT_EQ(reports.size(), 1);
        // In the first case the request asks for "second&x" but the report is still filed under
        // "first": setSessionID() changes only what is asked for.
        EXPECT_EQ(nlohmann::json::parse(reports[0].body.toStdString())["sessionId"], c.reportedUnder);
    }
}

TEST_F(EndpointTest, GatewayDetailsGiveTheQueryStringOnlyWhenItIsAText)
{
    struct Case
    {
        QByteArray reply;
        std::string queryString;
    };
    // A number, an array in place of the "data" object and a body that isn't JSON each give an
    // empty string, and the action still succeeds. Both the conversion of 7 to a string and a
    // lookup by name in an array throw in nlohmann::json if they aren't guarded.
    const std::vector<Case> cases = {
        {R"({"data":{"queryString":"token=a&b=2","gw":"gw-1"}})", "token=a&b=2"},
        {R"({"data":{"queryString":7}})", ""},
        {R"({"data":[]})", ""},
        {"not JSON", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.constData());
        peer.script("POST", "/streaming/session/details", Reply::of(200, c.reply));
        Streaming::GetStreamingGatewayDetails details("s-1");
        EXPECT_TRUE(details.execute(sender()));
        EXPECT_EQ(details.getQueryString(), c.queryString);
    }
}

// Encoding is checked in three ways: the output holds only permitted characters, it decodes to the
// input, and a fixed sample gives the exact text. The round trip alone would also pass if nothing
// were encoded.
TEST(QueryEncoding, EveryByteButTheUnreservedOnesIsEncodedAndComesBack)
{
    std::string all;
    // The counter is an int, since an unsigned char would wrap from 255 to 0 and the loop would
    // not end. The string includes the zero byte.
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    const std::string encoded = Cloud::Http::Query::encode(all);
    // "%" is permitted here only as the start of an escape. The cast is needed because
    // std::isalnum has undefined behaviour for negative values, which a plain char can hold.
    for (const char c : encoded)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::string("-._~%").find(c) != std::string::npos)
            << c;
    EXPECT_EQ(Cloud::Http::Query::decode(encoded), all);
    // Pins the hex digits to upper case and the space to %20.
    EXPECT_EQ(Cloud::Http::Query::encode("aZ09-._~ /?#[]@!$&'()*+,;=%"),
              "aZ09-._~%20%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%25");
    // A lone "%" stays.
    EXPECT_EQ(Cloud::Http::Query::decode("100%+%2x%4"), "100%+%2x%4");
    // An item without "=" is present with an empty value, unlike an absent one, which gives
    // nullopt in the last check.
    EXPECT_EQ(Cloud::Http::Query::item("a=1&b&c=3", "b"), std::string());
    // The query is split before it is decoded, and the name is decoded as well: "c%20d" matches "c
    // d", and the "&" inside "x%26y" doesn't end the item.
    EXPECT_EQ(Cloud::Http::Query::item("a=1&c%20d=x%26y", "c d"), std::string("x&y"));
    EXPECT_EQ(Cloud::Http::Query::item("a=1", "b"), std::nullopt);
}

} // namespace
