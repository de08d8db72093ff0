/*
 * Runs the controller's account flows end to end against local peers: password sign-in, token
 * renewal, restoring at the next start, password reset, sign-out and the two Google paths. SetUp()
 * fills the settings store before it builds the controller, and host overrides then lead the
 * service's and Google's token host names to the peers' ports. signIn() turns the asynchronous
 * login into a blocking call, saved() reads what the store kept, and restart() builds a new
 * controller on the same store, so a test can follow a login from the reply to the store and into
 * the next start. Calls such as tryLogin() and logout() run on a helper thread that is joined
 * before their result is read.
 */
#include "ControllerFixture.h"

#include "base/Settings.h"
#include "cloud/ErrorSender.h"
#include "cloud/google/Google.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "controllers/PaymentsController.h"
#include "controllers/UserController.h"
#include "peers/Browser.h"
#include "peers/OAuthPeer.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"
#include "view/User.h"
#include "view/UserView.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QSettings>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Controllers::INetOperation;
using Peers::RestPeer;

// The nonces expected below depend on these texts: 354012 belongs to the e-mail alone and 6869 to
// the e-mail followed directly by the password. Changing either text means working out those
// figures again.
const char* const cEmail = "player@vantrelium.test";
const char* const cPassword = "Correct-Horse-9";

// The account flows of the application controller against the REST peer playing the
// service's accounts (it checks every proof of work it is sent) and the OAuth peer playing
// Google's token host, on a store that names Google's client.
class AccountFlowTest : public ControllerFixture
{
protected:
    // Hides the base's static function of the same name, so the base's version runs only because
    // it is called here by name.
    static void SetUpTestSuite()
    {
        ControllerFixture::SetUpTestSuite();
        // Done once for the whole suite, before a test opens its first connection to a peer.
        Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
    }

    // The order matters: the store is filled and synced before makeController(), so the controller
    // is built over these values, and the peers listen before their ports are asked for.
    void SetUp() override
    {
        QSettings store;
        // Starts from an empty store, so a login saved by an earlier test can't be restored in
        // this one.
        store.clear();
        store.setValue("Service/googleClientId", "google-client");
        store.setValue("Service/googleClientSecret", "google-secret");
        // This host gets no override below. The browser test catches https addresses with its own
        // handler and passes them to the OAuth peer directly.
        store.setValue("Service/googleAuthorizationEndpoint", "https://accounts.oauth.test/o/oauth2/v2/auth");
        store.setValue("Service/googleTokenEndpoint", "https://oauth.test/oauth2/v4/token");
        store.setValue("Service/googleRefreshEndpoint", "https://oauth.test/token");
        store.sync();
        makeController();
        controller->sender()->setRemote("localhost");
        ASSERT_TRUE(peer.listen());
        ASSERT_TRUE(oauth.listen());
        oauth.setClient("google-client", "google-secret");
        // The controller uses https addresses without a port; the overrides lead port 443 of these
        // names to the port each peer really listens on.
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        Cloud::Http::HostOverrides::set("oauth.test", 443, "127.0.0.1", oauth.port());
        RestPeer::Account account;
        account.email = cEmail;
        account.password = cPassword;
        // The only credentials set up at the peer. RefusedSignInSavesNothing sends another
        // password and expects status 422.
        peer.setAccount(account);
    }

    // The controller goes first, while the peers still answer, because its destruction may have to
    // wait for a sign-in that is still talking to them. The overrides are set through static calls
    // and would otherwise reach into the next test.
    void TearDown() override
    {
        controller.reset();
        peer.stop();
        oauth.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // Signs in as the login page does and waits for the outcome; records the threads the
    // pre-check and the completion ran on.
    INetOperation::ResultPtr signIn(const std::string& password, bool remember)
    {
        // Guards outcome, which the completion writes on another thread while the wait below keeps
        // reading it on this one.
        std::mutex lock;
        INetOperation::ResultPtr outcome;
        controller->login(
            [this] {
                preCheckThread = QThread::currentThread();
                return true;
            },
            [&](const INetOperation::ResultPtr& result) {
                std::lock_guard<std::mutex> guard(lock);
                // Noted before outcome is set and under the same lock, so whoever sees the outcome
                // also finds the thread recorded.
                completionThread = QThread::currentThread();
                outcome = result;
            },
            cEmail, password, "localhost", remember);
        // A fatal assertion can't be used in a function that returns a value, so a timeout is only
        // recorded here. The caller then gets a null pointer, which is why tests check the result
        // before they look into it.
        EXPECT_TRUE(TestEnv::waitUntil(
            [&] {
                std::lock_guard<std::mutex> guard(lock);
                return outcome != nullptr;
            },
            20000));
        return outcome;
    }

    // Goes through the current controller's settings, so after restart() it shows what the new
    // controller reads from the store.
    Global::Settings::UserInfo saved() { return controller->settings()->loadUser(); }

    // Whether a streaming error reported now reaches the service's session log.
    bool errorsReported()
    {
        // Comparing the count before and after makes the answer independent of earlier reports.
        // waitIdle() has to come before the second count, since the report may still be on its way
        // when reportError() returns. A true answer leaves one more request in the peer's record.
        const int before = peer.requests("/streaming/session/log").size();
        controller->reportError(ErrorSender::OtherError, "probe");
        EXPECT_TRUE(controller->errorSender()->waitIdle(5000));
        return peer.requests("/streaming/session/log").size() > before;
    }

    // A new start of the client on the same store.
    void restart()
    {
        // The remote host is set again because the sender belongs to the new controller. What the
        // old session held in memory is gone; only the store carries over.
        makeController();
        controller->sender()->setRemote("localhost");
    }

    // Runs tryLogin() on a thread of its own. join() puts the write to restored before the read,
    // so the plain bool needs no lock.
    bool tryLoginElsewhere()
    {
        bool restored = false;
        std::thread task([&] { restored = controller->tryLogin(); });
        task.join();
        return restored;
    }

    // Members of this class are destroyed before those of the base, so without the explicit reset
    // in TearDown() the peers would be gone before the controller.
    RestPeer peer;
    Peers::OAuthPeer oauth{QStringList{QStringLiteral("oauth.test")}};
    // Written by the login's callbacks and read by the test's own thread, hence atomic; null until
    // the callback has run.
    std::atomic<QThread*> preCheckThread{nullptr};
    std::atomic<QThread*> completionThread{nullptr};
};

// Worked out apart from the client; bits 8 takes a digest whose second byte is not zero.
TEST(AccountProofOfWork, KnownNonces)
{
    struct Case
    {
        std::string text;
        int bits;
        int nonce;
    };
    // Covers 17 bits over plain and non-ASCII text, one whole byte, a single bit and no bits at
    // all, where the first nonce, 0, already fits. For the empty text at 1 bit the answer 1 means
    // that nonce 0 fails. The third row but one for 17 bits joins e-mail and password without a
    // separator. The non-ASCII text is given as UTF-8 bytes and split into pieces, because a hex
    // escape takes in each hex digit that follows: the "c" of "code" would otherwise become part
    // of \xaf.
    const Case cases[] = {
        {"user@example.comhunter2", 17, 12270},
        {"player@vantrelium.test", 17, 354012},
        {"player@vantrelium.testCorrect-Horse-9", 17, 6869},
        {"\xc3\x9c"
         "n\xc3\xaf"
         "code@example.org",
         17, 100696},
        {"a", 8, 42},
        {"", 1, 1},
        {"b", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.bits));
        EXPECT_EQ(Global::Controller::findHash(c.text, c.bits), c.nonce);
    }
}

// Follows one login through three controllers on the same store: the sign-in itself, a start that
// restores it, and a start at which the service fails.
TEST_F(AccountFlowTest, RememberedSignInCarriesItsProofOfWorkAndIsRestoredAtTheNextStart)
{
    TestEnv::LogCapture everything;
    // Checks at the end of the scope, so the restarts are covered and an early return from a
    // failed assertion is too. It is declared after the capture and therefore runs while the
    // capture still exists.
    const auto noSecrets = qScopeGuard([&] {
        for (const char* secret : {cPassword, "account-access", "account-user-data", "account-refresh"})
            EXPECT_EQ(everything.count(QString::fromLatin1(secret)), 0) << secret;
    });
    const auto result = signIn(cPassword, true);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(peer.acceptedNonces(), 1);
    // 6869 is the figure KnownNonces gives at 17 bits for the e-mail followed by the password, so
    // the header shows which text the proof was worked out for.
    EXPECT_EQ(peer.requests("/auth/login").at(0).header("X-Nonce-17"), "6869");
    // Off the caller's thread, the proof of work included.
    EXPECT_NE(preCheckThread.load(), QThread::currentThread());
    EXPECT_NE(completionThread.load(), QThread::currentThread());
    EXPECT_EQ(controller->lastActionResultCode(), 200);
    // A password sign-in switches error reporting on; the restored start further down has to leave
    // it off.
    EXPECT_TRUE(errorsReported());
    const Global::Settings::UserInfo login = saved();
    EXPECT_EQ(login.email, cEmail);
    EXPECT_EQ(login.host, "localhost");
    EXPECT_EQ(login.accessToken, "account-access");
    EXPECT_EQ(login.userData, "account-user-data");
    EXPECT_EQ(login.refreshToken, "account-refresh");

    // The nonce was that request's alone.
    std::thread([this] { controller->userCtrl()->updateInfo(); }).join();
    EXPECT_FALSE(peer.requests("/user").at(0).hasHeader("X-Nonce-17"));

    restart();
    // From here the peer wants the token of the first session. The new controller has never signed
    // in, so it can only have that token from the store.
    peer.requireAccessToken("account-access");
    EXPECT_TRUE(tryLoginElsewhere());
    EXPECT_EQ(controller->sender()->accessToken(), "account-access");
    EXPECT_EQ(controller->theUser()->refreshToken(), "account-refresh");
    // Restored, not signed in with a password: error reporting stays as it was.
    EXPECT_FALSE(errorsReported());

    restart();
    // The saved login is unchanged, yet a 500 on this route makes the restore fail: tryLogin()
    // depends on the service's answer and not on the store alone.
    peer.script("GET", "/user", RestPeer::Reply::of(500, "{}"));
    EXPECT_FALSE(tryLoginElsewhere());
    EXPECT_TRUE(everything.contains("Failed to restore user login."));
}

// Without "remember me" only the e-mail is kept, also after the session's token is renewed.
TEST_F(AccountFlowTest, SignInWithoutRememberKeepsOnlyTheEmailThroughARenewal)
{
    const auto result = signIn(cPassword, false);
    ASSERT_TRUE(result && result->success);
    EXPECT_EQ(controller->sender()->accessToken(), "account-access");
    // Checked twice, because the renewal is a second moment at which tokens could find their way
    // into the store.
    const auto onlyEmail = [this] {
        const Global::Settings::UserInfo login = saved();
        EXPECT_EQ(login.email, cEmail);
        EXPECT_TRUE(login.host.isEmpty());
        EXPECT_TRUE(login.accessToken.isEmpty());
        EXPECT_TRUE(login.userData.isEmpty());
        EXPECT_TRUE(login.refreshToken.isEmpty());
    };
    onlyEmail();

    // The session still holds "account-access", which no longer fits. The next request must
    // therefore trade "account-refresh" for "renewed" and only then succeed.
    peer.requireAccessToken("renewed");
    RestPeer::Refresh refresh;
    refresh.refreshToken = "account-refresh";
    refresh.accessToken = "renewed";
    peer.setRefresh(refresh);
    std::thread([this] { EXPECT_TRUE(controller->userCtrl()->updateInfo()); }).join();
    EXPECT_EQ(peer.refreshCalls(), 1);
    EXPECT_EQ(controller->sender()->accessToken(), "renewed");
    onlyEmail();

    // The session was live until now, but with no token in the store a new start has nothing to
    // restore.
    restart();
    EXPECT_FALSE(tryLoginElsewhere());
}

// A remembered sign-in saves what the reply holds as text; a member of another type saves
// none, and the sign-in still goes through as the account controller read it.
TEST_F(AccountFlowTest, RememberedSignInSavesOnlyTextMembersOfTheReply)
{
    // A reply and the two texts the store should hold after it; an empty text stands for a member
    // that was not saved.
    struct Row
    {
        QByteArray reply;
        const char* userData;
        const char* refreshToken;
    };
    // Each member is judged by itself: in the second row the number 5 leaves the user data empty,
    // while "r1" beside it is still saved.
    const Row rows[] = {
        {R"({"data":{"access_token":"a1","user_data":"u1","refresh_token":null}})", "u1", ""},
        {R"({"data":{"access_token":"a1","user_data":5,"refresh_token":"r1"}})", "", "r1"},
        {R"({"data":{"access_token":"a1","user_data":["u"],"refresh_token":{"r":1}}})", "", ""},
        {R"({"data":{"access_token":"a1","user_data":true,"refresh_token":1.5}})", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reply.toStdString());
        peer.script("POST", "/auth/login", RestPeer::Reply::of(200, row.reply));
        const auto result = signIn(cPassword, true);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->success);
        const Global::Settings::UserInfo login = saved();
        EXPECT_EQ(login.email, cEmail);
        EXPECT_EQ(login.accessToken, "a1");
        // The rows share one store, so an empty expectation also shows that the former value was
        // replaced: the second row expects no user data although the first one saved "u1".
        EXPECT_EQ(login.userData, row.userData);
        EXPECT_EQ(login.refreshToken, row.refreshToken);
    }
}

TEST_F(AccountFlowTest, RefusedSignInSavesNothing)
{
    // Puts another e-mail in the store beforehand. Had the refused sign-in saved anything, cEmail
    // would stand in its place.
    controller->settings()->saveUser({"earlier@example.com", {}, {}, {}, {}});
    const auto result = signIn("wrong", true);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->success);
    EXPECT_EQ(result->status, 422);
    EXPECT_EQ(controller->lastActionResultCode(), 422);
    EXPECT_EQ(saved().email, "earlier@example.com");
    // The refusal leaves the session untouched as well: no token in the sender, and error
    // reporting still off.
    EXPECT_TRUE(controller->sender()->accessToken().empty());
    EXPECT_FALSE(errorsReported());
}

// Quitting while a sign-in works out its proof of work (a long one: 354012 tries): the
// controller goes only after the sign-in's task, which notes its figure in the statistics,
// has ended, and that task meets everything it uses still there.
TEST_F(AccountFlowTest, QuittingDuringASignInWaitsForItsTask)
{
    std::atomic<bool> began{false};
    std::atomic<bool> completed{false};
    // With an empty password the proof is worked out for the e-mail alone. A search for 17 bits
    // takes 2^17 = 131072 tries on average, so 354012 keeps the task busy while the controller is
    // being destroyed.
    controller->login(
        [&] {
            began = true;
            return true;
        },
        [&](const INetOperation::ResultPtr& result) { completed = result != nullptr; }, cEmail, "", "localhost", false);
    // Waits for the pre-check, so the sign-in has really begun when the controller goes.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return began.load(); }, 5000));
    controller.reset();
    // Read without a further wait: by the time reset() returns, the completion must have been
    // called. The request checked next shows that the sign-in ran to its end and was not dropped.
    EXPECT_TRUE(completed);
    ASSERT_EQ(peer.requests("/auth/login").size(), 1);
    EXPECT_EQ(peer.requests("/auth/login").first().header("X-Nonce-17"), "354012");
}

// Here the proof covers the e-mail alone, hence 354012 and not the sign-in's 6869.
// forgotPassword() blocks, returns whether it went through and fills the caller's result with the
// status.
TEST_F(AccountFlowTest, ResetRequestCarriesTheProofOfWorkOfTheEmail)
{
    INetOperation::Result result;
    bool sent = false;
    std::thread([&] { sent = controller->forgotPassword(cEmail, &result); }).join();
    EXPECT_TRUE(sent);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(controller->lastActionResultCode(), 200);
    EXPECT_EQ(peer.requests("/auth/password/reset").at(0).header("X-Nonce-17"), "354012");
    EXPECT_EQ(peer.acceptedNonces(), 1);
}

// Signed out only when the service confirms; then the saved login keeps only the e-mail.
TEST_F(AccountFlowTest, SignOutChangesNothingUnlessTheServiceConfirms)
{
    ASSERT_TRUE(signIn(cPassword, true)->success);
    // Gives sign-out more to clear than the login itself: a stored Google token and a list of
    // subscriptions.
    controller->settings()->saveGoogleRefreshToken("google-refresh", "localhost");
    controller->theUser()->setSubscriptions({{"data", {{{"id", 1}}}}});

    peer.script("GET", "/user/logout", RestPeer::Reply::of(500, "{}"));
    // Starts as true, so the false expected below can only come from logout().
    bool confirmed = true;
    std::thread([&] { confirmed = controller->logout(); }).join();
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(controller->lastActionResultCode(), 500);
    EXPECT_EQ(controller->sender()->accessToken(), "account-access");
    EXPECT_EQ(saved().refreshToken, "account-refresh");
    EXPECT_TRUE(errorsReported());

    peer.script("GET", "/user/logout", RestPeer::Reply::of(200, "{\"data\":{}}"));
    std::thread([&] { confirmed = controller->logout(); }).join();
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(controller->sender()->accessToken().empty());
    EXPECT_TRUE(controller->sender()->refreshToken().empty());
    const Global::Settings::UserInfo login = saved();
    EXPECT_EQ(login.email, cEmail);
    EXPECT_TRUE(login.host.isEmpty());
    EXPECT_TRUE(login.accessToken.isEmpty());
    EXPECT_TRUE(controller->settings()->googleRefreshToken().first.isEmpty());
    EXPECT_FALSE(errorsReported());
    // Polled, unlike the checks above, because the view may be emptied only after logout() has
    // returned.
    EXPECT_TRUE(TestEnv::waitUntil(
        [this] { return controller->theUser()->view()->jsonSubscriptions() == QStringLiteral("[]"); }, 2000));
    EXPECT_EQ(controller->rememberedUserLogin(), cEmail);
}

// The stored Google sign-in: renewed with Google, then signed in with the service without a
// proof of work; a failure on the way keeps it for the next start.
TEST_F(AccountFlowTest, StoredGoogleSignInIsRenewedAndSurvivesAFailure)
{
    controller->settings()->saveGoogleRefreshToken("google-refresh", "localhost");
    // The first failure: Google's host answers the renewal with 503, so there is no access token
    // to take to the service.
    oauth.script(Peers::OAuthPeer::cRefreshRoute, {503, "{\"error\":\"backend\"}", {}, false});
    EXPECT_FALSE(tryLoginElsewhere());
    EXPECT_EQ(controller->settings()->googleRefreshToken(),
              std::make_pair(QStringLiteral("google-refresh"), QStringLiteral("localhost")));

    // The second failure: Google now renews the token, but the service itself answers 503.
    oauth.unscript(Peers::OAuthPeer::cRefreshRoute);
    oauth.addRefreshToken("google-refresh");
    peer.script("POST", "/auth/login/google/verify-token", RestPeer::Reply::of(503, "{\"error_message\":\"busy\"}"));
    EXPECT_FALSE(tryLoginElsewhere());
    EXPECT_EQ(controller->settings()->googleRefreshToken().first, QStringLiteral("google-refresh"));

    peer.script("POST", "/auth/login/google/verify-token",
                RestPeer::Reply::of(200, "{\"data\":{\"access_token\":\"g-access\",\"user_data\":\"g-data\","
                                         "\"refresh_token\":\"g-refresh\",\"user\":{\"email\":\"g@example.com\"}}}"));
    EXPECT_TRUE(tryLoginElsewhere());
    const auto verify = peer.requests("/auth/login/google/verify-token");
    // Two requests for three attempts: the first attempt ended at Google's 503 and never reached
    // the service.
    ASSERT_EQ(verify.size(), 2);
    // The recorded target is only a path with its query, so a scheme and host are put in front to
    // parse it. Decoding fully undoes the percent-encoding before the token is compared with the
    // one the OAuth peer issued last.
    const QUrlQuery query(QUrl::fromEncoded("https://localhost" + verify.last().target));
    EXPECT_EQ(query.queryItemValue("token", QUrl::FullyDecoded).toUtf8(), oauth.lastAccessToken());
    EXPECT_FALSE(verify.last().hasHeader("X-Nonce-17"));
    const Global::Settings::UserInfo login = saved();
    EXPECT_EQ(login.email, "g@example.com");
    EXPECT_EQ(login.accessToken, "g-access");
    EXPECT_EQ(login.refreshToken, "g-refresh");
    // Success keeps the Google token too, next to the service's own login.
    EXPECT_EQ(controller->settings()->googleRefreshToken(),
              std::make_pair(QStringLiteral("google-refresh"), QStringLiteral("localhost")));
}

// Google's sign-in in the browser, then the service's, without a proof of work; it always
// keeps the whole login and the Google sign-in. A later renewal is not a second sign-in.
TEST_F(AccountFlowTest, GoogleSignInThroughTheBrowserKeepsTheLogin)
{
    Peers::Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    // The handler is registered for the whole process and points at a local object. The guard is
    // declared after the browser, so the handler is removed before the browser is destroyed, also
    // when an assertion ends the test early.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    // Plays the user's consent: the opened address goes to the OAuth peer, and the browser then
    // visits the address the peer gives back.
    browser.setAct([this](Peers::Browser& b, const QUrl& url) { b.visit(oauth.authorize(url)); });
    peer.script("POST", "/auth/login/google/verify-token",
                RestPeer::Reply::of(200, "{\"data\":{\"access_token\":\"g-access\",\"user_data\":\"g-data\","
                                         "\"refresh_token\":\"g-refresh\",\"user\":{\"email\":\"g@example.com\"}}}"));
    std::mutex lock;
    std::vector<INetOperation::ResultPtr> results;
    std::atomic<bool> preChecked{false};
    // The assignment yields true, so the lambda notes the call and gives its consent in one
    // expression.
    controller->startGoogleAuth([&] { return preChecked = true; },
                                [&](const INetOperation::ResultPtr& result) {
                                    std::lock_guard<std::mutex> guard(lock);
                                    results.push_back(result);
                                },
                                "localhost", false);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] {
            std::lock_guard<std::mutex> guard(lock);
            return !results.empty();
        },
        20000));
    EXPECT_TRUE(preChecked);
    EXPECT_TRUE(results[0]->success);
    const auto verify = peer.requests("/auth/login/google/verify-token");
    ASSERT_EQ(verify.size(), 1);
    EXPECT_FALSE(verify[0].hasHeader("X-Nonce-17"));
    const Global::Settings::UserInfo login = saved();
    EXPECT_EQ(login.email, "g@example.com");
    EXPECT_EQ(login.accessToken, "g-access");
    EXPECT_EQ(controller->settings()->googleRefreshToken(),
              std::make_pair(QString::fromUtf8(oauth.lastRefreshToken()), QStringLiteral("localhost")));

    const auto renewed = controller->google()->refreshAccessToken(QString::fromUtf8(oauth.lastRefreshToken()));
    EXPECT_FALSE(renewed.first.isEmpty());
    // An unwanted second sign-in would run on another thread. The pause gives it time to be
    // queued, and waiting for the sender's pool lets it finish, so the count that follows would
    // include it.
    TestEnv::settle(100);
    controller->sender()->pool().waitForDone();
    EXPECT_EQ(peer.requests("/auth/login/google/verify-token").size(), 1);
}

} // namespace
