/*
 * Exercises the user controller against a scripted REST peer: password reset and resend
 * countdowns, failure results, sign-in, account information, language and cloud sessions. Blocking
 * requests run on a separate thread through a helper, while changes to the view become visible
 * once the test thread processes events again. For that reason many checks first settle or wait. A
 * call's outcome can be read both from the result object passed in and from the controller's
 * record of the last result, and the tests compare the two.
 */
#include "AccountFixture.h"

#include "common/Wait.h"
#include "controllers/UserController.h"
#include "view/User.h"
#include "view/UserView.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace {

using Controllers::UserController;
using Peers::RestPeer;

class UserControllerTest : public AccountFixture
{
protected:
    // The base comes first because the controller is built on the sender that the fixture
    // provides.
    void SetUp() override
    {
        AccountFixture::SetUp();
        users = std::make_unique<UserController>(this, sender.get());
    }

    // The base is torn down while the controller still exists, so work that ends during that
    // teardown still finds it alive.
    void TearDown() override
    {
        AccountFixture::TearDown();
        users.reset();
    }

    // Runs work where the pages run the account requests, on a thread of its own.
    template <typename Work>
    auto elsewhere(Work work) -> decltype(work())
    {
        // The answer is written by the other thread and read after join, so it needs no lock. Its
        // type must be default constructible and not void. The calling thread is blocked meanwhile
        // and handles no events, so view updates queued by the work show up only after a later
        // settle or wait.
        decltype(work()) answer{};
        std::thread task([&] { answer = work(); });
        task.join();
        return answer;
    }

    int repeatTimeout() { return user()->view()->repeatTimeout(); }

    std::unique_ptr<UserController> users;
};

// Only this one request carries the nonce; the sender's own stays unset.
TEST_F(UserControllerTest, ResetCountdownFollowsTheReplyAndOnlyTheResetCarriesTheNonce)
{
    struct Case
    {
        const char* name;
        RestPeer::Reply reply;
        bool sent;
        int countdown;
    };
    // An accepted request starts at 60. A refusal takes its leading number, past any blanks: "  42
    // seconds" gives 42, while "later" and "E-mail is invalid" give 0. 99999999999 does not fit an
    // int and is held to cMaxResendSeconds.
    const Case cases[] = {
        {"sent", RestPeer::Reply::of(200, "{\"data\":{}}"), true, 60},
        {"wait 42", RestPeer::Reply::of(403, "{\"error_message\":\"  42 seconds\",\"error_code\":1}"), false, 42},
        {"no number", RestPeer::Reply::of(403, "{\"error_message\":\"later\",\"error_code\":1}"), false, 0},
        {"absurd wait", RestPeer::Reply::of(403, "{\"error_message\":\"99999999999\"}"), false,
         UserController::cMaxResendSeconds},
        {"invalid", RestPeer::Reply::of(422, "{\"error_message\":\"E-mail is invalid\",\"error_code\":7}"), false, 0},
    };
    // A tick of one minute keeps the countdown at its starting value while it is compared.
    users->setResendTickMs(60000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and countdown are reset for each case, so exactly two requests are expected
        // below and an earlier case's value cannot pass for this one's.
        peer.clear();
        user()->setRepeatTimeout(0);
        peer.script("POST", "/auth/password/reset", c.reply);
        UserController::Result result;
        EXPECT_EQ(elsewhere([&] { return users->forgotPassword("Player@Example.com", 4242, &result); }), c.sent);
        EXPECT_EQ(result.status, c.reply.status);
        // Lets the countdown set by the worker thread reach the view.
        TestEnv::settle(20);
        EXPECT_EQ(repeatTimeout(), c.countdown);
        EXPECT_EQ(users->resultCode(), c.reply.status);
        EXPECT_EQ(users->resultValue(), result.text);
        // A second request through the same sender shows whether the nonce stuck to it.
        elsewhere([&] { return users->updateCloudSessions(); });
        const auto seen = peer.requests();
        ASSERT_EQ(seen.size(), 2);
        EXPECT_EQ(seen[0].header("X-Nonce-17"), "4242");
        EXPECT_EQ(QJsonDocument::fromJson(seen[0].body).object().value("email").toString(), "Player@Example.com");
        EXPECT_FALSE(seen[1].hasHeader("X-Nonce-17"));
    }
}

// The countdown's second is injected here; the real one runs in the next test.
TEST_F(UserControllerTest, CountdownShowsEverySecondDownToZeroThenStops)
{
    // Short ticks let the whole countdown run in a few milliseconds.
    users->setResendTickMs(5);
    peer.script("POST", "/auth/password/reset", RestPeer::Reply::of(403, "{\"error_message\":\"3\"}"));
    // The spy must exist before the request, or the first value, 3, could be missed.
    QSignalSpy shown(user()->view(), &Core::View::UserView::repeatTimeoutChanged);
    elsewhere([&] { return users->forgotPassword("a@b.c", 1); });
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shown.size() >= 4; }, 5000));
    // Waits about ten more ticks after the fourth signal; a countdown that ran on past zero would
    // add a fifth value to the list.
    TestEnv::settle(50);
    QList<int> values;
    for (const auto& args : shown)
        values << args.at(0).toInt();
    EXPECT_EQ(values, (QList<int>{3, 2, 1, 0}));
    EXPECT_EQ(users->resendSeconds(), 0);
}

// No tick is set here, so the controller's own interval is measured.
TEST_F(UserControllerTest, CountdownRealSecond)
{
    peer.script("POST", "/auth/resend-verification-link",
                RestPeer::Reply::of(403, "{\"error_message\":\"Too soon\",\"error_code\":9}"));
    EXPECT_FALSE(elsewhere([&] { return users->resendConfirmation("a@b.c"); }));
    // Still empty although the call has returned: the error is set on the view only when this
    // thread handles events.
    EXPECT_EQ(user()->view()->resendError(), QString());
    TestEnv::settle(20);
    EXPECT_EQ(user()->view()->resendError(), QStringLiteral("Too soon"));

    // The same route now accepts, so the second call returns true and starts the countdown at 60.
    peer.script("POST", "/auth/resend-verification-link",
                RestPeer::Reply::of(200, "{\"data\":{\"message\":\"Sent\"}}"));
    UserController::Result result;
    EXPECT_TRUE(elsewhere([&] { return users->resendConfirmation("a@b.c", &result); }));
    EXPECT_EQ(result.text, "Sent");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return repeatTimeout() == 60; }, 2000));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(TestEnv::waitUntil([&] { return repeatTimeout() == 59; }, 3000));
    // The clock starts when the wait notices 60, which may be a little after the countdown began,
    // so somewhat less than a full second is accepted.
    EXPECT_GE(clock.elapsed(), 800);
}

TEST_F(UserControllerTest, RefusalsFillTheResultByTheFailureRule)
{
    struct Case
    {
        const char* name;
        const char* method;
        const char* route;
        RestPeer::Reply reply;
        std::function<bool(UserController*, UserController::Result*)> call;
        // The expected code is the reply's error_code when it has one, as 142201 for the taken
        // address. Without one, registration falls back to the HTTP status, 422 or 500, while
        // saving the profile gives 0.
        int code;
        // The reply's error_message, or the whole body when it is not JSON.
        std::string value;
    };
    // These lambdas fix the arguments, so calls with different signatures fit one table.
    const auto create = [](UserController* u, UserController::Result* r) {
        return u->create("new@example.com", "secret-1", "secret-1", 7, r);
    };
    const auto saveUser = [](UserController* u, UserController::Result* r) {
        return u->saveUser("Name", "e@x.y", "m", 1, 2, 2000, "+40", "", r);
    };
    const Case cases[] = {
        {"registration, not JSON", "POST", "/auth/registration",
         RestPeer::Reply::of(500, "<html>oops</html>", "text/html"), create, 500, "<html>oops</html>"},
        {"registration, taken", "POST", "/auth/registration",
         RestPeer::Reply::of(422, "{\"error_message\":\"Taken\",\"error_code\":142201}"), create, 142201, "Taken"},
        {"registration, message only", "POST", "/auth/registration",
         RestPeer::Reply::of(422, "{\"error_message\":\"Bad\"}"), create, 422, "Bad"},
        {"profile without error code", "PATCH", "/user", RestPeer::Reply::of(422, "{\"error_message\":\"No\"}"),
         saveUser, 0, "No"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.script(c.method, c.route, c.reply);
        UserController::Result result;
        EXPECT_FALSE(elsewhere([&] { return c.call(users.get(), &result); }));
        // The controller's record and the caller's result hold the same text but different
        // numbers: for the taken address the record has 142201 and result.status has 422.
        EXPECT_EQ(users->lastResult(), std::make_pair(c.code, c.value));
        EXPECT_EQ(result.text, c.value);
        EXPECT_EQ(result.status, c.reply.status);
    }
}

// Two sign-ins at once each get their own outcome; success needs an access token.
TEST_F(UserControllerTest, EachSignInGetsItsOwnResultAndNeedsAnAccessToken)
{
    RestPeer::Account account;
    account.email = "good@example.com";
    account.password = "right";
    peer.setAccount(account);
    // The proof of work of "good@example.com" + "right" and + "wrong", worked out apart.
    struct Case
    {
        const char* password;
        // Tied to the e-mail and password of its row; changing either needs a new value.
        int nonce;
        int status;
    };
    const Case cases[] = {{"wrong", 108961, 422}, {"right", 29007, 200}};
    // Guards the map, which the completion callbacks fill while this thread polls its size.
    std::mutex lock;
    std::map<std::string, UserController::ResultPtr> results;
    std::atomic<int> preChecks{0};
    for (const Case& c : cases) {
        // The pre-check counts up and compares with zero, so it lets both sign-ins through. The
        // completion keeps its own copy of the password as the key, which ties each result to the
        // call that produced it even when they finish out of order.
        users->login([&] { return ++preChecks > 0; },
                     [&, password = std::string(c.password)](const UserController::ResultPtr& result) {
                         std::lock_guard<std::mutex> guard(lock);
                         results[password] = result;
                     },
                     "good@example.com", c.password, "localhost", c.nonce);
    }
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] {
            std::lock_guard<std::mutex> guard(lock);
            return results.size() == 2;
        },
        10000));
    // Read without the lock, as both results have arrived by now.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(results[c.password]->status, c.status);
        EXPECT_EQ(results[c.password]->success, c.status == 200);
    }
    EXPECT_EQ(results["right"]->reply["data"]["access_token"], "account-access");
    EXPECT_TRUE(results["wrong"]->reply.is_null());
    // Both proofs were accepted, so the 422 comes from the wrong password and not from its nonce.
    EXPECT_EQ(peer.acceptedNonces(), 2);
    // The refused attempt must not disturb the tokens of the successful one, whichever finishes
    // last.
    EXPECT_EQ(sender->accessToken(), "account-access");
    EXPECT_EQ(sender->refreshToken(), "account-refresh");
    EXPECT_EQ(user()->refreshToken(), "account-refresh");

    // Drops the tokens of the first part, so that the empty token checked at the end cannot be
    // hidden by an old one.
    sender->resetTokens();
    peer.script("POST", "/auth/login", RestPeer::Reply::of(200, "{\"data\":{\"access_token\":\"\"}}"));
    // Signs in directly and returns the result, without pre-check or callback. The reply is a 200
    // with an empty token, so status stays 200 while success is false.
    const auto empty = elsewhere([&] { return users->signIn("good@example.com", "right", "localhost", 29007); });
    EXPECT_FALSE(empty->success);
    EXPECT_EQ(empty->status, 200);
    EXPECT_TRUE(sender->accessToken().empty());
}

TEST_F(UserControllerTest, RefusingPreCheckSendsNothingAndNeverCompletes)
{
    // The assignment inside the pre-check records that it was asked, and the negation turns it
    // into a refusal.
    std::atomic<bool> asked{false};
    std::atomic<bool> completed{false};
    users->login([&] { return !(asked = true); }, [&](const UserController::ResultPtr&) { completed = true; }, "a@b.c",
                 "pw", "localhost", 1);
    users->loginGoogle([&] { return false; }, [&](const UserController::ResultPtr&) { completed = true; }, "g", "r",
                       "localhost", true);
    // Seeing the first pre-check run comes before waiting for the pool to empty. After both waits,
    // a request or completion that was going to happen from the pool's work has had its chance.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return asked.load(); }, 5000));
    sender->pool().waitForDone();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(UserControllerTest, UserInformationDrivesTheNoticeTheLanguageAndTheRegion)
{
    // The extra fields are appended inside the data object after the id, so each string has to
    // begin with a comma.
    const auto info = [](const char* fields) {
        return RestPeer::Reply::of(200, QByteArray("{\"data\":{\"email\":\"p@x.y\",\"id\":77") + fields + "}}");
    };
    QSignalSpy language(users.get(), &UserController::languageChanged);
    Global::ModalsController* modals = modalsCtrl();
    // With "en" current, the reply's "en-US" counts as the same language and emits nothing; the
    // later "de" is a change and emits once.
    users->setCurrentLanguage("en");

    peer.script("GET", "/user", info(",\"timeLeft\":\"01:30:00\",\"languageCode\":\"en-US\",\"onlyMyRegion\":true"));
    EXPECT_TRUE(elsewhere([&] { return users->updateInfo(); }));
    ASSERT_TRUE(
        TestEnv::waitUntil([&] { return modals->current() == Global::ModalsController::FreeTimeDialog; }, 2000));
    EXPECT_EQ(user()->view()->remainingTime(), QStringLiteral("01:30:00"));
    EXPECT_TRUE(language.isEmpty());
    EXPECT_EQ(users->userID(), "77");
    // The setting is the inverse of the reply's onlyMyRegion: true switches distant servers off,
    // false switches them on.
    EXPECT_FALSE(settings()->advancedSetting(Global::Settings::Advanced_AllowDistant));
    // The settings page's model has to follow the stored value, not just the storage.
    EXPECT_EQ(uiModel()->settingsModel()->advancedSettings(), int(settings()->loadAdvancedSettings()));

    // Shown once: closing it records the notice, and the next grant does not queue it again.
    modals->hideAllDialogs();
    users->updateRemainingNotification();
    peer.script("GET", "/user", info(",\"timeLeft\":\"01:29:00\",\"languageCode\":\"de\",\"onlyMyRegion\":false"));
    EXPECT_TRUE(elsewhere([&] { return users->updateInfo(); }));
    // The dialog is expected not to appear, so there is no event to wait for; the pause gives a
    // wrong one time to open. A current value of -1 means no dialog is open.
    TestEnv::settle(50);
    EXPECT_EQ(modals->current(), -1);
    ASSERT_EQ(language.size(), 1);
    EXPECT_EQ(language.at(0).at(0).toString(), QStringLiteral("de"));
    EXPECT_TRUE(settings()->advancedSetting(Global::Settings::Advanced_AllowDistant));

    // The free time ran out: the record is reset, so the next grant shows the notice again.
    peer.script("GET", "/user", info(",\"timeLeft\":\"00:00:00\""));
    EXPECT_TRUE(elsewhere([&] { return users->updateInfo(); }));
    // The record is kept per e-mail address. It now holds an explicit false, which differs from
    // having no value at all.
    EXPECT_EQ(settings()->getFreeTimeNotified("p@x.y"), std::optional<bool>(false));
    peer.script("GET", "/user", info(",\"timeLeft\":\"00:10:00\""));
    EXPECT_TRUE(elsewhere([&] { return users->updateInfo(); }));
    EXPECT_TRUE(
        TestEnv::waitUntil([&] { return modals->current() == Global::ModalsController::FreeTimeDialog; }, 2000));
    modals->hideAllDialogs();
}

// A saved profile refreshes the user's information and keeps the service's message; the
// account's language is told to the service only while someone is signed in.
TEST_F(UserControllerTest, ProfileLanguageAndSessionRequestsReachTheService)
{
    peer.script("PATCH", "/user", RestPeer::Reply::of(200, "{\"data\":{\"message\":\"Saved\"}}"));
    UserController::Result saved;
    EXPECT_TRUE(elsewhere([&] { return users->saveUser("Name", "e@x.y", "m", 1, 2, 2000, "+40", "fb", &saved); }));
    EXPECT_EQ(saved.text, "Saved");
    EXPECT_EQ(users->resultValue(), "Saved");
    // Counts by route and not by method, so the PATCH and the GET that follows it both fall under
    // "/user".
    EXPECT_EQ(peer.requests("/user").size(), 2) << "the save, then the user's information";

    // Without tokens the call returns false and sends nothing, but the language is still changed
    // locally.
    EXPECT_FALSE(elsewhere([&] { return users->updateLanguage("de-DE"); }));
    EXPECT_TRUE(peer.requests("/user/update/language").isEmpty());
    EXPECT_EQ(users->currentLanguage(), QStringLiteral("de-DE"));
    // From here on the sender counts as signed in, so the next language change goes out to the
    // service.
    sender->setTokens("access", "data", "refresh");
    peer.script("PATCH", "/user/update/language", RestPeer::Reply::of(200, "{\"data\":{\"email\":\"e@x.y\"}}"));
    peer.script("GET", "/user", RestPeer::Reply::of(200, "{\"data\":{\"email\":\"e@x.y\",\"name\":\"Player One\"}}"));
    EXPECT_TRUE(elsewhere([&] { return users->updateLanguage("pt-BR"); }));
    ASSERT_EQ(peer.requests("/user/update/language").size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(peer.requests("/user/update/language")[0].body).object().value("languageCode"),
              "pt-BR");
    // The language's reply holds only part of the account: the name and the e-mail shown on
    // the account page come from the account's own record, asked for again.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return user()->view()->jsonUser().contains("Player One"); }, 2000))
        << user()->view()->jsonUser().toStdString();

    // A session id names one session in the route, while -1 leaves the id off and addresses the
    // whole collection.
    for (const int id : {5, -1})
        EXPECT_TRUE(elsewhere([&] { return users->closeCloudSession(id); }));
    // The list holds the requests of the whole test, so the two closings are read from its end.
    // The size is asserted first because the index is counted back from it.
    const auto closed = peer.requests();
    ASSERT_GE(closed.size(), 2);
    EXPECT_EQ(closed[closed.size() - 2].route, "/user/sessions/5");
    EXPECT_EQ(closed.last().route, "/user/sessions");
    EXPECT_EQ(closed.last().method, "DELETE");
}

} // namespace
