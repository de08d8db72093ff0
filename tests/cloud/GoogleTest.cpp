/*
 * Runs the whole Google sign-in on the local machine. Google::start opens an authorization
 * address, QDesktopServices hands it to the test Browser, and the browser's act decides what comes
 * back to the loopback listener; the code is then exchanged at an OAuthPeer that host overrides
 * put in place of the token host. start blocks until the sign-in has ended, so tests that must
 * step in halfway run it on a thread of their own. Tokens and timeouts are collected by directly
 * connected slots, the tokens under a mutex. Scripts, limits and configuration stay set on the
 * shared objects, so table tests reset what a later row would trip over.
 */
#include "RestFixture.h"
#include "common/LogCapture.h"

#include "cloud/google/Google.h"
#include "cloud/http/HostOverrides.h"
#include "peers/Browser.h"
#include "peers/OAuthPeer.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace CloudTest;
using Core::Net::Google;
using Peers::Browser;
using Peers::OAuthPeer;
using TestEnv::LogCapture;
using namespace std::chrono_literals;

const char* const cClientId = "123-desktop.apps.googleusercontent.test";
const char* const cClientSecret = "GOCSPX1aB2cD3eF4gH5iJ6kL";
const char* const cTokenHost = "oauth2.google.test";
const char* const cOtherHost = "other.google.test";
// Nothing listens behind it.
const char* const cDownHost = "down.google.test";

QByteArray item(const QUrl& url, const char* name)
{
    // Percent escapes are fully decoded, so the value can be compared with the plain text or used
    // as an address. A missing item gives an empty array.
    return QUrlQuery(url).queryItemValue(QLatin1String(name), QUrl::FullyDecoded).toUtf8();
}

// The loopback address of a sign-in, with the query given.
QUrl loopback(const QUrl& authorization, const QByteArray& query)
{
    // The address comes from the authorization request because its port differs between sign-ins.
    // An empty query adds no question mark, which gives the bare listener address.
    const QByteArray base = item(authorization, "redirect_uri");
    return QUrl::fromEncoded(query.isEmpty() ? base : base + "?" + query, QUrl::StrictMode);
}

// A sign-in against the OAuth peer playing Google's token host, with the browser above
// installed for "https" addresses.
class GoogleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        trustTestCa();
        ASSERT_TRUE(oauth.listen());
        ASSERT_TRUE(other.listen());
        oauth.setClient(cClientId, cClientSecret);
        other.setClient(cClientId, cClientSecret);
        // Overrides are keyed by host and port. The endpoints can therefore be ordinary https
        // addresses without a port, while the connection goes to whatever port the peer got from
        // listen, which is why listen has to come first.
        Cloud::Http::HostOverrides::set(cTokenHost, 443, "127.0.0.1", oauth.port());
        Cloud::Http::HostOverrides::set(cOtherHost, 443, "127.0.0.1", other.port());
        Cloud::Http::HostOverrides::set(cDownHost, 443, "127.0.0.1", 1);
        // From here on QDesktopServices::openUrl calls the browser's open method for https
        // addresses and no real browser is started. The handler is registered for the whole
        // process.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        google.setConfig(config());
        google.setLimits(limits());
        // Several tests call start from another thread while no event loop runs here. A direct
        // connection runs the slot in the emitting thread; a queued one would leave the token
        // undelivered. That is also why the list needs the lock.
        QObject::connect(
            &google, &Google::accessTokenReceived, &google,
            [this](const QByteArray& access, const QByteArray& refresh) {
                std::lock_guard<std::mutex> guard(lock);
                tokens.push_back({access, refresh});
            },
            Qt::DirectConnection);
        QObject::connect(
            &google, &Google::timeout, &google, [this] { ++timeouts; }, Qt::DirectConnection);
    }

    void TearDown() override
    {
        // Both settings are global to the process. The handler points at a member of this fixture,
        // so it has to be gone before the fixture is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        Cloud::Http::HostOverrides::clear();
    }

    static Google::Limits limits()
    {
        // Long enough for a local peer, yet short enough that a stuck step ends in seconds. Tests
        // of a single limit start from these values and shorten just that one.
        Google::Limits limits;
        limits.signIn = 10s;
        limits.exchange = 5s;
        limits.refresh = 5s;
        return limits;
    }

    static Google::Config config()
    {
        // The exchange and the refresh have separate paths, so the peer can script and count them
        // apart. The success address carries an ampersand, a quote and angle brackets to show that
        // it is escaped when written into the page.
        return {cClientId,
                cClientSecret,
                "https://accounts.google.test/o/oauth2/v2/auth",
                std::string("https://") + cTokenHost + "/oauth2/v4/token",
                std::string("https://") + cTokenHost + "/token",
                "https://vantrelium.test/auth/success?from=app&x=\"<>"};
    }

    std::vector<std::pair<QByteArray, QByteArray>> received()
    {
        // Returns a copy taken under the lock, so callers can inspect it while a sign-in on
        // another thread may still add to the list.
        std::lock_guard<std::mutex> guard(lock);
        return tokens;
    }

    // Nothing the sign-in knows of its secrets reaches a log line.
    void expectNoSecrets(const LogCapture& log)
    {
        const QString lines = log.all();
        QList<QByteArray> secrets = {cClientSecret, oauth.lastAccessToken(), oauth.lastRefreshToken(),
                                     oauth.lastCode()};
        // What the peer generated is not enough: the verifier is made by the client, so it is
        // picked up from the forms the peer received, together with the codes and refresh tokens
        // sent.
        for (const auto& request : oauth.requests())
            secrets << request.form.value("code_verifier") << request.form.value("code")
                    << request.form.value("refresh_token");
        for (const QByteArray& secret : secrets) {
            // Every string contains the empty string, so a secret that was never issued in this
            // test would otherwise fail the check.
            if (!secret.isEmpty()) {
                EXPECT_FALSE(lines.contains(QString::fromLatin1(secret))) << secret.constData();
            }
        }
    }

    OAuthPeer oauth{{cTokenHost}};
    OAuthPeer other{{cOtherHost}};
    Google google;
    Browser browser;
    std::mutex lock;
    std::vector<std::pair<QByteArray, QByteArray>> tokens;
    std::atomic<int> timeouts{0};
};

TEST_F(GoogleTest, SignsInThroughTheBrowserAndTheLoopback)
{
    browser.setAct([this](Browser& b, const QUrl& url) { b.visit(oauth.authorize(url)); });
    LogCapture log;
    google.start();

    // No waiting is needed: the token signal has been emitted by the time start returns.
    ASSERT_EQ(received().size(), 1u);
    EXPECT_EQ(received()[0], std::make_pair(oauth.lastAccessToken(), oauth.lastRefreshToken()));
    EXPECT_EQ(timeouts.load(), 0);

    const QUrl authorization = browser.waitOpened(1);
    EXPECT_EQ(authorization.toString(QUrl::RemoveQuery), "https://accounts.google.test/o/oauth2/v2/auth");
    // The encoded form is checked because the spaces between scopes must travel as %20 and not as
    // plus signs.
    EXPECT_TRUE(authorization.toEncoded().contains("scope=openid%20profile%20email"));
    EXPECT_EQ(item(authorization, "response_type"), "code");
    EXPECT_EQ(item(authorization, "client_id"), cClientId);
    EXPECT_EQ(item(authorization, "code_challenge_method"), "S256");
    // 32 bytes are 256 bits, and at 6 bits a character that takes 43 characters without padding.
    // The challenge, a SHA-256 digest, has the same length.
    const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    EXPECT_TRUE(base64url.match(QString::fromLatin1(item(authorization, "state"))).hasMatch());
    EXPECT_TRUE(base64url.match(QString::fromLatin1(item(authorization, "code_challenge"))).hasMatch());
    const QByteArray redirectUri = item(authorization, "redirect_uri");
    const QRegularExpression port(QStringLiteral("^http://127\\.0\\.0\\.1:([0-9]+)/$"));
    ASSERT_TRUE(port.match(QString::fromLatin1(redirectUri)).hasMatch()) << redirectUri.constData();
    EXPECT_GT(port.match(QString::fromLatin1(redirectUri)).captured(1).toInt(), 0);

    const auto exchanges = oauth.requests(OAuthPeer::cExchangeRoute);
    ASSERT_EQ(exchanges.size(), 1);
    EXPECT_TRUE(exchanges[0].fault.isEmpty()) << exchanges[0].fault.constData();
    EXPECT_EQ(exchanges[0].status, 200);
    EXPECT_EQ(exchanges[0].host, cTokenHost);
    EXPECT_EQ(exchanges[0].accept, "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    // OAuth requires the exchange to repeat the redirect address of the authorization request
    // exactly, port and final slash included.
    EXPECT_EQ(exchanges[0].form.value("redirect_uri"), redirectUri);

    const auto pages = browser.pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].status, 200);
    EXPECT_TRUE(pages[0].body.contains("Please return to the app."));
    const QByteArray refresh = "content=\"0; url=https://vantrelium.test/auth/success?from=app&amp;x=&quot;&lt;&gt;\"";
    EXPECT_TRUE(pages[0].body.contains(refresh)) << pages[0].body.constData();
    // A status of 0 stands for no HTTP answer at all, as opposed to a page that turns the visitor
    // away.
    EXPECT_EQ(browser.visit(loopback(authorization, {})).status, 0) << "the listener is closed";
    EXPECT_EQ(log.matching("Google Client: Listening on port").size(), 1);
    expectNoSecrets(log);
}

TEST_F(GoogleTest, BrowserHasItsPageBeforeTheCodeIsExchanged)
{
    OAuthPeer::Reply hold;
    hold.hold = true;
    oauth.script(OAuthPeer::cExchangeRoute, hold);
    // Starts at -1, so the later check for 0 also fails if the act never got as far as its second
    // line.
    std::atomic<int> answeredAtPage{-1};
    browser.setAct([&](Browser& b, const QUrl& url) {
        b.visit(oauth.authorize(url));
        answeredAtPage = oauth.answered(OAuthPeer::cExchangeRoute);
    });
    std::thread signIn([this] { google.start(); });
    // The exchange cannot finish while its reply is held. If the listener answered the browser
    // only after the exchange, no page would arrive here.
    EXPECT_TRUE(browser.waitPages(1)) << "the page waited for the exchange";
    // Gives the exchange up to 1000 times 5 ms, about 5 seconds, to reach the peer, so that the
    // release has a held reply to let go.
    for (int i = 0; i < 1000 && oauth.held() == 0; ++i)
        std::this_thread::sleep_for(5ms);
    oauth.release();
    signIn.join();
    ASSERT_EQ(browser.pages().size(), 1);
    EXPECT_EQ(browser.pages()[0].status, 200);
    EXPECT_EQ(answeredAtPage.load(), 0);
    EXPECT_EQ(received().size(), 1u);
}

// Only the redirect that carries this sign-in's state can end it.
TEST_F(GoogleTest, RequestsWithoutItsStateAreTurnedAwayAndTheListenerWaitsOn)
{
    struct Case
    {
        const char* name;
        // Builds the stray request from the authorization address and the genuine redirect. The
        // genuine one is still sent afterwards, to prove that the same sign-in can finish.
        std::function<QUrl(const QUrl& authorization, const QUrl& redirect)> request;
        long status;
        QString warning;
    };
    const std::vector<Case> cases = {
        {"state one character off",
         [](const QUrl&, const QUrl& redirect) {
             QByteArray text = redirect.toEncoded();
             // The offset of 6 is the length of "state=", so this is the first character of the
             // value. An A becomes B and anything else becomes A, so the state always differs
             // while its length stays the same.
             const int at = text.indexOf("state=") + 6;
             text[at] = text[at] == 'A' ? 'B' : 'A';
             return QUrl::fromEncoded(text, QUrl::StrictMode);
         },
         400, "Received request with invalid state:"},
        {"no query", [](const QUrl& a, const QUrl&) { return loopback(a, {}); }, 400, "Malformed auth response."},
        {"refusal without a state", [](const QUrl& a, const QUrl&) { return loopback(a, "error=access_denied"); }, 400,
         "Malformed auth response."},
        {"code without a state", [](const QUrl& a, const QUrl&) { return loopback(a, "code=4%2Fforged"); }, 400,
         "Malformed auth response."},
        {"another path",
         [](const QUrl& a, const QUrl&) {
             QUrl url = loopback(a, {});
             // Browsers ask for this icon on their own. It gets a 404, and the row expects no
             // warning.
             url.setPath(QStringLiteral("/favicon.ico"));
             return url;
         },
         404,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> guard(lock);
            tokens.clear();
        }
        oauth.clear();
        std::atomic<long> ignoredStatus{0};
        std::atomic<int> exchangesMeanwhile{-1};
        browser.setAct([&](Browser& b, const QUrl& url) {
            const QUrl redirect = oauth.authorize(url);
            const Browser::Page ignored = b.visit(c.request(url, redirect));
            ignoredStatus = ignored.status;
            // An exchange wrongly started by the stray request needs a moment to reach the peer.
            // The count has to be taken before the genuine redirect, which starts an exchange of
            // its own.
            std::this_thread::sleep_for(50ms);
            exchangesMeanwhile = oauth.requests(OAuthPeer::cExchangeRoute).size();
            b.visit(redirect);
        });
        LogCapture log;
        google.start();
        EXPECT_EQ(ignoredStatus.load(), c.status);
        EXPECT_EQ(exchangesMeanwhile.load(), 0);
        EXPECT_EQ(received().size(), 1u);
        EXPECT_EQ(oauth.requests(OAuthPeer::cExchangeRoute).size(), 1);
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(log.matching(c.warning).size(), 1) << log.all().toStdString();
        }
    }
}

// Whatever ends a sign-in without a token, start returns, no signal is emitted and the
// listener is closed.
TEST_F(GoogleTest, SignInEndsWithoutATokenWhen)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        // What the browser does with the address. The row in which it never answers has no act, so
        // the sign-in is left waiting for its own limit.
        Browser::Act act;
        QString line;
        bool timesOut;
    };
    const auto consent = [this](Browser& b, const QUrl& url) { b.visit(oauth.authorize(url)); };
    OAuthPeer::Reply refused;
    refused.status = 400;
    refused.body = R"({"error":"invalid_grant","error_description":"Bad Request"})";
    OAuthPeer::Reply noToken;
    noToken.status = 200;
    noToken.body = R"({"token_type":"Bearer","expires_in":3599})";
    OAuthPeer::Reply hold;
    hold.hold = true;
    // A matching state without a code ends the sign-in, while the same malformed answer without a
    // state is merely turned away. The number in a failure line is the HTTP status if a reply
    // came, such as 400, or 200 for a reply without a token. Otherwise it is a transport code: 28
    // when time runs out, 7 when the host cannot be reached.
    const std::vector<Case> cases = {
        {"the user refuses", [] {}, [this](Browser& b, const QUrl& url) { b.visit(oauth.authorize(url, false)); },
         "Google Client: Failed: \"access_denied\"", false},
        {"the state comes without a code", [] {},
         [](Browser& b, const QUrl& url) { b.visit(loopback(url, "state=" + item(url, "state"))); },
         "Google Client: Malformed auth response.", false},
        {"the browser never answers",
         [this] {
             Google::Limits shorter = limits();
             shorter.signIn = 300ms;
             google.setLimits(shorter);
         },
         nullptr, "Google Client: No answer from the browser in 300 ms; sign-in ended", true},
        {"the sign-in is cancelled", [] {}, [this](Browser&, const QUrl&) { google.cancel(); },
         "Google Client: Sign-in cancelled", false},
        {"Google refuses the code", [&] { oauth.script(OAuthPeer::cExchangeRoute, refused); }, consent,
         "Google Client: Failed to obtain access tokens: 400", false},
        {"the reply has no token", [&] { oauth.script(OAuthPeer::cExchangeRoute, noToken); }, consent,
         "Google Client: Failed to obtain access tokens: 200", false},
        {"the exchange runs out of time",
         [&] {
             oauth.script(OAuthPeer::cExchangeRoute, hold);
             // This limit covers the exchange alone. Running into it is logged as a failed
             // exchange and does not emit the timeout signal, which is for a browser that never
             // answers.
             Google::Limits shorter = limits();
             shorter.exchange = 300ms;
             google.setLimits(shorter);
         },
         consent, "Google Client: Failed to obtain access tokens: 28", false},
        {"Google cannot be reached",
         [this] {
             Google::Config down = config();
             down.tokenEndpoint = std::string("https://") + cDownHost + "/oauth2/v4/token";
             google.setConfig(down);
         },
         consent, "Google Client: Failed to obtain access tokens: 7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        browser.setAct(c.act);
        LogCapture log;
        const auto began = std::chrono::steady_clock::now();
        google.start();
        // Below the usual 5 seconds for an exchange and 10 for a sign-in, so a row that ended only
        // through an unshortened limit fails here.
        EXPECT_LT(msSince(began), 3000.0);
        EXPECT_TRUE(received().empty());
        EXPECT_EQ(timeouts.load(), c.timesOut ? 1 : 0);
        EXPECT_EQ(log.matching(c.line).size(), 1) << log.all().toStdString();
        expectNoSecrets(log);
        // The held reply, the script, the shortened limits and the unreachable endpoint would all
        // carry over into the next row, so they are undone here whether or not the row used them.
        oauth.release();
        oauth.unscript(OAuthPeer::cExchangeRoute);
        google.setConfig(config());
        google.setLimits(limits());
        timeouts = 0;
    }
}

// The code, the verifier and the secret go to the token host and nowhere else.
TEST_F(GoogleTest, TokenRequestsNeverFollowARedirectAway)
{
    struct Case
    {
        const char* name;
        QByteArray route;
        int status;
        QByteArray location;
    };
    const QByteArray away = QByteArray("https://") + cOtherHost;
    const QByteArray plain = QByteArray("http://") + cTokenHost;
    const std::vector<Case> cases = {
        {"exchange, 307 to another host", OAuthPeer::cExchangeRoute, 307, away + OAuthPeer::cExchangeRoute},
        {"exchange, 302 to another host", OAuthPeer::cExchangeRoute, 302, away + OAuthPeer::cExchangeRoute},
        {"exchange, 308 to plain http", OAuthPeer::cExchangeRoute, 308, plain + OAuthPeer::cExchangeRoute},
        {"refresh, 307 to another host", OAuthPeer::cRefreshRoute, 307, away + OAuthPeer::cRefreshRoute},
        {"refresh, 301 to plain http", OAuthPeer::cRefreshRoute, 301, plain + OAuthPeer::cRefreshRoute},
    };
    // Both peers know the token, so a refresh that did follow the redirect would succeed at the
    // other host and show up as a token and a request there.
    oauth.addRefreshToken("stored-refresh");
    other.addRefreshToken("stored-refresh");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        oauth.clear();
        OAuthPeer::Reply redirect;
        redirect.status = c.status;
        redirect.location = c.location;
        oauth.script(c.route, redirect);
        LogCapture log;
        if (c.route == OAuthPeer::cExchangeRoute) {
            browser.setAct([this](Browser& b, const QUrl& url) { b.visit(oauth.authorize(url)); });
            google.start();
        } else {
            // A failed refresh is reported by a pair of empty strings, not by an exception.
            EXPECT_EQ(google.refreshAccessToken("stored-refresh"), std::make_pair(QString(), QString()));
        }
        EXPECT_TRUE(received().empty());
        EXPECT_EQ(oauth.requests(c.route).size(), 1);
        EXPECT_TRUE(other.requests().isEmpty());
        // The redirect's own status has to be the final result, for example 307. The pattern
        // starts at "access tokens" so that it fits the failure lines of both the exchange and the
        // refresh.
        EXPECT_EQ(log.matching(QStringLiteral("access tokens: %1").arg(c.status)).size(), 1) << log.all().toStdString();
        oauth.unscript(c.route);
    }
}

TEST_F(GoogleTest, LaterStartReplacesTheWaitingOne)
{
    std::atomic<int> opened{0};
    browser.setAct([&](Browser& b, const QUrl& url) {
        // The first opening is left unanswered, which keeps that start waiting until the second
        // one replaces it.
        if (++opened == 2)
            b.visit(oauth.authorize(url));
    });
    std::thread first([this] { google.start(); });
    // Fixes the order: the second thread is created only once the first sign-in has opened its
    // address and is waiting.
    const QUrl firstUrl = browser.waitOpened(1);
    ASSERT_FALSE(firstUrl.isEmpty());
    std::thread second([this] { google.start(); });
    first.join();
    second.join();
    const QUrl secondUrl = browser.waitOpened(2);
    EXPECT_NE(item(firstUrl, "state"), item(secondUrl, "state"));
    EXPECT_NE(item(firstUrl, "redirect_uri"), item(secondUrl, "redirect_uri"));
    // Both calls have returned but just one token arrived, so the replaced start ended without
    // one.
    EXPECT_EQ(received().size(), 1u);
    EXPECT_EQ(browser.visit(loopback(firstUrl, {})).status, 0) << "the first listener is closed";
}

TEST_F(GoogleTest, RenewsAnAccessTokenFromARefreshToken)
{
    // Slash, ampersand, plus, hash, space and percent sign all change meaning in a form body if
    // they are not escaped. The peer has to get back exactly this text.
    const QString stored = QStringLiteral("1//0g&Re+fresh#stored %");
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        bool renewed;
        QString line;
    };
    // The order matters. The second row revokes the token that the first one registered, and the
    // last leaves the configuration pointing at the unreachable host, so a row added after it
    // would have to restore that first.
    const std::vector<Case> cases = {
        {"valid", [&] { oauth.addRefreshToken(stored.toUtf8()); }, true,
         "Google Client: Google access token refreshed"},
        {"revoked", [this] { oauth.revokeRefreshTokens(); }, false,
         "Google Client: Failed to refresh access tokens: 400"},
        {"unreachable",
         [this] {
             Google::Config down = config();
             down.refreshEndpoint = std::string("https://") + cDownHost + "/token";
             google.setConfig(down);
         },
         false, "Google Client: Failed to refresh access tokens: 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> guard(lock);
            tokens.clear();
        }
        oauth.clear();
        c.setUp();
        LogCapture log;
        const auto renewed = google.refreshAccessToken(stored);
        if (c.renewed) {
            // The caller gets its own refresh token back beside the new access token, and the
            // signal carries the same pair.
            EXPECT_EQ(renewed, std::make_pair(QString::fromLatin1(oauth.lastAccessToken()), stored));
            EXPECT_EQ(received(),
                      (std::vector<std::pair<QByteArray, QByteArray>>{{oauth.lastAccessToken(), stored.toLatin1()}}));
            const auto requests = oauth.requests(OAuthPeer::cRefreshRoute);
            ASSERT_EQ(requests.size(), 1);
            EXPECT_TRUE(requests[0].fault.isEmpty()) << requests[0].fault.constData();
            EXPECT_EQ(requests[0].form.value("refresh_token"), stored.toUtf8());
        } else {
            EXPECT_EQ(renewed, std::make_pair(QString(), QString()));
            EXPECT_TRUE(received().empty());
        }
        EXPECT_EQ(log.matching(c.line).size(), 1) << log.all().toStdString();
        // Checked separately because in the unreachable row no request arrives at the peer, so
        // expectNoSecrets has no form to take the stored token from.
        EXPECT_FALSE(log.all().contains(stored));
        expectNoSecrets(log);
    }
}

// The exchange's own limit on the real clock: a token host that never answers is given up.
TEST_F(GoogleTest, ExchangeIsGivenUpAfterItsFifteenSeconds)
{
    // Default limits replace the short ones from SetUp, so this test really takes about 15
    // seconds.
    google.setLimits({});
    OAuthPeer::Reply hold;
    hold.hold = true;
    oauth.script(OAuthPeer::cExchangeRoute, hold);
    browser.setAct([this](Browser& b, const QUrl& url) { b.visit(oauth.authorize(url)); });
    LogCapture log;
    std::chrono::steady_clock::time_point began;
    std::thread signIn([&] { google.start(); });
    // Timing starts once the peer holds the request, so the browser's part is not counted. The
    // client's own clock started slightly earlier, which is one reason the lower bound is 14
    // seconds and not 15.
    while (oauth.held() == 0)
        std::this_thread::sleep_for(5ms);
    began = std::chrono::steady_clock::now();
    signIn.join();
    const double took = msSince(began);
    EXPECT_GT(took, 14000.0);
    EXPECT_LT(took, 16500.0);
    EXPECT_TRUE(received().empty());
    EXPECT_EQ(log.matching("Google Client: Failed to obtain access tokens: 28").size(), 1);
}

TEST(GoogleChallenge, IsTheS256OfTheVerifier)
{
    // RFC 7636, appendix B.
    EXPECT_EQ(Google::codeChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // The two calls must also differ from each other: state and verifier protect a sign-in only if
    // they are new each time.
    const QByteArray first = Google::randomDataBase64Url(32);
    const QByteArray second = Google::randomDataBase64Url(32);
    const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    EXPECT_TRUE(base64url.match(QString::fromLatin1(first)).hasMatch()) << first.constData();
    EXPECT_NE(first, second);
}

} // namespace
