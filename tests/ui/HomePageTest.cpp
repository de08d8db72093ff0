#include "PageFixture.h"

#include "base/Settings.h"
#include "common/QuickItems.h"
#include "ui/pages/GameFilters.h"
#include "ui/pages/HomePage.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <QUrlQuery>

#include <functional>

namespace {

using VtrlUI::Pages::GameFilters;
using VtrlUI::Pages::HomePage;
using HomeModel = Core::View::Vanstore::HomeGameItemModel;

class HomePageTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        page = qobject_cast<HomePage*>(pages->page(VtrlUI::Home));
        ASSERT_NE(page, nullptr);
        QObject::connect(page, &HomePage::gamesFetched, [this](int, bool ok) { fetched += ok ? 1 : 0; });
    }

    // Waits for the page's tasks and for what they posted to the GUI thread.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            page->waitForTasks();
            TestEnv::settle(20);
        }
    }

    std::vector<int> shownIds() const
    {
        HomeModel* games = user->view()->games();
        std::vector<int> ids;
        for (int row = 0; row < games->rowCount(); ++row)
            ids.push_back(games->data(games->index(row), HomeModel::IdRole).toInt());
        return ids;
    }

    std::vector<int> firstPage(std::vector<int> ids) const
    {
        ids.resize(std::min<size_t>(ids.size(), size_t(catalogue->perPage())));
        return ids;
    }

    // The query of the newest request for a list.
    QUrlQuery lastListQuery(const QByteArray& route) const
    {
        const QList<Peers::RestPeer::Request> sent = peer.requests(route);
        if (sent.isEmpty())
            return {};
        const QByteArray target = sent.back().target;
        return QUrlQuery(QString::fromUtf8(target.mid(target.indexOf('?') + 1)));
    }

    HomePage* page = nullptr;
    int fetched = 0;
};

TEST(GameFilters, PackedFormKeepsOlderReadersRight)
{
    struct Case
    {
        GameFilters filters;
        int packed;
        GameFilters readBack;
    };
    const Case cases[] = {
        {{0, -1, -1, false, false}, 0x00FFFF00, {0, -1, -1, false, false}},
        {{3, 5, 254, true, false}, 0x01FE0503, {3, 5, 254, true, false}},
        {{2, 0, 0, false, true}, 0x02000002, {2, 0, 0, false, true}},
        // A byte cannot hold these: the packed form says any, not a wrong id.
        {{1, 270, 300, true, true}, 0x03FFFF01, {1, -1, -1, true, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.filters.packed(), c.packed);
        EXPECT_TRUE(GameFilters::fromPacked(c.packed) == c.readBack);
    }
}

TEST_F(HomePageTest, FiltersAreSavedWithWideIdsAndRestoredOnTheGuiThread)
{
    Global::Settings* settings = controller->settings();
    // Saved by an older client: the packed form alone, "new" on My Games.
    settings->saveFilterSettings(-1, GameFilters{1, 4, 3, false, false}.packed());
    std::vector<bool> onGui;
    for (auto signal : {&HomePage::activePlatformChanged, &HomePage::activeGenreChanged})
        QObject::connect(page, signal, [&] { onGui.push_back(QThread::currentThread() == qApp->thread()); });
    pages->showPage(VtrlUI::Home);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return fetched >= 1; }, 10000));
    EXPECT_EQ(page->activePlatform(), 3);
    EXPECT_EQ(page->activeGenre(), 4);
    EXPECT_EQ(page->activeSorting(), 0);
    EXPECT_EQ(lastListQuery("/vanstore/applications/installed").queryItemValue("orderBy"), "started");
    EXPECT_EQ(onGui, (std::vector<bool>{true, true}));

    page->gamesListTypeClicked(1, 1);
    settle();
    page->platformFilterClicked(Peers::StoreCatalogue::cWidePlatform);
    page->genreFilterClicked(Peers::StoreCatalogue::cWideGenre);
    page->freeClicked();
    page->sortingClicked(2);
    settle();
    const QUrlQuery query = lastListQuery("/vanstore/applications");
    EXPECT_EQ(query.queryItemValue("collection"), "1");
    EXPECT_EQ(query.queryItemValue("platform"), "300");
    EXPECT_EQ(query.queryItemValue("genre"), "270");
    EXPECT_EQ(query.queryItemValue("monetizeType"), "free");
    EXPECT_EQ(query.queryItemValue("orderBy"), "az");
    EXPECT_EQ(shownIds(), firstPage(catalogue->list(1, 300, 270, true, false, "az", false)));

    // Another page object reads them back, wide ids whole.
    HomePage again(pages.get(), VtrlUI::PageData{nullptr, controller.get(), platform, dialogs.get()});
    again.gamesListTypeClicked(1, 1);
    again.waitForTasks();
    EXPECT_EQ(again.activePlatform(), 300);
    EXPECT_EQ(again.activeGenre(), 270);
    EXPECT_TRUE(again.showFree());
    EXPECT_EQ(again.activeSorting(), 2);
}

// Filter changes faster than the store answers: the loads queue behind each other on the
// page's own thread, the GUI thread is never held up, and of the queued loads only the
// newest runs.
TEST_F(HomePageTest, QuickFilterChangesNeitherBlockNorShowAnOlderList)
{
    page->gamesListTypeClicked(1, 1);
    settle();
    peer.clear();
    catalogue->delayLists(400);
    QElapsedTimer clicks;
    clicks.start();
    for (int platform : {1, 2, 3, 300}) {
        page->platformFilterClicked(platform);
        TestEnv::settle(20);
    }
    // A GUI thread that waited for each load would need 400 ms for every click after the
    // first; a loaded machine may take longer than the clicks' own 80 ms.
    EXPECT_LT(clicks.elapsed(), 1000);
    settle();
    QStringList asked;
    for (const Peers::RestPeer::Request& request : peer.requests("/vanstore/applications")) {
        const QByteArray target = request.target;
        asked << QUrlQuery(QString::fromUtf8(target.mid(target.indexOf('?') + 1))).queryItemValue("platform");
    }
    EXPECT_EQ(asked, (QStringList{"1", "300"}));
    EXPECT_EQ(shownIds(), firstPage(catalogue->list(1, 300, -1, false, false, "popularity", false)));
}

TEST_F(HomePageTest, HomePagePagesThroughTheCatalogueAndOpensGames)
{
    pages->showPage(VtrlUI::Home);
    ASSERT_TRUE(page->qmlPage()->isVisible());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return fetched >= 1; }, 10000));
    QQuickItem* grid = item(VtrlUI::Home, "home.grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(firstPage(shownIds()), firstPage(catalogue->list(-1, -1, -1, false, false, "started", true)));

    // The whole catalogue, page by page, as the grid scrolls to its end.
    page->gamesListTypeClicked(1, 1);
    settle();
    const std::vector<int> all = catalogue->list(1, -1, -1, false, false, "popularity", false);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] {
            QMetaObject::invokeMethod(grid, "positionViewAtEnd");
            return shownIds().size() == all.size();
        },
        30000));
    EXPECT_EQ(shownIds(), all);
    QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
    TestEnv::settle(1500);
    screenshot(QStringLiteral("home"));

    // A card opens its game; a game the store does not know gives the warning.
    page->gameClicked(uint(all[3]));
    EXPECT_EQ(pages->currentPage(), VtrlUI::PageID::Game);
    EXPECT_TRUE(pages->page(VtrlUI::Game)->qmlPage()->isVisible());
    EXPECT_FALSE(page->qmlPage()->isVisible());
    EXPECT_EQ(user->currentGamePK(), all[3]);
    page->gameClicked(100000u);
    EXPECT_TRUE(dialogs->visible());
    EXPECT_EQ(dialogs->text(), TextsManager::_gTexts->get(GTexts::Txt_Cpp_CouldNotFetchGameInfo));
    dialogs->hide();

    // Adding from a card reaches the library and reloads the list; removing it on My Games
    // takes its card away.
    const int game = all[0];
    ASSERT_FALSE(catalogue->inLibrary(game));
    EXPECT_TRUE(page->addGameClicked(game));
    settle();
    EXPECT_TRUE(catalogue->inLibrary(game));
    page->gamesListTypeClicked(0, -1);
    settle();
    ASSERT_NE(std::find(shownIds().begin(), shownIds().end(), game), shownIds().end());
    const std::vector<int> before = shownIds();
    EXPECT_TRUE(page->removeGameClicked(game));
    settle();
    EXPECT_FALSE(catalogue->inLibrary(game));
    EXPECT_EQ(shownIds().size(), before.size() - 1);
}

// What a card shows: the label of its promotion unless the mouse is over it, the notice of
// its licence with the game's name and publisher for a game under one, and under the mouse
// its buttons, of which the library button adds the game.
TEST_F(HomePageTest, ACardShowsItsPromotionItsLicenceAndUnderTheMouseItsButtons)
{
    pages->showPage(VtrlUI::Home);
    page->gamesListTypeClicked(1, 1);
    settle();
    QQuickItem* grid = item(VtrlUI::Home, "home.grid");
    ASSERT_NE(grid, nullptr);
    const std::vector<int> all = catalogue->list(1, -1, -1, false, false, "popularity", false);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] {
            QMetaObject::invokeMethod(grid, "positionViewAtEnd");
            return shownIds().size() == all.size();
        },
        30000));
    QQuickWindow* window = pageWindow->window();
    // The cards are the grid's: found in the scene, not among the page's children.
    const auto card = [&](const std::string& name) {
        return TestEnv::findItem(page->qmlPage(), QString::fromStdString(name));
    };
    // The texts shown inside the card's picture, as the user reads them.
    const auto shownTexts = [](QQuickItem* frame) {
        QStringList texts;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            if (!at->isVisible())
                return;
            if (at->inherits("QQuickText"))
                texts << at->property("text").toString();
            for (QQuickItem* child : at->childItems())
                walk(child);
        };
        walk(frame);
        return texts;
    };
    const QString onSale = TextsManager::_gTexts->get(GTexts::Txt_Game_OnSale).toUpper();
    const QString play = TextsManager::_gTexts->get(GTexts::Txt_Global_Play).toUpper();
    const QString installAndPlay = TextsManager::_gTexts->get(GTexts::Txt_Global_InstallAndPlay);
    struct Case
    {
        const char* what;
        std::function<bool(const QJsonObject&)> pick;
    };
    const Case cases[] = {
        {"on sale", [](const QJsonObject& g) { return g["storePromo"] == "onsale" && !g["underEula"].toBool(); }},
        {"under a licence", [](const QJsonObject& g) { return g["underEula"].toBool(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto found = std::find_if(all.begin(), all.end(), [&](int id) {
            const QJsonObject game = catalogue->game(id);
            return c.pick(game) && !game["maintenance"].toBool() && !game["unavailable"].toBool() &&
                   !catalogue->inLibrary(id);
        });
        ASSERT_NE(found, all.end());
        const int index = static_cast<int>(found - all.begin());
        const QJsonObject game = catalogue->game(*found);
        const bool eula = game["underEula"].toBool();
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0)); // Beginning
        const std::string frameName = "home.gameCard.frame" + std::to_string(index);
        QQuickItem* frame = nullptr;
        ASSERT_TRUE(
            TestEnv::waitUntil([&] { return (frame = card(frameName)) != nullptr && frame->isVisible(); }, 5000));
        const QPoint centre = frame->mapToScene(QPointF(frame->width() / 2, frame->height() / 2)).toPoint();

        QTest::mouseMove(window, QPoint(centre.x(), 5));
        TestEnv::settle(200);
        const QStringList away = shownTexts(frame);
        EXPECT_EQ(away.contains(onSale), game["storePromo"] == "onsale") << away.join('|').toStdString();
        EXPECT_EQ(away.contains(game["name"].toString()), eula) << away.join('|').toStdString();
        EXPECT_EQ(away.contains(game["publisher"].toString()), eula) << away.join('|').toStdString();
        EXPECT_FALSE(away.contains(play) || away.contains(installAndPlay)) << away.join('|').toStdString();

        QTest::mouseMove(window, centre);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shownTexts(frame).contains("+"); }, 5000));
        const QStringList over = shownTexts(frame);
        EXPECT_FALSE(over.contains(onSale)) << over.join('|').toStdString();
        EXPECT_TRUE(over.contains(eula ? installAndPlay : play)) << over.join('|').toStdString();
        QQuickItem* library = card("home.gameCard.library" + std::to_string(index));
        ASSERT_NE(library, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          library->mapToScene(QPointF(library->width() / 2, library->height() / 2)).toPoint());
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] {
                page->waitForTasks();
                return catalogue->inLibrary(*found);
            },
            10000));
        settle();
        QTest::mouseMove(window, QPoint(centre.x(), 5));
    }
}

// The tray's list entries bring the page up on that tab, with its collection's list; the
// profile entry is another page's.
TEST_F(HomePageTest, TrayEntriesShowTheirListTab)
{
    pages->showPage(VtrlUI::Login);
    page->onSysTrayAction(Controllers::Profile);
    EXPECT_EQ(pages->currentPage(), VtrlUI::Login);
    page->onSysTrayAction(Controllers::Library);
    EXPECT_EQ(pages->currentPage(), VtrlUI::Home);
    settle();
    EXPECT_EQ(page->gameListMode(), 1);
    EXPECT_EQ(page->collectionId(), 1);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] { return lastListQuery("/vanstore/applications").queryItemValue("collection") == "1"; }, 10000));
    page->onSysTrayAction(Controllers::MyGames);
    settle();
    EXPECT_EQ(page->gameListMode(), 0);
    EXPECT_EQ(page->collectionId(), -1);
}

} // namespace
