/*
 * Calls the store controller against a peer that plays the store, then compares what the user's
 * view holds with the fixture's catalogue. The calls return only when their result is in place, so
 * the tests read models, JSON texts and the last status straight afterwards, without waiting.
 * State builds up within a test: pages extend one list, and adding or fetching a game moves the
 * current game that later checks read. Failing replies are scripted for one path at a time, after
 * good content has been loaded, to show that the content stays.
 */
#include "StoreFixture.h"

#include "controllers/VanstoreController.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QUrlQuery>

namespace {

using Controllers::VanstoreController;
using Core::View::Vanstore::HomeGameItemModel;

class VanstoreControllerTest : public StoreFixture
{
protected:
    // Returns the ids in row order, so comparing two results checks the order of the cards as well
    // as which games are there.
    std::vector<int> shownIds() const
    {
        // Inside a const method the fixture's user is const too; the cast lets the helper stay
        // const while it reaches the model.
        HomeGameItemModel* games = const_cast<Core::User&>(user).view()->games();
        std::vector<int> ids;
        for (int row = 0; row < games->rowCount(); ++row)
            ids.push_back(games->data(games->index(row), HomeGameItemModel::IdRole).toInt());
        return ids;
    }

    bool shownInstalled(int id) const
    {
        HomeGameItemModel* games = const_cast<Core::User&>(user).view()->games();
        for (int row = 0; row < games->rowCount(); ++row) {
            if (games->data(games->index(row), HomeGameItemModel::IdRole).toInt() == id)
                return games->data(games->index(row), HomeGameItemModel::InstalledRole).toBool();
        }
        // A missing game fails the test here, so the false returned below cannot pass for "listed
        // but not installed".
        ADD_FAILURE() << "game " << id << " is not listed";
        return false;
    }

    // The pointer is taken while the fixture object is being constructed, so sender must be set by
    // the base constructor; one created in SetUp() would come too late.
    VanstoreController store{sender.get(), &user};
};

TEST_F(VanstoreControllerTest, PlatformAndGenreListsComeFromTheStoreAndSurviveLanguageChanges)
{
    ASSERT_TRUE(store.updatePlatformsAndGenre());
    // The lists are fetched once, and rounds two and three see what retranslate() rebuilt. A
    // second "All Platforms" row would break the size of 6, and an icon path prefixed twice would
    // break the comparisons.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QJsonArray platforms = array(user.view()->jsonPlatforms());
        ASSERT_EQ(platforms.size(), 6);
        // The first row is the entry for no filter: its id of -1 is what the listing calls take
        // for any platform, and its icon is the bare folder.
        EXPECT_EQ(platforms[0].toObject(),
                  (QJsonObject{{"id", -1}, {"name", "All Platforms"}, {"icon", "qrc:/img/platforms/"}}));
        EXPECT_EQ(platforms[1].toObject().value("icon").toString(), "qrc:/img/platforms/steam.png");
        EXPECT_EQ(platforms[3].toObject().value("icon").toString(), "qrc:/img/platforms/gog.png");
        EXPECT_EQ(platforms[4].toObject(),
                  (QJsonObject{{"id", 300}, {"name", "Wide"}, {"icon", "qrc:/img/platforms/wide.png"}}));
        // A platform without a name keeps its row and gets the default icon.
        EXPECT_EQ(platforms[5].toObject(),
                  (QJsonObject{{"id", 16}, {"name", ""}, {"icon", "qrc:/img/platforms/default.svg"}}));
        // The lookup by id gives the svg, while the JSON list gives the png of the same platform.
        EXPECT_EQ(user.platformIcon(3), "qrc:/img/platforms/gog.svg");
        EXPECT_EQ(user.platformIcon(300), "qrc:/img/platforms/wide.svg");
        EXPECT_EQ(user.platformName(300), "Wide");
        EXPECT_EQ(user.platformIcon(-1), "");
        const QJsonArray genres = array(user.view()->jsonGenres());
        ASSERT_EQ(genres.size(), 6);
        EXPECT_EQ(genres[0].toObject().value("name").toString(), "All Genres");
        EXPECT_EQ(genres[5].toObject().value("id").toInt(), 270);
        EXPECT_TRUE(store.retranslate());
    }

    // A failed platforms request keeps the lists built before.
    const QString before = user.view()->jsonPlatforms();
    peer.script("GET", "/vanstore/applications/platforms", Peers::RestPeer::Reply::of(500, "{}"));
    EXPECT_FALSE(store.updatePlatformsAndGenre());
    EXPECT_EQ(user.view()->jsonPlatforms(), before);
}

// Every filter reaches the store and the pages add up to the store's own list.
TEST_F(VanstoreControllerTest, ListsPageThroughTheCatalogueWithEveryFilter)
{
    struct Case
    {
        // -1 stands for the installed games and sends the case through listInstalled(), which
        // takes no collection.
        int collection;
        int platform;
        int genre;
        const char* monetizeType;
        const char* controller;
        const char* orderBy;
    };
    const Case cases[] = {
        {1, -1, -1, "", "", "popularity"}, {1, 300, -1, "", "", "az"},      {2, -1, 270, "", "true", "za"},
        {3, 2, -1, "free", "", "new"},     {-1, -1, -1, "", "", "started"}, {-1, 300, 4, "", "", "az"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collection << " " << c.platform << " " << c.genre << " " << c.orderBy);
        const std::vector<int> expected =
            catalogue->list(c.collection, c.platform, c.genre, std::string(c.monetizeType) == "free",
                            std::string(c.controller) == "true", c.orderBy, c.collection == -1);
        // An empty list would give zero pages: nothing would be requested, and the rows of the
        // case before would be compared.
        ASSERT_FALSE(expected.empty());
        // Rounds up so that a partly filled last page is requested too: 21 games at 10 a page give
        // (21 + 9) / 10 = 3.
        const int pages = (int(expected.size()) + catalogue->perPage() - 1) / catalogue->perPage();
        // Pages count from 1 and go in order. The first must replace the rows of the case before
        // and the later ones append, or the comparison after the loop fails.
        for (int page = 1; page <= pages; ++page) {
            const bool ok =
                c.collection == -1
                    ? store.listInstalled(c.platform, c.genre, c.monetizeType, c.controller, c.orderBy, page)
                    : store.listAll(c.collection, c.platform, c.genre, c.monetizeType, c.controller, c.orderBy, page);
            ASSERT_TRUE(ok);
            EXPECT_EQ(store.lastStatus(), 200);
        }
        EXPECT_EQ(shownIds(), expected);
        EXPECT_FALSE(user.view()->games()->canFetchMore({}));
    }

    // A failed page keeps what is shown.
    const std::vector<int> shown = shownIds();
    peer.script("GET", "/vanstore/applications", Peers::RestPeer::Reply::of(503, "{}"));
    EXPECT_FALSE(store.listAll(1, -1, -1, "", "", "", 1));
    EXPECT_EQ(store.lastStatus(), 503);
    EXPECT_EQ(shownIds(), shown);
}

TEST_F(VanstoreControllerTest, AddingAndRemovingFollowTheLibrary)
{
    ASSERT_TRUE(store.listAll(2, -1, -1, "", "", "new", 1));
    const std::vector<int> listed = shownIds();
    // Makes sure the game starts outside the library, so that finding it there later proves the
    // call added it.
    ASSERT_FALSE(catalogue->inLibrary(listed[0]));

    // Listed: the card changes in place and the game becomes the current one.
    ASSERT_TRUE(store.addRemoveGame(listed[0], true));
    EXPECT_TRUE(catalogue->inLibrary(listed[0]));
    EXPECT_TRUE(shownInstalled(listed[0]));
    EXPECT_EQ(shownIds(), listed);
    EXPECT_EQ(user.currentGamePK(), listed[0]);
    EXPECT_TRUE(object(user.view()->jsonCurrentGame()).value("installed").toBool());

    // Not listed (odd ids are not in collection 2): it comes first.
    ASSERT_TRUE(store.addRemoveGame(5, true));
    EXPECT_EQ(shownIds().front(), 5);
    EXPECT_EQ(int(shownIds().size()), int(listed.size()) + 1);

    ASSERT_TRUE(store.addRemoveGame(listed[0], false));
    EXPECT_FALSE(catalogue->inLibrary(listed[0]));
    EXPECT_FALSE(object(user.view()->jsonCurrentGame()).value("installed").toBool());

    // Related games change the library and the card, not the current game.
    ASSERT_TRUE(store.fetchGame(9));
    ASSERT_TRUE(store.addRemoveRelatedGame(listed[1], true));
    EXPECT_TRUE(shownInstalled(listed[1]));
    EXPECT_EQ(user.currentGamePK(), 9);

    for (bool add : {true, false}) {
        EXPECT_FALSE(store.addRemoveGame(100000, add));
        EXPECT_EQ(store.lastStatus(), 404);
        EXPECT_FALSE(store.addRemoveRelatedGame(100000, add));
        EXPECT_EQ(store.lastStatus(), 404);
    }
    // A failed fetch leaves the current game as it was.
    EXPECT_FALSE(store.fetchGame(100000));
    EXPECT_EQ(user.currentGamePK(), 9);
}

// The texts arrive at the store as typed, whatever characters they hold.
TEST_F(VanstoreControllerTest, SearchTextsArriveIntact)
{
    const QString texts[] = {"C++",
                             "a&b",
                             "100%",
                             "#",
                             QString::fromUtf8("Caf\xC3\xA9 \xC3\x9C"),
                             QString::fromUtf8("\xE6\x98\x9F\xE7\x90\x83"),
                             "star wars",
                             "a=b?c/d"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Forgets the requests of the text before, so that exactly one search is expected for each
        // text.
        peer.clear();
        store.searchGames(text.toStdString());
        const QList<Peers::RestPeer::Request> sent = peer.requests("/vanstore/applications/search");
        ASSERT_EQ(sent.size(), 1);
        const QByteArray target = sent[0].target;
        // The first question mark starts the query, even for the text that holds one itself.
        const QUrlQuery query(QString::fromUtf8(target.mid(target.indexOf('?') + 1)));
        // One item means that no character split the text: "a&b" sent unescaped would parse as
        // name=a and a second item b.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 1);
        EXPECT_EQ(query.queryItemValue("name", QUrl::FullyDecoded), text);
        QStringList names;
        for (const QJsonValue& game : array(user.view()->searchResults()))
            names << game.toObject().value("name").toString();
        EXPECT_EQ(names, catalogue->namesMatching(text));
    }
}

} // namespace
