/*
 * Drives Core::User with direct calls and JSON replies, then compares its own state with what its
 * UserView publishes to the pages. Calls made on the view's thread show in the view at once,
 * whereas calls from another thread are posted to it, so those tests wait with waitUntil() before
 * reading the view. The cases cover the spinner counter, session ids, the current game, replies
 * without data and the crossing between threads.
 */
#include "view/User.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "view/UserView.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using nlohmann::json;

namespace {

// Each round raises twice and lowers once, a net gain of one, so 8 threads of 2000 rounds must end
// at 16000. No thread lowers more than it has raised, so the floor at zero never takes part and a
// wrong total means a lost update.
TEST(UserTest, PageSpinnerCountsExactlyUnderConcurrentRaisesAndLowers)
{
    Core::User user;
    constexpr int cThreads = 8;
    constexpr int cRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < cThreads; ++t) {
        threads.emplace_back([&user] {
            for (int i = 0; i < cRounds; ++i) {
                user.enablePageSpinner(true);
                user.enablePageSpinner(true);
                user.enablePageSpinner(false);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(user.pageSpinner(), cThreads * cRounds);
    // Changes posted from many threads may arrive in any order: the shown count ends true.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return user.view()->pageSpinnerVisible() == cThreads * cRounds; }, 5000))
        << user.view()->pageSpinnerVisible();
}

// A lowering at zero is dropped and not remembered. After two surplus ones, a single raise must
// give 1 and not stay hidden.
TEST(UserTest, PageSpinnerNeverGoesBelowZero)
{
    Core::User user;
    user.enablePageSpinner(false);
    user.enablePageSpinner(false);
    EXPECT_EQ(user.pageSpinner(), 0);
    EXPECT_EQ(user.view()->pageSpinnerVisible(), 0);
    user.enablePageSpinner(true);
    EXPECT_EQ(user.pageSpinner(), 1);
    EXPECT_EQ(user.view()->pageSpinnerVisible(), 1);
}

TEST(UserTest, ALeftOverSpinnerIsClearedAfterItsTimeout)
{
    TestEnv::LogCapture log;
    Core::User user;
    // A short timeout keeps the test quick, and the pause of 150 at the end is chosen to outlast
    // it.
    user.view()->setSpinnerTimeout(60);
    user.enablePageSpinner(true);
    user.enablePageSpinner(true);
    // Two raises and one lowering leave a count of 1, the spinner nobody takes down.
    user.enablePageSpinner(false);
    EXPECT_EQ(user.view()->pageSpinnerVisible(), 1);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return user.view()->pageSpinnerVisible() == 0; }, 3000));
    // The timeout clears the counter in User as well as the shown one. If only the view were
    // cleared, the next raise would start from the left-over 1 and the two would disagree.
    EXPECT_EQ(user.pageSpinner(), 0);
    EXPECT_EQ(log.count("Spinner timeout!"), 1);
    // A spinner lowered in time is not a time-out.
    user.enablePageSpinner(true);
    user.enablePageSpinner(false);
    // Waits past the timeout, so a timer left running after the spinner was lowered would log a
    // second line.
    TestEnv::settle(150);
    EXPECT_EQ(log.count("Spinner timeout!"), 1);
}

TEST(UserTest, SessionIdsKeepTheLastSessionForTheRating)
{
    Core::User user;
    EXPECT_EQ(user.streamSessionID(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(user.lastStreamSessionID(), "");
    user.setStreamInfo("", "5f1c");
    // Only the current id goes back to the placeholder. The ended session's id stays available in
    // User and in the view, so that a rating given after the stream can still name it.
    user.resetSessionID();
    EXPECT_EQ(user.streamSessionID(), Core::User::cFakeSessionID);
    EXPECT_EQ(user.lastStreamSessionID(), "5f1c");
    EXPECT_EQ(user.view()->sessionID(), "5f1c");
}

TEST(UserTest, CurrentGameIsPublishedDisplayableWithItsStoreLink)
{
    struct Case
    {
        const char* name;
        json stores;
        QString link;
    };
    // Links are expected as JSON text, which is why the quotes are part of the string. In the
    // first case fanatical sorts before steam among the object's keys, so the result proves that
    // it is skipped and not merely later in line. With no other store the link is empty.
    const std::vector<Case> cases = {
        {"first store that is not fanatical",
         {{"fanatical", "https://f.example"}, {"steam", "https://s.example"}},
         "\"https://s.example\""},
        {"only fanatical", {{"fanatical", "https://f.example"}}, ""},
        {"array by index", json::array({"https://a.example"}), "\"https://a.example\""},
        {"none", json::object(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core::User user;
        // Lists game 7 as not installed, so that the card's state can only become true through the
        // setCurrentGame() call below.
        user.setGames({{"data", {{{"id", 7}, {"installed", false}}}},
                       {"meta", {{"from", 1}, {"to", 1}, {"total", 1}, {"current_page", 1}}}});
        // The platform is the first entry of the list, here 3 out of 3 and 4.
        user.setCurrentGame({{"id", 7},
                             {"description", "one\r\ntwo"},
                             {"platform", {3, 4}},
                             {"launchLimit", true},
                             {"installed", true},
                             {"stores", c.stores}});
        EXPECT_EQ(user.view()->getTheGameLink(), c.link);
        EXPECT_EQ(user.currentGamePK(), 7);
        EXPECT_EQ(user.currentGamePlatform(), 3);
        EXPECT_TRUE(user.currentGameLaunchLimit());
        // The published text must still parse as JSON after the description has been prepared for
        // display, where the pair of carriage return and line feed becomes a single break.
        const json published = json::parse(user.view()->jsonCurrentGame().toStdString());
        EXPECT_EQ(published["description"], "one<br/>two");
        Core::View::Vanstore::HomeGameItemModel* games = user.view()->games();
        EXPECT_TRUE(games->isInstalled(0)) << "the listed card follows the game page";
        // A later game without platform or limit keeps the earlier values.
        user.setCurrentGame({{"id", 8}, {"platform", json::array()}});
        // The id follows the new game, while an empty platform list and an absent limit leave 3
        // and true from game 7.
        EXPECT_EQ(user.currentGamePK(), 8);
        EXPECT_EQ(user.currentGamePlatform(), 3);
        EXPECT_TRUE(user.currentGameLaunchLimit());
    }
}

TEST(UserTest, RepliesWithoutDataKeepWhatWasShown)
{
    TestEnv::LogCapture log;
    Core::User user;
    // The view gets the content of the data field as compact JSON, without the field itself.
    user.setUserInfo({{"data", {{"email", "a@example.com"}, {"name", "Ä"}}}});
    user.setCollections({{"data", {{{"id", 1}}}}});
    EXPECT_EQ(user.userEmail(), "a@example.com");
    EXPECT_EQ(user.view()->jsonUser(), QString::fromUtf8("{\"email\":\"a@example.com\",\"name\":\"Ä\"}"));
    EXPECT_EQ(user.view()->jsonCollections(), "[{\"id\":1}]");

    // The replies without a data field are treated differently: the user's details stay as they
    // were, while the collections are emptied. Subscriptions get a null JSON value, which must be
    // handled like an object lacking the field. The user, sessions and subscriptions replies each
    // log their failure once.
    user.setUserInfo({{"error", 1}});
    user.setCloudSessions({{"error", 1}});
    user.setSubscriptions(json());
    user.setCollections({{"error", 1}});
    EXPECT_EQ(user.userEmail(), "a@example.com");
    EXPECT_EQ(user.view()->jsonUser(), QString::fromUtf8("{\"email\":\"a@example.com\",\"name\":\"Ä\"}"));
    EXPECT_EQ(user.view()->jsonCollections(), "") << "collections without data are none";
    EXPECT_EQ(log.count("Failed to set up user from json, cant find data field"), 1);
    EXPECT_EQ(log.count("Failed to set sessions from json, cant find data field"), 1);
    EXPECT_EQ(log.count("Failed to set subscriptions from json, cant find data field"), 1);
}

// A pool task's write reaches the view only when the GUI thread runs it.
TEST(UserTest, WritesFromAPoolThreadLandOnTheViewsThread)
{
    struct Case
    {
        const char* name;
        std::function<void(Core::User&)> write;
        std::function<bool(const Core::View::UserView&)> landed;
        // Kept as a SIGNAL() string because the signals carry different argument types, so
        // pointers to them would not fit one field.
        const char* signal;
    };
    // Each write must differ from what a fresh view holds, otherwise landed would be true before
    // anything arrived. That is why remainingNotified is written as false: it starts as true.
    const std::vector<Case> cases = {
        {"sessionID", [](Core::User& u) { u.setStreamInfo("addr", "s-1"); },
         [](const Core::View::UserView& v) { return v.sessionID() == "s-1"; }, SIGNAL(sessionIDChanged(QString))},
        {"sessionHost", [](Core::User& u) { u.setSessionHost("eu01.example"); },
         [](const Core::View::UserView& v) { return v.sessionHost() == "eu01.example"; },
         SIGNAL(sessionHostChanged(QString))},
        {"repeatTimeout", [](Core::User& u) { u.setRepeatTimeout(30); },
         [](const Core::View::UserView& v) { return v.repeatTimeout() == 30; }, SIGNAL(repeatTimeoutChanged(int))},
        {"remainingNotified", [](Core::User& u) { u.setRemainigNotified(false); },
         [](const Core::View::UserView& v) { return !v.remainingNotified(); }, SIGNAL(remainingNotifiedChanged(bool))},
        {"searchResults",
         [](Core::User& u) {
             u.setSearchResults({{"data", {1, 2}}});
         },
         [](const Core::View::UserView& v) { return v.searchResults() == "[1,2]"; },
         SIGNAL(searchResultsChanged(QString))},
        {"searchStatus", [](Core::User& u) { u.setSearchStatus(Core::View::UserView::Searching); },
         [](const Core::View::UserView& v) { return v.searchStatus() == 1; }, SIGNAL(searchStatusChanged(int))},
        {"jsonUser",
         [](Core::User& u) {
             u.setUserInfo({{"data", {{"email", "b@example.com"}}}});
         },
         [](const Core::View::UserView& v) { return v.email() == "b@example.com"; }, SIGNAL(jsonUserChanged(QString))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user for each case gives every check a view that still has its initial values.
        Core::User user;
        QSignalSpy spy(user.view(), c.signal);
        std::thread pool([&] { c.write(user); });
        pool.join();
        // The pool thread is gone: whatever lands now was run by the view's own thread.
        EXPECT_FALSE(c.landed(*user.view())) << "applied before the GUI thread ran it";
        // join() does not process events, so the change is still queued and no signal can have
        // been seen yet.
        EXPECT_EQ(spy.count(), 0);
        // Waits for the signal and not for the value, so the next check proves that the new value
        // is already readable once the change has been announced.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return spy.count() > 0; }, 2000));
        EXPECT_TRUE(c.landed(*user.view()));
    }
}

} // namespace
