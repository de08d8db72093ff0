/*
 * Fetches the subscriptions from a scripted REST peer and compares the return value, the result
 * code and the JSON held by the user's view. The fetch runs on a worker thread and its list
 * reaches the view afterwards, so the view is read only after a join and a short settling.
 */
#include "AccountFixture.h"

#include "common/Wait.h"
#include "controllers/PaymentsController.h"
#include "view/User.h"
#include "view/UserView.h"

#include <thread>

namespace {

using Peers::RestPeer;

class PaymentsControllerTest : public AccountFixture
{
protected:
    // As the pages fetch: on a thread of their own; the list lands on the view's thread.
    bool fetch()
    {
        bool fetched = false;
        std::thread task([&] { fetched = payments().updateSubscriptions(); });
        // The join comes before fetched is read, as the other thread writes it.
        task.join();
        TestEnv::settle(20);
        return fetched;
    }

    QString shown() { return user()->view()->jsonSubscriptions(); }

    Controllers::PaymentsController& payments()
    {
        // Built on first use and kept for the whole test, so the cases work on one controller.
        if (!_payments)
            _payments = std::make_unique<Controllers::PaymentsController>(sender.get(), user());
        return *_payments;
    }

private:
    std::unique_ptr<Controllers::PaymentsController> _payments;
};

TEST_F(PaymentsControllerTest, EachFetchPublishesItsReplyAndNoListIsAnEmptyOne)
{
    const char* route = "/payments/subscriptions/active";
    struct Case
    {
        const char* name;
        RestPeer::Reply reply;
        bool fetched;
        QString after;
    };
    // The order matters, because each row starts from the list the last one left. A 200 without a
    // usable list still counts as fetched but keeps ids 2 and 3; null or missing data empties the
    // list.
    const Case cases[] = {
        {"first", RestPeer::Reply::of(200, "{\"data\":[{\"id\":1}]}"), true, "[{\"id\":1}]"},
        {"second", RestPeer::Reply::of(200, "{\"data\":[{\"id\":2},{\"id\":3}]}"), true, "[{\"id\":2},{\"id\":3}]"},
        {"data not a list", RestPeer::Reply::of(200, "{\"data\":{\"id\":4}}"), true, "[{\"id\":2},{\"id\":3}]"},
        {"not JSON", RestPeer::Reply::of(200, "[", "text/plain"), true, "[{\"id\":2},{\"id\":3}]"},
        {"refused", RestPeer::Reply::of(500, "{}"), false, "[{\"id\":2},{\"id\":3}]"},
        {"data null", RestPeer::Reply::of(200, "{\"data\":null}"), true, "[]"},
        {"third", RestPeer::Reply::of(200, "{\"data\":[{\"id\":5}]}"), true, "[{\"id\":5}]"},
        {"no data", RestPeer::Reply::of(200, "{}"), true, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.script("GET", route, c.reply);
        EXPECT_EQ(fetch(), c.fetched);
        EXPECT_EQ(payments().resultCode(), c.reply.status);
        EXPECT_EQ(shown(), c.after);
    }
    payments().clearSubscriptions();
    EXPECT_TRUE(TestEnv::waitUntil([&] { return shown() == "[]"; }, 2000));
}

// The renewal the request tries is refused: the fetch fails and the sign-out is the request
// layer's.
TEST_F(PaymentsControllerTest, RefusedSessionIsAFailedFetch)
{
    sender->setTokens("stale", "data", "refresh-1");
    peer.requireAccessToken("current");
    RestPeer::Refresh refused;
    refused.status = 401;
    peer.setRefresh(refused);
    EXPECT_FALSE(fetch());
    EXPECT_EQ(payments().resultCode(), 401);
    // One renewal is tried and, once refused, not repeated.
    EXPECT_EQ(peer.refreshCalls(), 1);
}

} // namespace
