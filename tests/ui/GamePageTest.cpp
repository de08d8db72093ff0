/*
 * Drives the game page against a local store service: what it shows of the current game, how it
 * adds and removes games and warns on failure, and which links it passes on. The fixture finds the
 * page and loads platforms and genres, then each test fetches game 12 before it acts, because the
 * page works on the current game. Results are read back from the catalogue, the user's view, the
 * dialogs and the requests the service recorded. A handler object stands in for the desktop's
 * browser.
 */
#include "PageFixture.h"

#include "controllers/VanstoreController.h"
#include "ui/pages/GamePage.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using VtrlUI::Pages::GamePage;

// Takes the links the page hands the browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    Browser()
    {
        // javascript and file are taken too, so a link that slipped past the page's check would
        // show up in the opened list instead of being launched.
        for (const char* scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~Browser() override
    {
        // The handlers are process-wide and point at this object, so they must go before it does.
        for (const char* scheme : {"http", "https", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> opened;

public slots:
    // Looked up at run time by the name given to setUrlHandler, so it must stay a slot called
    // open.
    void open(const QUrl& url) { opened << url; }
};

class GamePageTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        page = qobject_cast<GamePage*>(pages->page(VtrlUI::Game));
        // A fatal failure in SetUp skips the test body, so the tests may use page without checking
        // it.
        ASSERT_NE(page, nullptr);
        // The first arg fills in the port, the second turns %2 into a literal %1. The finished
        // template thus ends in "?v=%1", the place where the page puts a video's id.
        page->setThumbnailService(QStringLiteral("https://localhost:%1/img/icon1.png?v=%2").arg(peer.port()).arg("%1"));
        ASSERT_TRUE(controller->vanstoreCtrl()->updatePlatformsAndGenre());
    }

    // Parsed afresh on each call, so it follows library changes.
    QJsonObject current() const { return QJsonDocument::fromJson(user->view()->jsonCurrentGame().toUtf8()).object(); }

    GamePage* page = nullptr;
};

TEST_F(GamePageTest, GamePageShowsTheCurrentGameAndFollowsSwitches)
{
    ASSERT_TRUE(controller->vanstoreCtrl()->fetchGame(12));
    pages->showPage(VtrlUI::Game);
    ASSERT_TRUE(page->qmlPage()->isVisible());
    QObject* banner = item(VtrlUI::Game, "game.banner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return banner->property("status").toInt() == 1; }, 10000));
    EXPECT_EQ(item(VtrlUI::Game, "game.name")->property("text").toString(),
              catalogue->game(12).value("name").toString());
    // The service's markup is shown only where it is simple; the script is text.
    const QString description = item(VtrlUI::Game, "game.description")->property("text").toString();
    EXPECT_TRUE(description.contains("<br/>Play it <b>now</b>"));
    EXPECT_TRUE(description.contains("&lt;script&gt;"));
    EXPECT_FALSE(description.contains("<script"));
    // The closing quote and bracket limit this to a link that survived as a real tag; escaped text
    // would not match.
    EXPECT_FALSE(description.contains("javascript:alert(2)\">"));
    EXPECT_TRUE(description.contains("<a href=\"https://publisher.test/12\">Site</a>"));
    TestEnv::settle(500);
    screenshot(QStringLiteral("game"));

    // A related game opens in place; one the store does not know gives the warning.
    const int related = current().value("relatedApps").toArray().at(0).toObject().value("id").toInt();
    page->gameClicked(related);
    EXPECT_EQ(user->currentGamePK(), related);
    TestEnv::settle(50);
    EXPECT_EQ(item(VtrlUI::Game, "game.name")->property("text").toString(),
              catalogue->game(related).value("name").toString());
    page->gameClicked(100000);
    EXPECT_TRUE(dialogs->visible());
    EXPECT_EQ(dialogs->text(), TextsManager::_gTexts->get(GTexts::Txt_Cpp_CouldNotFetchGameInfo));
    dialogs->hide();
    // The failed fetch must leave the previous game current.
    EXPECT_EQ(user->currentGamePK(), related);
}

TEST_F(GamePageTest, LibraryChangesAndTheirWarnings)
{
    ASSERT_TRUE(controller->vanstoreCtrl()->fetchGame(12));
    ASSERT_FALSE(catalogue->inLibrary(12));
    EXPECT_TRUE(page->addClicked());
    EXPECT_TRUE(catalogue->inLibrary(12));
    EXPECT_TRUE(current().value("installed").toBool());
    EXPECT_TRUE(page->removeClicked());
    EXPECT_FALSE(current().value("installed").toBool());
    EXPECT_FALSE(dialogs->visible());

    struct Case
    {
        const char* method;
        bool add;
        // Takes precedence over add: the request then goes through addGameClicked, which is judged
        // by its dialog alone.
        bool related;
        GTexts::TextIDs warning;
    };
    const Case cases[] = {
        {"PATCH", true, false, GTexts::Txt_Cpp_UnableToAddGame},
        {"DELETE", false, false, GTexts::Txt_Cpp_UnableToRemoveGame},
        {"PATCH", true, true, GTexts::Txt_Cpp_UnableToAddGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        peer.script(c.method, "/vanstore/applications/installed/12", Peers::RestPeer::Reply::of(500, "{}"));
        if (c.related)
            page->addGameClicked(12);
        else
            EXPECT_FALSE(c.add ? page->addClicked() : page->removeClicked());
        EXPECT_TRUE(dialogs->visible());
        EXPECT_EQ(dialogs->text(), TextsManager::_gTexts->get(c.warning));
        // Hidden again so that the next case has to raise its own warning.
        dialogs->hide();
    }

    // Under maintenance the page asks for the game again instead of warning.
    model->setUnderMaintenance(true);
    // Forgets the earlier requests, so the one counted below can only come from this click.
    peer.clear();
    EXPECT_FALSE(page->addClicked());
    page->waitForTasks();
    EXPECT_FALSE(dialogs->visible());
    EXPECT_EQ(peer.requests("/vanstore/applications/12").size(), 1);
    model->setUnderMaintenance(false);
}

TEST_F(GamePageTest, OnlyWebLinksReachTheBrowser)
{
    Browser browser;
    ASSERT_TRUE(controller->vanstoreCtrl()->fetchGame(12));
    EXPECT_TRUE(page->openStoreLink());
    EXPECT_FALSE(page->openLink("javascript:alert(3)"));
    EXPECT_FALSE(page->openLink("file:///etc/passwd"));
    // An allowed scheme is not enough: without a host the link is refused.
    EXPECT_FALSE(page->openLink("https://"));
    EXPECT_TRUE(page->openLink("http://publisher.test/12"));
    // Comparing the whole list also proves that the refused links never reached the handler.
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://store.test/app/12"), QUrl("http://publisher.test/12")}));

    EXPECT_EQ(page->trailerThumbnail("https://video.test/watch?v=abc_DEF-12"),
              QStringLiteral("https://localhost:%1/img/icon1.png?v=abc_DEF-12").arg(peer.port()));
    // Without a v parameter there is no id to fill in, hence no thumbnail.
    EXPECT_EQ(page->trailerThumbnail("https://video.test/abc"), QString());
    EXPECT_DOUBLE_EQ(GamePage::triggerStep(6000), 0.0);
    EXPECT_NEAR(GamePage::triggerStep(32767), 0.1, 1e-9);
}

} // namespace

#include "GamePageTest.moc"
