/*
 * Exercises the two list models behind the store's home page: a paged list of games and a carousel
 * of banners, both filled from JSON. The tests feed pages or single records and read back through
 * roles, signals and paging counters. They cover replies that lack their record, default values, a
 * view that feeds the model from inside its reset, and updates from a worker thread while others
 * read.
 */
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "view/vanstore/CarouselModel.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using Core::View::Vanstore::CarouselModel;
using Core::View::Vanstore::HomeGameItemModel;
using nlohmann::json;

namespace {

// The meta record is written from the arguments, not from the rows, so a test can alter either one
// alone. Starting at id 1, row r holds id r + 1.
json gamesPage(int from, int to, int total, int page)
{
    json data = json::array();
    for (int id = from; id <= to; ++id)
        data.push_back({{"id", id}, {"name", "Game " + std::to_string(id)}, {"platform", {id % 3, 7}}});
    return {{"data", data}, {"meta", {{"from", from}, {"to", to}, {"total", total}, {"current_page", page}}}};
}

QVariant role(const QAbstractItemModel& model, int row, const char* name)
{
    // Looks the role number up by its name. QHash::key gives 0 for a name it does not hold, so a
    // misspelt role reads role 0 instead of failing here.
    const QHash<int, QByteArray> roles = model.roleNames();
    return model.data(model.index(row, 0), roles.key(name));
}

// In Fatal mode a breach of the model rules ends the test process at once. The testers are
// declared after their models and so are destroyed before them.
class CatalogueModels : public testing::Test
{
protected:
    HomeGameItemModel games;
    QAbstractItemModelTester gamesTester{&games, QAbstractItemModelTester::FailureReportingMode::Fatal};
    CarouselModel carousel;
    QAbstractItemModelTester carouselTester{&carousel, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// The model tester asks for more itself; the paging is read on a list of its own.
TEST(CatalogueModelPaging, PagesFollowTheServicesMetaRecord)
{
    HomeGameItemModel games;
    QSignalSpy more(&games, &HomeGameItemModel::needMore);
    QSignalSpy inserted(&games, &HomeGameItemModel::rowsInserted);
    games.setFrom(gamesPage(1, 40, 100, 1));
    EXPECT_EQ(games.rowCount(), 40);
    EXPECT_TRUE(games.canFetchMore({}));
    games.fetchMore({});
    ASSERT_EQ(more.count(), 1);
    // The signal carries 1, the page already loaded, although it is the second page that is
    // wanted.
    EXPECT_EQ(more.at(0).at(0).toInt(), 1);
    EXPECT_FALSE(games.canFetchMore({})) << "a second page is asked for only once";

    games.appendFrom(gamesPage(41, 80, 100, 2));
    ASSERT_EQ(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row, both included: 40 new rows
    // after 40 old ones are 40 to 79.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 40);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 79);
    EXPECT_EQ(games.loaded(), 80);
    EXPECT_EQ(games.currentPage(), 2);
    EXPECT_TRUE(games.canFetchMore({}));
    EXPECT_EQ(role(games, 79, "id").toInt(), 80);

    // A page shorter than its record announces only the rows it brings.
    json shortPage = gamesPage(81, 100, 100, 3);
    // Removes 15 of the 20 games and leaves ids 96 to 100, which become rows 80 to 84. The record
    // still says it reaches 100, and loaded() follows the record: 85 rows count as 100 loaded, so
    // paging ends.
    shortPage["data"].erase(shortPage["data"].begin(), shortPage["data"].begin() + 15);
    games.appendFrom(shortPage);
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 80);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 84);
    EXPECT_EQ(games.loaded(), 100);
    EXPECT_FALSE(games.canFetchMore({}));
}

// Paging records at the edges of int stay numbers the model can add up: a page that says
// it holds every row leaves nothing to fetch, whatever comes after it.
TEST(CatalogueModelPaging, RecordsAtTheEdgesOfIntAddUp)
{
    const int lowest = std::numeric_limits<int>::min();
    const int highest = std::numeric_limits<int>::max();
    HomeGameItemModel games;
    json first = gamesPage(1, 2, 2, 1);
    // The span from lowest to highest does not fit an int, so a plain to - from + 1 would
    // overflow.
    first["meta"] = {{"from", lowest}, {"to", highest}, {"total", highest}, {"current_page", highest}};
    games.setFrom(first);
    EXPECT_EQ(games.rowCount(), 2);
    EXPECT_EQ(games.loaded(), games.total());
    EXPECT_FALSE(games.canFetchMore({}));
    json next = gamesPage(3, 4, 4, 2);
    next["meta"] = {{"from", lowest}, {"to", highest}, {"total", highest}, {"current_page", 2}};
    // The same page twice is not merged: 2 + 2 + 2 rows and the single game make 7. Adding that
    // game normally raises the total by one, for which a total at the top of int has no room.
    games.appendFrom(next);
    games.appendFrom(next);
    games.addGame({{"id", 99}});
    EXPECT_TRUE(TestEnv::waitUntil([&] { return games.rowCount() == 7; }, 2000));
    EXPECT_EQ(games.loaded(), games.total());
    EXPECT_FALSE(games.canFetchMore({}));
    EXPECT_EQ(games.currentPage(), 2);
}

TEST_F(CatalogueModels, RepliesWithoutTheirRecordChangeNothing)
{
    TestEnv::LogCapture log;
    games.setFrom(gamesPage(1, 3, 3, 1));
    carousel.updateFrom(json::array({{{"id", 5}, {"title", "Banner"}}}));
    // The spies start after the first fill, so they count only what the incomplete replies cause.
    QSignalSpy gamesReset(&games, &HomeGameItemModel::modelReset);
    QSignalSpy gamesInserted(&games, &HomeGameItemModel::rowsInserted);
    QSignalSpy carouselReset(&carousel, &CarouselModel::modelReset);

    const json noMeta = {{"data", json::array({{{"id", 9}}})}};
    games.setFrom(noMeta);
    games.appendFrom(noMeta);
    games.appendFrom(json::array());
    // The carousel wants the array itself; an object that wraps it under a key is refused, and a
    // null counts as empty.
    carousel.updateFrom({{"data", json::array()}});
    carousel.updateFrom(nullptr);

    EXPECT_EQ(gamesReset.count() + gamesInserted.count() + carouselReset.count(), 0);
    EXPECT_EQ(games.rowCount(), 3);
    EXPECT_EQ(carousel.rowCount(), 1);
    EXPECT_EQ(log.count("HomeGameItemModel: not contains [meta]"), 1) << "appendFrom ignores silently";
    EXPECT_EQ(log.count("CarouselModel: not an array"), 1);
    EXPECT_EQ(log.count("CarouselModel: empty json"), 1);
}

TEST_F(CatalogueModels, SingleGamesAreAddedReplacedAndRemovedInPlace)
{
    games.setFrom(gamesPage(1, 40, 100, 1));
    QSignalSpy changed(&games, &HomeGameItemModel::dataChanged);
    QSignalSpy removed(&games, &HomeGameItemModel::rowsRemoved);

    // A new game goes in at row 0 and moves the others down; total and loaded grow with it. A
    // record without an id is ignored.
    games.addGame({{"id", 500}, {"name", "New"}});
    EXPECT_EQ(games.rowCount(), 41);
    EXPECT_EQ(role(games, 0, "id").toInt(), 500);
    EXPECT_EQ(role(games, 1, "id").toInt(), 1);
    EXPECT_EQ(games.total(), 101);
    EXPECT_EQ(games.loaded(), 41);
    games.addGame({{"name", "No id"}});
    EXPECT_EQ(games.rowCount(), 41);

    EXPECT_FALSE(games.remove(12345));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_TRUE(games.remove(500));
    EXPECT_EQ(games.rowCount(), 40);
    EXPECT_EQ(games.total(), 100);

    EXPECT_FALSE(role(games, 4, "installed").toBool());
    // Matched by id, not by row: with game 500 gone again, id 5 is back at row 4. An unknown or
    // absent id returns false.
    EXPECT_TRUE(games.updateGame({{"id", 5}, {"installed", true}, {"name", "Game 5"}}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 4);
    EXPECT_TRUE(role(games, 4, "installed").toBool());
    EXPECT_TRUE(games.isInstalled(4));
    EXPECT_FALSE(games.updateGame({{"id", 777}}));
    EXPECT_FALSE(games.updateGame({{"installed", true}}));
}

TEST_F(CatalogueModels, RecordsReadWithTheirDefaults)
{
    games.setFrom({{"data",
                    {{{"id", 1}, {"platform", json::array()}, {"monetizeType", "free"}, {"genre", {4, 6}}},
                     {{"id", 2}, {"platform", nullptr}, {"name", nullptr}},
                     {{"id", 3}, {"platform", {9, 2}}, {"storePromo", "onsale"}}}},
                   {"meta", {{"from", 1}, {"to", 3}, {"total", 3}, {"current_page", 1}}}});
    // The platform role gives the first entry of the list, or -1 if the list is empty or null.
    // hasPlatform looks through the whole list, so game 3 with 9 and 2 also answers to 2.
    EXPECT_EQ(role(games, 0, "platform").toInt(), -1);
    EXPECT_EQ(role(games, 1, "platform").toInt(), -1);
    EXPECT_EQ(role(games, 2, "platform").toInt(), 9);
    EXPECT_EQ(role(games, 1, "name").toString(), QString());
    EXPECT_EQ(role(games, 2, "storePromo").toString(), "onsale");
    EXPECT_TRUE(games.isFree(0));
    EXPECT_FALSE(games.isFree(2));
    EXPECT_TRUE(games.hasGenre(0, 6));
    EXPECT_TRUE(games.hasPlatform(2, 2));
    EXPECT_FALSE(games.hasPlatform(0, 2));

    carousel.updateFrom(json::array({{{"title", "Only a title"}}, {{"id", 3}, {"appId", 8}, {"external", true}}}));
    EXPECT_EQ(role(carousel, 0, "id").toInt(), -1);
    EXPECT_EQ(role(carousel, 0, "appId").toInt(), -1);
    EXPECT_FALSE(role(carousel, 0, "external").toBool());
    EXPECT_EQ(role(carousel, 1, "appId").toInt(), 8);
    EXPECT_TRUE(role(carousel, 1, "external").toBool());
}

// The views read the models again inside endResetModel: a reader that answers a reset by
// feeding the model (as the home page asks for the next data) must not find the model's lock
// still held.
TEST_F(CatalogueModels, AViewMayFeedTheModelFromItsResetHandler)
{
    // Only the first reset feeds the model, or the handler would call itself without end. The
    // first update brings one row, its handler brings two and causes the second reset, and those
    // two rows must remain when the outer call returns.
    int resets = 0;
    QObject view;
    QObject::connect(&carousel, &CarouselModel::modelReset, &view, [&] {
        if (++resets == 1)
            carousel.updateFrom(json::array({{{"id", 2}}, {{"id", 3}}}));
    });
    carousel.updateFrom(json::array({{{"id", 1}}}));
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(carousel.rowCount(), 2);
}

TEST_F(CatalogueModels, WorkerThreadsResetWhileTheViewReads)
{
    constexpr int cRounds = 200;
    std::atomic<bool> readerStop{false};
    // Atomic because the reader thread and this one both count into it.
    std::atomic<int> badReads{0};
    // A view on the GUI thread reads every row after each change.
    QObject view;
    const auto readAll = [&] {
        // The row count is read anew on each step. An absent row would read as 0 and count as bad,
        // so on this thread rows must not vanish between rowCount and data.
        for (int row = 0; row < games.rowCount(); ++row) {
            if (role(games, row, "id").toInt() <= 0)
                ++badReads;
        }
        for (int row = 0; row < carousel.rowCount(); ++row) {
            if (role(carousel, row, "id").toInt() <= 0)
                ++badReads;
        }
    };
    // With the view as context object, readAll runs on the view's thread whichever thread emits
    // the reset.
    QObject::connect(&games, &HomeGameItemModel::modelReset, &view, readAll);
    QObject::connect(&carousel, &CarouselModel::modelReset, &view, readAll);
    // A reader on another thread takes the game list's lock.
    std::thread reader([&] {
        while (!readerStop.load()) {
            // The list may shrink between the count and the read, so here an invalid value is no
            // error; only a valid id of 0 or less is.
            const QVariant id = role(games, games.rowCount() - 1, "id");
            if (id.isValid() && id.toInt() <= 0)
                ++badReads;
        }
    });
    std::thread writer([&] {
        for (int round = 1; round <= cRounds; ++round) {
            // The length changes from round to round, between 1 and 17 games and 1 and 5 banners,
            // so a stale row number can point past the end.
            games.setFrom(gamesPage(1, 1 + round % 17, 50, 1));
            json banners = json::array();
            for (int id = 1; id <= 1 + round % 5; ++id)
                banners.push_back({{"id", id}});
            carousel.updateFrom(banners);
        }
    });
    // This thread handles no events while it joins, so the models must not make the writer wait
    // for it. Updates still pending land during the wait below, which looks for the last round: 1
    // + 200 % 17 = 14 games and 1 + 200 % 5 = 1 banner.
    writer.join();
    const bool settled = TestEnv::waitUntil(
        [&] { return games.rowCount() == 1 + cRounds % 17 && carousel.rowCount() == 1 + cRounds % 5; }, 5000);
    // The reader is joined before the assertion, which returns from the test on failure:
    // destroying a std::thread that is still joinable ends the process.
    readerStop.store(true);
    reader.join();
    ASSERT_TRUE(settled);
    EXPECT_EQ(badReads.load(), 0);
    // Resets from a worker must leave the model living on the GUI thread.
    EXPECT_EQ(games.thread(), QThread::currentThread());
}

} // namespace
