/*
 * Exercises the controller's game search and catalogue actions against a REST peer that serves a
 * generated catalogue. searchGames() waits for the search interval before the store is asked, and
 * the reply ends in the user's view, whose status signal the fixture records in order. The search
 * tests compare the names the peer was asked for, the sequence of statuses and the results on
 * show. Their pauses are chosen to fit the interval and the reply delays, so changing one of these
 * means looking at the others.
 */
#include "ControllerFixture.h"

#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/Wait.h"
#include "controllers/VanstoreController.h"
#include "peers/RestPeer.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"
#include "view/User.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUrlQuery>

#include <memory>

namespace {

using Core::View::UserView;

// The application controller's search and catalogue actions against the REST peer serving
// the generated catalogue.
class ControllerCatalogueTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        // A static local is initialised only once, so the CA is added by the first test and not
        // again by each later one.
        static const bool trusted = [] {
            Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
            return true;
        }();
        (void)trusted;
        ControllerFixture::SetUp();
        ASSERT_TRUE(peer.listen());
        peer.serveCatalogue(catalogue);
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        controller->sender()->setRemote("localhost");
        user = controller->theUser();
        ASSERT_NE(user, nullptr);
        // Connected without a context object, so the lambda runs directly on the thread that emits
        // the signal. That is what lets it notice an emission from another thread; once
        // onGuiThread is false it stays false.
        QObject::connect(user->view(), &UserView::searchStatusChanged, [this](int status) {
            statuses.push_back(status);
            onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
        });
    }

    // The controller goes while the peer still runs and while statuses, which the connected lambda
    // writes to, still exists.
    void TearDown() override
    {
        controller.reset();
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // Starts from the current intervals, so only the search interval changes.
    void setSearchInterval(int ms)
    {
        Global::Controller::Intervals intervals = controller->intervals();
        intervals.searchMs = ms;
        controller->setIntervals(intervals);
    }

    // The names the store was asked for, in the order the peer recorded them. What follows the "?"
    // is parsed as the query, so "?name=abc" gives "abc"; a request without a name adds an empty
    // entry and still counts.
    QStringList searchedNames() const
    {
        QStringList names;
        for (const Peers::RestPeer::Request& request : peer.requests("/vanstore/applications/search")) {
            const QUrlQuery query(QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1)));
            names << query.queryItemValue("name", QUrl::FullyDecoded);
        }
        return names;
    }

    // The names in the JSON array the view holds, in its order. Text that isn't a JSON array gives
    // an empty list.
    QStringList shownResults() const
    {
        QStringList names;
        for (const QJsonValue& game : QJsonDocument::fromJson(user->view()->searchResults().toUtf8()).array())
            names << game.toObject().value("name").toString();
        return names;
    }

    // Looks only at the latest status: one that was passed through earlier doesn't count, and one
    // already reached ends the wait at once. To wait for the same status again, clear statuses
    // first.
    bool waitForStatus(int status, int ms = 5000)
    {
        return TestEnv::waitUntil([&] { return !statuses.empty() && statuses.back() == status; }, ms);
    }

    // Shared with the peer, so a test can set delays or look into the library while the peer is
    // serving it.
    std::shared_ptr<Peers::StoreCatalogue> catalogue = std::make_shared<Peers::StoreCatalogue>();
    Peers::RestPeer peer;
    Core::User* user = nullptr;
    std::vector<int> statuses;
    bool onGuiThread = true;
};

// The real interval: three keys within it give one search, for the last text, an interval
// after the last key.
TEST_F(ControllerCatalogueTest, TypingWithinTheDebounceRunsOneSearchForTheLastText)
{
    QElapsedTimer sinceLastKey;
    for (const char* text : {"a", "ab", "abc"}) {
        controller->searchGames(QString::fromLatin1(text));
        sinceLastKey.start();
        // Shorter than the search interval, so the next key arrives while the wait for the former
        // one is still on. The clock restarts with each key and ends up measuring from the last.
        TestEnv::settle(120);
    }
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !searchedNames().isEmpty(); }, 5000));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(sinceLastKey.elapsed(), 475);
    ASSERT_TRUE(waitForStatus(UserView::ResultsReady));
    // Leaves time for an unwanted further search to show up before the lists are compared.
    TestEnv::settle(100);
    EXPECT_EQ(searchedNames(), QStringList{"abc"});
    // One Searching for three keys: the status changes when a search runs and not with each key.
    EXPECT_EQ(statuses, (std::vector<int>{UserView::Searching, UserView::ResultsReady}));
    EXPECT_EQ(shownResults(), catalogue->namesMatching("abc"));
    EXPECT_TRUE(onGuiThread);
}

TEST_F(ControllerCatalogueTest, EmptyTextsAndCancelledSearches)
{
    setSearchInterval(40);
    // An empty text is a search too, shown as no search while it runs.
    controller->searchGames(QString());
    ASSERT_TRUE(waitForStatus(UserView::ResultsReady));
    EXPECT_EQ(statuses, (std::vector<int>{UserView::NoSearch, UserView::ResultsReady}));
    EXPECT_EQ(searchedNames(), QStringList{""});

    // Cancelled before the interval ends: nothing is asked.
    peer.clear();
    statuses.clear();
    controller->searchGames("Silent");
    controller->resetGamesSearch();
    // Five times the interval of 40 ms, so a timer that had not been cancelled would have fired
    // and asked the store by now.
    TestEnv::settle(200);
    EXPECT_TRUE(searchedNames().isEmpty());
    EXPECT_EQ(statuses, (std::vector<int>{UserView::NoSearch}));

    // Cancelled while the store answers: the late reply is not shown.
    catalogue->delaySearch("Crimson", 300);
    const QString before = user->view()->searchResults();
    controller->searchGames("Crimson");
    // Waits until the peer has the request, so the cancelling falls into the 300 ms before the
    // reply and not into the interval before the search.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return searchedNames().contains("Crimson"); }, 5000));
    controller->resetGamesSearch();
    // Twice the delay of the reply, so it has arrived by the time the view is checked.
    TestEnv::settle(600);
    EXPECT_EQ(statuses.back(), UserView::NoSearch);
    EXPECT_EQ(user->view()->searchResults(), before);
    EXPECT_TRUE(onGuiThread);
}

// A slow reply to an older text arrives after the newer text's reply: the newer one stays.
TEST_F(ControllerCatalogueTest, OverlappingSearchesShowTheNewestText)
{
    setSearchInterval(40);
    catalogue->delaySearch("Silent", 700);
    controller->searchGames("Silent");
    // The older search has to be at the store before the newer text is given; otherwise the
    // interval would merge the two into one search.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return searchedNames().contains("Silent"); }, 5000));
    controller->searchGames("Crimson");
    ASSERT_TRUE(waitForStatus(UserView::ResultsReady));
    EXPECT_EQ(shownResults(), catalogue->namesMatching("Crimson"));
    // The slow reply has come and gone.
    TestEnv::settle(1000);
    EXPECT_EQ(searchedNames(), (QStringList{"Silent", "Crimson"}));
    EXPECT_EQ(shownResults(), catalogue->namesMatching("Crimson"));
    // Two searches but only one ResultsReady: the late reply to "Silent" changes neither the
    // results nor the status.
    EXPECT_EQ(statuses, (std::vector<int>{UserView::Searching, UserView::Searching, UserView::ResultsReady}));
    EXPECT_TRUE(onGuiThread);
}

TEST_F(ControllerCatalogueTest, CatalogueActionsKeepTheStoresResultCode)
{
    // No current game yet: nothing is asked and the code stays.
    const int requests = peer.requests().size();
    // An id of -1 stands for the current game. As none has been fetched, both calls fail before a
    // request is made.
    EXPECT_FALSE(controller->addRemoveGame(true, -1));
    EXPECT_FALSE(controller->addRemoveRelatedGame(true, -1));
    EXPECT_EQ(controller->lastActionResultCode(), 0);
    EXPECT_EQ(peer.requests().size(), requests);

    // Makes game 6 the current one, which the -1 in the next call then refers to.
    ASSERT_TRUE(controller->vanstoreCtrl()->fetchGame(6));
    EXPECT_TRUE(controller->addRemoveGame(true, -1));
    EXPECT_TRUE(catalogue->inLibrary(6));
    EXPECT_EQ(controller->lastActionResultCode(), 200);
    // An id given outright is used as it is: the store answers 404 for 100000 and the controller
    // keeps that code, while 6 is then removed from the library.
    EXPECT_FALSE(controller->addRemoveRelatedGame(false, 100000));
    EXPECT_EQ(controller->lastActionResultCode(), 404);
    EXPECT_TRUE(controller->addRemoveRelatedGame(false, 6));
    EXPECT_FALSE(catalogue->inLibrary(6));

    ASSERT_TRUE(controller->vanstoreCtrl()->listInstalled(-1, -1, "", "", "", 1));
    Core::View::Vanstore::HomeGameItemModel* games = user->view()->games();
    const int rows = games->rowCount();
    // Row 0 is read next, so the list must not be empty. Taking the id from that row keeps the
    // test independent of which games are listed.
    ASSERT_GT(rows, 0);
    controller->removeGameFromList(
        games->data(games->index(0), Core::View::Vanstore::HomeGameItemModel::IdRole).toInt());
    EXPECT_EQ(games->rowCount(), rows - 1);

    EXPECT_TRUE(controller->fetchPlatformAndGenre());
    EXPECT_FALSE(user->view()->jsonPlatforms().isEmpty());
}

// A language switch asks the store again for its language-dependent lists, in the new
// language.
TEST_F(ControllerCatalogueTest, RetranslatingAsksTheStoreInTheNewLanguage)
{
    ASSERT_TRUE(controller->fetchPlatformAndGenre());
    // Taken before the switch, so that only what retranslate() asks for is counted; exactly one
    // more request is expected.
    const int before = peer.requests("/vanstore/applications/collections").size();
    controller->setLanguage("de-DE");
    EXPECT_TRUE(controller->retranslate());
    const QList<Peers::RestPeer::Request> asked = peer.requests("/vanstore/applications/collections");
    ASSERT_EQ(asked.size(), before + 1);
    EXPECT_EQ(asked.back().header("Accept-Language"), "de-DE");
    EXPECT_FALSE(user->view()->jsonCollections().isEmpty());
}

} // namespace
