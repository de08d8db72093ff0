#include "PageFixture.h"

#include "controllers/QueueController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "ui/Page.h"
#include "view/AlertModel.h"
#include "view/QueueModel.h"

#include <QSettings>

using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

QString text(GTexts::TextIDs id)
{
    return TextsManager::_gTexts->get(id);
}

// Play on a page of the real framework, over the real controller and its queue controller,
// against the REST peer.
class StartFlowTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        setHelpSite("https://help.vtrl.test");
        model->setQueueModel(new VtrlUI::QueueModel(model));
        model->setAlertModel(new VtrlUI::AlertModel(model));
        peer.script("GET", "/streaming/user/last-session",
                    Peers::RestPeer::Reply::of(200, R"({"data":{"status":"EN","appId":3}})"));
        peer.script("POST", "/streaming/session/enqueue", Peers::RestPeer::Reply::of(200, R"({"data":{}})"));
        page = pages->page(VtrlUI::Home);
        ASSERT_NE(page, nullptr);
    }

    void setHelpSite(const QString& address)
    {
        QSettings store;
        store.setValue("Service/helpCenterAddress", address);
        store.sync();
    }

    int calls(const QByteArray& route) const { return static_cast<int>(peer.requests(route).size()); }

    VtrlUI::Page* page = nullptr;
};

TEST_F(StartFlowTest, TwoQuickPressesShowOneNoticeAndQueueTheGameOnce)
{
    user->setPlatformsNames({{6, QStringLiteral("Steam <img src=x onerror=1>")}});
    user->setPlatformIcons({{6, QStringLiteral("steam")}});
    page->startStreaming(7, 6, true, false);
    page->startStreaming(7, 6, true, false);
    ASSERT_TRUE(dialogs->visible());
    EXPECT_EQ(dialogs->title(), text(GTexts::Txt_Cpp_BeforeYourStart));
    EXPECT_EQ(dialogs->btns(), QStringList({text(GTexts::Txt_Global_Cancel), text(GTexts::Txt_Cpp_OkLetsGo)}));
    // The service's name is text in the notice, never markup.
    EXPECT_TRUE(dialogs->text().contains(
        R"(<a href="https://help.vtrl.test/content/how-to-create-your-steam-account-JSlPH">Steam &lt;img src=x onerror=1&gt; )"))
        << dialogs->text().toStdString();
    EXPECT_FALSE(dialogs->text().contains("<img"));
    EXPECT_TRUE(dialogs->launchText().contains(
        R"(<a href="https://help.vtrl.test/en/content/third-party-limits-for-game-launches">)"));
    EXPECT_EQ(dialogs->icon(), "steam");
    EXPECT_EQ(dialogs->dlgHeight(), 395);
    EXPECT_TRUE(dialogs->checkBox());

    model->setBeforeStart(true);
    dialogs->buttonClicked(1);
    ASSERT_TRUE(waitUntil([&] { return calls("/streaming/session/enqueue") == 1; }, 10000));
    settle(500);
    EXPECT_EQ(calls("/streaming/session/enqueue"), 1);
    EXPECT_EQ(calls("/streaming/user/last-session"), 1);
    EXPECT_TRUE(controller->streamingCtrl()->isStreamStartingV2());
    EXPECT_TRUE(controller->settingsCtrl()->beforeStart());
    EXPECT_FALSE(page->startFlowRunning());
    // The flow is over: the next press runs again, and the saved choice skips the notice.
    dialogs->hide();
    page->startStreaming(7, 6, true, false);
    EXPECT_FALSE(dialogs->visible());
    EXPECT_TRUE(waitUntil([&] { return calls("/streaming/session/enqueue") == 2; }, 10000));
}

TEST_F(StartFlowTest, CancelLeavesTheSettingAndTheServiceUntouched)
{
    page->startStreaming(7, 9, false, false);
    ASSERT_TRUE(dialogs->visible());
    // No article for this platform and no icon: an empty address, the small picture.
    EXPECT_TRUE(dialogs->text().contains(R"(<a href="">)" + text(GTexts::Txt_Cpp_game).toHtmlEscaped()));
    EXPECT_EQ(dialogs->icon(), "no_platform");
    EXPECT_EQ(dialogs->dlgHeight(), 380);
    EXPECT_TRUE(dialogs->launchText().isEmpty());
    model->setBeforeStart(true);
    dialogs->buttonClicked(0);
    settle(300);
    EXPECT_FALSE(controller->settingsCtrl()->beforeStart());
    EXPECT_EQ(calls("/streaming/user/last-session"), 0);
    EXPECT_FALSE(page->startFlowRunning());
}

TEST_F(StartFlowTest, HelpLinksStayOnTheConfiguredHelpSite)
{
    struct Case
    {
        const char* site;
        const char* link;
    };
    const Case cases[] = {
        {"https://help.vtrl.test", "https://help.vtrl.test/content/how-to-create-your-epic-account-YbMgF"},
        {"http://help.vtrl.test/", "http://help.vtrl.test/content/how-to-create-your-epic-account-YbMgF"},
        {"javascript:alert(1)//help.vtrl.test", ""},
        {"ftp://help.vtrl.test", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        setHelpSite(QString::fromLatin1(c.site));
        const QString link = page->platformHelpLink(8);
        EXPECT_EQ(link, QString::fromLatin1(c.link));
        if (!link.isEmpty()) {
            EXPECT_EQ(QUrl(link).host(), QStringLiteral("help.vtrl.test"));
        }
    }
    EXPECT_TRUE(page->platformHelpLink(19).isEmpty());
    EXPECT_TRUE(page->platformHelpLink(-1).isEmpty());
}

TEST_F(StartFlowTest, NoWaitingNeededStartsOnlyWhenThePlayPossibilityAllows)
{
    peer.script("POST", "/streaming/session/enqueue", Peers::RestPeer::Reply::of(403, R"({"error_code":340006})"));
    peer.script("GET", "/streaming/user/possibility", Peers::RestPeer::Reply::of(200, R"({"data":{"possibility":0}})"));
    const int spinner = user->pageSpinner();
    page->startStreaming(7, 6, false, true);
    EXPECT_FALSE(dialogs->visible());
    // The subscription notice, the spinner back where it was, no start.
    ASSERT_TRUE(waitUntil([&] { return dialogs->visible(); }, 10000));
    EXPECT_EQ(dialogs->title(), text(GTexts::Txt_Cpp_ActivateYourSub));
    EXPECT_TRUE(waitUntil([&] { return user->pageSpinner() == spinner && !page->startFlowRunning(); }, 5000));
    EXPECT_FALSE(controller->streamingCtrl()->isStreamStartingV2());
    EXPECT_EQ(calls("/streaming/session/start"), 0);
}

} // namespace

namespace {

// Play on a card of the home page and on the game page runs that page's own flow: the notice.
TEST_F(StartFlowTest, PlayOnTheHomeAndGamePagesShowsTheNotice)
{
    for (const VtrlUI::PageID id : {VtrlUI::Home, VtrlUI::Game}) {
        SCOPED_TRACE(int(id));
        VtrlUI::Page* played = pages->page(id);
        ASSERT_NE(played, nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(played, "playClicked", Q_ARG(int, 7), Q_ARG(int, 8), Q_ARG(bool, false)));
        ASSERT_TRUE(dialogs->visible());
        EXPECT_EQ(dialogs->title(), text(GTexts::Txt_Cpp_BeforeYourStart));
        EXPECT_TRUE(played->startFlowRunning());
        dialogs->buttonClicked(0);
        EXPECT_FALSE(played->startFlowRunning());
        dialogs->hide();
    }
    settle(300);
    EXPECT_EQ(calls("/streaming/user/last-session"), 0);
}

} // namespace
