#include "PageFixture.h"
#include "common/QuickItems.h"

#include "controllers/VanstoreController.h"
#include "ui/pages/GamePage.h"
#include "ui/pages/HomePage.h"
#include "view/INavigationController.h"
#include "view/vanstore/HomeGameItemModel.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <cmath>

namespace {

using VtrlUI::Pages::GamePage;
using VtrlUI::Pages::HomePage;
using HomeModel = Core::View::Vanstore::HomeGameItemModel;

// SDL's game-controller events as the input thread hands them over.
constexpr int cAxis = 0x650;
constexpr int cButtonDown = 0x651;
constexpr int cButtonUp = 0x652;
enum Button {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LB = 9,
    RB = 10,
    Up = 11,
    Down = 12,
    Left = 13,
    Right = 14,
};
constexpr int cRightTrigger = 5;

// The home and game pages driven by a pad: the real navigation controller maps SDL's events
// and hands them to the page manager, whose current page moves through its groups.
class CatalogueNavigationTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        if (HasFatalFailure())
            return;
        home = qobject_cast<HomePage*>(pages->page(VtrlUI::Home));
        game = qobject_cast<GamePage*>(pages->page(VtrlUI::Game));
        ASSERT_TRUE(home && game);
        nav = controller->navigationController();
        ASSERT_NE(nav, nullptr);
        nav->addNavigationSender(1, pages.get());
        model->setControllerUsed(true);
        QObject::connect(home, &HomePage::gamesFetched, [this](int, bool ok) { fetched += ok ? 1 : 0; });
    }

    void press(Button button)
    {
        nav->receive(cButtonDown, button, 1);
        nav->receive(cButtonUp, button, 0);
        TestEnv::settle(30);
    }
    void trigger(int value)
    {
        nav->receive(cAxis, cRightTrigger, value);
        TestEnv::settle(30);
    }

    QQuickItem* item(VtrlUI::PageID id, const char* name) const
    {
        return TestEnv::findItem(pages->page(id)->qmlPage(), QString::fromLatin1(name));
    }

    bool focused(VtrlUI::PageID id, const char* name) const
    {
        QQuickItem* found = item(id, name);
        return found && found->property("navFocus").toBool();
    }
    QQuickItem* grid() const { return item(VtrlUI::Home, "home.grid"); }
    int currentCard() const { return grid()->property("currentIndex").toInt(); }
    int cardId(int row) const
    {
        HomeModel* games = user->view()->games();
        return games->data(games->index(row), HomeModel::IdRole).toInt();
    }
    // The first page of My Games is on the grid, the filter panel's group is active.
    void showHome()
    {
        pages->showPage(VtrlUI::Home);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return fetched >= 1; }, 10000));
        home->waitForTasks();
        // The tab row's groups come again 300 ms after its buttons, with the first tab focused.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return focused(VtrlUI::Home, "home.tab0"); }, 5000));
        TestEnv::settle(400);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return focused(VtrlUI::Home, "home.tab0"); }, 5000));
        ASSERT_EQ(nav->workMode(), 1);
    }

    HomePage* home = nullptr;
    GamePage* game = nullptr;
    VtrlUI::Navigation::INavigationController* nav = nullptr;
    int fetched = 0;
};

TEST_F(CatalogueNavigationTest, PadMovesAcrossTheCardsAndIntoTheGamePage)
{
    showHome();
    EXPECT_TRUE(focused(VtrlUI::Home, "home.tab0"));
    const int columns = grid()->property("columns").toInt();
    ASSERT_GE(columns, 3);

    // Down into the cards: right, down a row, left, and up out of the first row again.
    struct Step
    {
        Button button;
        int card; // -1: the filter panel has the focus
    };
    const Step steps[] = {{Down, 0},           {Right, 1}, {Right, 2}, {Down, columns + 2},
                          {Left, columns + 1}, {Up, 1},    {Up, -1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(int(step.button));
        press(step.button);
        if (step.card < 0) {
            EXPECT_TRUE(focused(VtrlUI::Home, "home.tab0"));
        } else {
            EXPECT_EQ(currentCard(), step.card);
            QQuickItem* hints = item(VtrlUI::Home, ("home.gameCard.hints" + std::to_string(step.card)).c_str());
            ASSERT_NE(hints, nullptr);
            EXPECT_TRUE(hints->isVisible()) << "the focused card shows the pad's buttons";
        }
    }
    screenshot(QStringLiteral("home-pad"));

    // Y puts the focused card's game into the library or takes it out; X opens its page.
    press(Down);
    press(Right);
    ASSERT_EQ(currentCard(), 2) << "the cards' group comes back to the card it left";
    const int id = cardId(2);
    const bool before = catalogue->inLibrary(id);
    press(Y);
    ASSERT_TRUE(TestEnv::waitUntil(
        [&] {
            home->waitForTasks();
            return catalogue->inLibrary(id) != before;
        },
        5000));
    home->waitForTasks();
    TestEnv::settle(50);
    const int opened = cardId(currentCard());
    press(X);
    EXPECT_EQ(pages->currentPage(), VtrlUI::Game);
    EXPECT_EQ(user->currentGamePK(), opened);

    // The game page starts on its buttons: A plays (the library button leads where Play is
    // hidden), up reaches the top panel, whose back button leads home.
    TestEnv::settle(50);
    const QJsonObject shown = catalogue->game(opened);
    const bool playable = !shown.value("maintenance").toBool() && !shown.value("unavailable").toBool();
    EXPECT_EQ(focused(VtrlUI::Game, "game.play"), playable);
    EXPECT_EQ(focused(VtrlUI::Game, "game.library"), !playable);
    QSignalSpy starts(game, &GamePage::startRequested);
    if (playable) {
        press(A);
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(starts.at(0).at(0).toInt(), opened);
    }
    press(Up);
    EXPECT_TRUE(focused(VtrlUI::Game, "topPanel.btnBack"));
    press(A);
    EXPECT_EQ(pages->currentPage(), VtrlUI::Home);
}

TEST_F(CatalogueNavigationTest, PadChoosesTabsAndFiltersOfThePanel)
{
    showHome();
    // Right to the next tab, A selects it.
    press(Right);
    EXPECT_TRUE(focused(VtrlUI::Home, "home.tab1"));
    press(A);
    EXPECT_EQ(home->gameListMode(), 1);
    EXPECT_EQ(home->collectionId(), 1);
    home->waitForTasks();
    TestEnv::settle(400);

    // Along the panel to the platforms: A opens its entries, down and A choose one.
    QQuickItem* platforms = item(VtrlUI::Home, "home.cbPlatforms");
    ASSERT_NE(platforms, nullptr);
    for (int i = 0; i < 10 && !platforms->property("navFocus").toBool(); ++i)
        press(Right);
    ASSERT_TRUE(platforms->property("navFocus").toBool());
    press(A);
    EXPECT_TRUE(platforms->property("open").toBool());
    press(Down);
    press(Down);
    press(A);
    EXPECT_FALSE(platforms->property("open").toBool());
    home->waitForTasks();
    EXPECT_EQ(home->activePlatform(), 2) << "the third entry after All Platforms and Steam";
    // B closes an open list without choosing.
    press(A);
    press(Down);
    press(B);
    EXPECT_FALSE(platforms->property("open").toBool());
    EXPECT_EQ(home->activePlatform(), 2);
    press(Right);
    EXPECT_FALSE(platforms->property("navFocus").toBool()) << "the panel's group moves on again";

    // The bumpers turn the carousel from any group, as its hints say.
    QQuickItem* carousel = item(VtrlUI::Home, "home.carousel");
    ASSERT_NE(carousel, nullptr);
    EXPECT_TRUE(item(VtrlUI::Home, "home.carousel.padHints")->isVisible());
    const int count = carousel->property("count").toInt();
    ASSERT_GE(count, 2);
    const int first = carousel->property("current").toInt();
    press(RB);
    EXPECT_EQ(carousel->property("current").toInt(), (first + 1) % count);
    press(LB);
    press(LB);
    EXPECT_EQ(carousel->property("current").toInt(), (first + count - 1) % count);
}

// The panel rides under the carousel, sticks under the top panel once the carousel is
// scrolled away, and takes its place in the flow again at the top.
TEST_F(CatalogueNavigationTest, FilterPanelSticksUnderTheTopPanelOnScroll)
{
    home->gamesListTypeClicked(1, 1);
    showHome();
    QQuickItem* filters = item(VtrlUI::Home, "home.filters");
    QQuickItem* background = item(VtrlUI::Home, "home.filters.background");
    QQuickItem* carousel = item(VtrlUI::Home, "home.carousel");
    ASSERT_TRUE(filters && background && carousel);
    const qreal gridTop = grid()->mapToScene(QPointF()).y();
    const auto panelTop = [&] { return filters->mapToScene(QPointF()).y(); };
    // The layout and the background's fade run on the page's own frames: on a loaded
    // machine they take a while to reach where they go.
    const auto near = [](qreal a, qreal b, qreal within) { return std::abs(a - b) <= within; };

    TestEnv::waitUntil(
        [&] { return near(panelTop(), gridTop + carousel->height(), 1.0) && background->opacity() < 0.05; }, 5000);
    EXPECT_NEAR(panelTop(), gridTop + carousel->height(), 1.0);
    EXPECT_LT(background->opacity(), 0.05);
    struct Case
    {
        qreal scroll; // share of the carousel's height
        bool stuck;
    };
    for (const Case& c : {Case{0.5, false}, Case{1.5, true}, Case{6.0, true}, Case{0.0, false}}) {
        SCOPED_TRACE(c.scroll);
        const qreal originY = grid()->property("originY").toReal();
        grid()->setProperty("contentY", originY + c.scroll * carousel->height());
        const qreal wantedTop = c.stuck ? gridTop : gridTop + (1 - c.scroll) * carousel->height();
        const qreal wantedOpacity = c.stuck ? 1.0 : c.scroll;
        TestEnv::waitUntil(
            [&] {
                return near(panelTop(), wantedTop, 1.0) && near(background->opacity(), wantedOpacity, 0.01) &&
                       filters->property("stuck").toBool() == c.stuck;
            },
            5000);
        if (c.stuck) {
            EXPECT_NEAR(panelTop(), gridTop, 1.0);
            EXPECT_NEAR(background->opacity(), 1.0, 0.01);
            EXPECT_TRUE(filters->property("stuck").toBool());
        } else {
            EXPECT_NEAR(panelTop(), gridTop + (1 - c.scroll) * carousel->height(), 1.0);
            EXPECT_NEAR(background->opacity(), c.scroll, 0.01);
            EXPECT_FALSE(filters->property("stuck").toBool());
        }
        if (c.scroll == 1.5)
            screenshot(QStringLiteral("home-filters-stuck"));
    }
}

// A game under maintenance has no Play: the maintenance tab stands there and A on the first
// button presses the library button. The triggers scroll the page.
TEST_F(CatalogueNavigationTest, GamePageUnderMaintenanceAndTheTriggers)
{
    const int id = 29; // under maintenance, on sale, not in the library
    ASSERT_TRUE(controller->vanstoreCtrl()->updatePlatformsAndGenre());
    ASSERT_TRUE(controller->vanstoreCtrl()->fetchGame(id));
    ASSERT_FALSE(catalogue->inLibrary(id));
    pages->showPage(VtrlUI::Game);
    nav->selectNavigationWorkMode(1);
    TestEnv::settle(100);
    EXPECT_FALSE(item(VtrlUI::Game, "game.play")->isVisible());
    EXPECT_TRUE(item(VtrlUI::Game, "game.maintenanceTab")->isVisible());
    EXPECT_FALSE(item(VtrlUI::Game, "game.unavailableTab")->isVisible());
    EXPECT_EQ(item(VtrlUI::Game, "game.promo")->property("label").toString(),
              TextsManager::_gTexts->get(GTexts::Txt_Game_OnSale).toUpper());
    EXPECT_TRUE(item(VtrlUI::Game, "game.triggersHint")->isVisible());
    EXPECT_TRUE(focused(VtrlUI::Game, "game.library"));
    press(A);
    EXPECT_TRUE(catalogue->inLibrary(id));
    QQuickItem* notice = item(VtrlUI::Game, "game.notice");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return notice->opacity() > 0.99; }, 3000));
    EXPECT_EQ(item(VtrlUI::Game, "addedRemoved.text")->property("text").toString(),
              TextsManager::_gTexts->get(GTexts::Txt_Game_HasBeenAdded));
    screenshot(QStringLiteral("game-maintenance"));

    QQuickItem* flick = item(VtrlUI::Game, "game.flick");
    ASSERT_NE(flick, nullptr);
    const qreal range = flick->property("contentHeight").toReal() - flick->height();
    ASSERT_GT(range, 0);
    trigger(6000);
    EXPECT_EQ(flick->property("contentY").toReal(), 0.0) << "the dead zone does not scroll";
    trigger(32767);
    // A tenth of the range at once; a loaded run may see the next step already.
    EXPECT_GE(flick->property("contentY").toReal(), 0.1 * range - 1.0);
    EXPECT_LE(flick->property("contentY").toReal(), 0.2 * range + 1.0);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return flick->property("contentY").toReal() > 0.25 * range; }, 3000))
        << "and more while held";
    trigger(0);
    const qreal released = flick->property("contentY").toReal();
    TestEnv::settle(300);
    EXPECT_EQ(flick->property("contentY").toReal(), released) << "releasing stops it";
    EXPECT_FALSE(item(VtrlUI::Game, "game.triggersHint")->isVisible());
}

// Down from the buttons: the media strip follows the focus, A opens a picture in the viewer,
// which pages with left and right until B closes it; the related games come last.
TEST_F(CatalogueNavigationTest, PadPagesThroughTheMediaAndTheRelatedGames)
{
    ASSERT_TRUE(controller->vanstoreCtrl()->updatePlatformsAndGenre());
    ASSERT_TRUE(controller->vanstoreCtrl()->fetchGame(12)); // two trailers, five pictures
    pages->showPage(VtrlUI::Game);
    nav->selectNavigationWorkMode(1);
    TestEnv::settle(100);
    QQuickItem* strip = item(VtrlUI::Game, "game.media");
    QQuickItem* viewer = item(VtrlUI::Game, "game.viewer");
    QQuickItem* flick = item(VtrlUI::Game, "game.flick");
    ASSERT_TRUE(strip && viewer && flick);

    press(Down);
    for (int i = 0; i < 5; ++i)
        press(Right);
    EXPECT_EQ(strip->property("shift").toInt(), 2) << "the sixth item is the strip's last in view";
    press(A);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->property("current").toInt(), 3) << "after the two trailers";
    press(Right);
    press(Right);
    EXPECT_EQ(viewer->property("current").toInt(), 0) << "past the last picture comes the first";
    press(Left);
    EXPECT_EQ(viewer->property("current").toInt(), 4);
    press(B);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(viewer->property("current").toInt(), 0);
    press(Right);
    EXPECT_EQ(strip->property("shift").toInt(), 3) << "the strip's group has the focus again";

    press(Down);
    const qreal end = flick->property("contentHeight").toReal() - flick->height();
    EXPECT_NEAR(flick->property("contentY").toReal(), end, 1.0) << "the related games scroll into view";
    const int related = QJsonDocument::fromJson(user->view()->jsonCurrentGame().toUtf8())
                            .object()
                            .value("relatedApps")
                            .toArray()
                            .at(0)
                            .toObject()
                            .value("id")
                            .toInt();
    press(X);
    EXPECT_EQ(user->currentGamePK(), related);
}

// The store names launcher pictures we ship as vector pictures; a launcher we have none for
// shows the default one. The age ratings with a picture show it over a divider.
TEST_F(CatalogueNavigationTest, LauncherAndRatingPicturesAreOurs)
{
    ASSERT_TRUE(controller->vanstoreCtrl()->updatePlatformsAndGenre());
    pages->showPage(VtrlUI::Game);
    struct Case
    {
        int game;
        const char* picture;
        const char* rating; // empty: none shown
    };
    for (const Case& c : {Case{1, "qrc:/img/platforms/steam.svg", "qrc:/img/pegi/7.svg"},
                          Case{2, "qrc:/img/platforms/epic.svg", "qrc:/img/pegi/12.svg"},
                          Case{4, "qrc:/img/platforms/default.svg", "qrc:/img/pegi/18.svg"},
                          Case{5, "qrc:/img/platforms/steam.svg", ""}}) {
        SCOPED_TRACE(c.game);
        ASSERT_TRUE(controller->vanstoreCtrl()->fetchGame(c.game));
        QQuickItem* picture = nullptr;
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] {
                QQuickItem* icon = item(VtrlUI::Game, "game.platformIcon");
                picture = icon ? TestEnv::findItem(icon, QStringLiteral("platformIco.picture")) : nullptr;
                return picture && picture->property("source").toUrl() == QUrl(QString::fromLatin1(c.picture));
            },
            5000))
            << (picture ? picture->property("source").toUrl().toString().toStdString() : "no icon");
        EXPECT_EQ(picture->property("status").toInt(), 1) << "the picture is there";
        QQuickItem* age = item(VtrlUI::Game, "game.age");
        const bool rated = *c.rating != '\0';
        EXPECT_EQ(age->isVisible(), rated);
        EXPECT_EQ(item(VtrlUI::Game, "game.ageDivider")->isVisible(), rated);
        if (rated) {
            EXPECT_EQ(age->property("source").toUrl(), QUrl(QString::fromLatin1(c.rating)));
            EXPECT_EQ(age->property("status").toInt(), 1);
        }
    }
}

// Takes what the page hands the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    Browser() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// The video stills and the help centre come from the settings a deployment writes.
TEST_F(CatalogueNavigationTest, ThumbnailAndHelpCentreAddressesComeFromTheSettings)
{
    Browser browser;
    QSettings().setValue(QStringLiteral("Service/videoThumbnailAddress"), QStringLiteral("https://stills.test/%1/mq"));
    QSettings().setValue(QStringLiteral("Service/helpCenterAddress"), QStringLiteral("https://help.test/"));
    GamePage page(pages.get(), VtrlUI::PageData{nullptr, controller.get(), platform, dialogs.get()});
    EXPECT_EQ(page.trailerThumbnail(QStringLiteral("https://video.test/watch?v=x_Y-1")),
              QStringLiteral("https://stills.test/x_Y-1/mq"));
    EXPECT_TRUE(page.openLaunchLimitHelp());
    EXPECT_EQ(browser.opened,
              QList<QUrl>{QUrl(QStringLiteral("https://help.test/en/content/third-party-limits-for-game-launches"))});

    // Without a "%1" the address is no still service; without a help centre nothing opens.
    QSettings().setValue(QStringLiteral("Service/videoThumbnailAddress"), QStringLiteral("https://stills.test/"));
    QSettings().remove(QStringLiteral("Service/helpCenterAddress"));
    GamePage bare(pages.get(), VtrlUI::PageData{nullptr, controller.get(), platform, dialogs.get()});
    EXPECT_EQ(bare.trailerThumbnail(QStringLiteral("https://video.test/watch?v=x_Y-1")), QString());
    EXPECT_FALSE(bare.openLaunchLimitHelp());
    EXPECT_EQ(browser.opened.size(), 1);
}

} // namespace

#include "CatalogueNavigationTest.moc"
