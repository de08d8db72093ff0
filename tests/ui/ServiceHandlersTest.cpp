#include "controller/ControllerFixture.h"

#include "base/Settings.h"
#include "cloud/ErrorSender.h"
#include "cloud/actions/Action.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using Cloud::Actions::Action;
using Global::ModalsController;
namespace Method = Cloud::Messages::Method;

// The page manager's handlers as the REST client meets them: requests on threads of
// their own against the REST peer, the effects on the GUI thread.
class ServiceHandlersTest : public ControllerFixture
{
protected:
    static void SetUpTestSuite()
    {
        ControllerFixture::SetUpTestSuite();
        Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
    }

    void SetUp() override
    {
        ControllerFixture::SetUp();
        ASSERT_TRUE(peer.listen());
        for (const char* host : {"localhost", "127.0.0.1"})
            Cloud::Http::HostOverrides::set(host, 443, "127.0.0.1", peer.port());
        dialogs = std::make_unique<VtrlUI::ModalDialogs>(controller.get());
        pages = std::make_unique<VtrlUI::PageManager>(nullptr, controller.get(), platform, dialogs.get());
        // The page objects without their QML side: enough to switch between them.
        pages->initQmlController(nullptr);
        pages->showPage(VtrlUI::Home);
        sender()->setRemote("localhost");
    }

    void TearDown() override
    {
        pages.reset();
        dialogs.reset();
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    Cloud::Messages::Sender* sender() { return controller->sender(); }

    // Runs the request where the client runs it, off the GUI thread, and records which
    // thread the interface changed on.
    template <typename Object, typename Signal>
    bool executeElsewhere(const std::string& path, Object* watched, Signal changed)
    {
        Qt::HANDLE changedOn = nullptr;
        const QMetaObject::Connection connection =
            QObject::connect(watched, changed, watched, [&changedOn] { changedOn = QThread::currentThreadId(); });
        bool result = true;
        std::thread request([&] { result = Action<Method::GET>(path).execute(sender()); });
        request.join();
        EXPECT_TRUE(TestEnv::waitUntil([&] { return changedOn != nullptr; }, 5000));
        EXPECT_EQ(changedOn, QThread::currentThreadId());
        QObject::disconnect(connection);
        return result;
    }

    Peers::RestPeer peer;
    std::unique_ptr<VtrlUI::ModalDialogs> dialogs;
    std::unique_ptr<VtrlUI::PageManager> pages;
};

TEST_F(ServiceHandlersTest, TooManyRequestsClosesTheDialogsAndSaysSo)
{
    controller->modalsCtrl()->showDialog(ModalsController::QueueDialog);
    peer.script("GET", "/vanstore/carousel", Peers::RestPeer::Reply::of(429, "{}"));
    EXPECT_FALSE(executeElsewhere("/vanstore/carousel", dialogs.get(), &VtrlUI::ModalDialogs::visibleChanged));
    EXPECT_TRUE(dialogs->visible());
    EXPECT_EQ(dialogs->title(), QStringLiteral("Too many requests!"));
    EXPECT_TRUE(dialogs->text().isEmpty());
    EXPECT_EQ(dialogs->btns(), QStringList{"OK"});
    EXPECT_EQ(dialogs->defaultBtn(), 1);
    EXPECT_EQ(dialogs->dlgWidth(), 400);
    EXPECT_EQ(dialogs->dlgHeight(), 240);
    EXPECT_EQ(controller->modalsCtrl()->queue(),
              QVector<ModalsController::ModalDialogIndex>{ModalsController::CustomDialog});
    dialogs->buttonClicked(0);
    EXPECT_FALSE(dialogs->visible());
}

TEST_F(ServiceHandlersTest, MaintenanceClosesTheDialogsAndShowsItsPage)
{
    sender()->setMaintenanceHost("127.0.0.1");
    peer.setMaintenanceHost("127.0.0.1");
    peer.setMaintenance(true);
    controller->modalsCtrl()->showDialog(ModalsController::Overlay);
    EXPECT_FALSE(executeElsewhere("/streaming/gateways", pages.get(), &VtrlUI::PageManager::currentPageChanged));
    EXPECT_EQ(pages->currentPage(), VtrlUI::Maintenance);
    EXPECT_EQ(controller->modalsCtrl()->current(), -1);
    EXPECT_TRUE(model->underMaintenance());
}

// The user's own sign-out meets the refused session: its request's refusal joins the
// sign-out under way instead of starting another, and the user ends signed out.
TEST_F(ServiceHandlersTest, RefusedSignOutRequestSignsOutOnce)
{
    controller->settings()->saveUser({"player@example.com", "localhost", "old", "data", "refresh-1"});
    sender()->setTokens("stale-access", "data", "refresh-1");
    peer.requireAccessToken("current-access");
    Peers::RestPeer::Refresh refused;
    refused.status = 401;
    peer.setRefresh(refused);

    bool confirmed = true;
    std::thread([&] { confirmed = controller->logout(); }).join();
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(peer.requests("/user/logout").size(), 1);
    EXPECT_EQ(peer.refreshCalls(), 1);
    EXPECT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Login; }, 5000));
    EXPECT_TRUE(sender()->accessToken().empty());
    EXPECT_TRUE(controller->settings()->loadUser().refreshToken.isEmpty());
    EXPECT_EQ(controller->settings()->loadUser().email, "player@example.com");
}

// The dialog a refused session drops is the refused request's own, which follows at once: a
// dialog of later, unrelated work shows.
TEST_F(ServiceHandlersTest, DroppedDialogIsOnlyTheOneThatFollowsAtOnce)
{
    const auto show = [this] {
        dialogs->show(
            "Later", "", {"OK"}, [](int) { return true; }, 0, "", 400, 200, 60, 60, false, true);
    };
    dialogs->dropNextDialog(std::chrono::milliseconds(30));
    TestEnv::settle(60);
    show();
    EXPECT_TRUE(dialogs->visible());
    dialogs->hide();
    dialogs->dropNextDialog();
    show();
    EXPECT_FALSE(dialogs->visible());
}

TEST_F(ServiceHandlersTest, RefusedRenewalSignsOutAndShowsTheLoginPage)
{
    controller->settings()->saveUser({"player@example.com", "localhost", "old", "data", "refresh-1"});
    sender()->setTokens("stale-access", "data", "refresh-1");
    controller->errorSender()->setEnabled(true);
    peer.requireAccessToken("current-access");
    Peers::RestPeer::Refresh refused;
    refused.status = 401;
    peer.setRefresh(refused);

    EXPECT_FALSE(executeElsewhere("/user", pages.get(), &VtrlUI::PageManager::currentPageChanged));
    EXPECT_EQ(pages->currentPage(), VtrlUI::Login);
    EXPECT_TRUE(sender()->accessToken().empty());
    EXPECT_TRUE(sender()->refreshToken().empty());
    const Global::Settings::UserInfo saved = controller->settings()->loadUser();
    EXPECT_EQ(saved.email, "player@example.com");
    EXPECT_TRUE(saved.accessToken.isEmpty());
    EXPECT_TRUE(saved.refreshToken.isEmpty());
    // The failed request's own dialog is dropped, the next one shows.
    for (const bool shown : {false, true}) {
        dialogs->show(
            "Request failed", "", {"OK"}, [](int) { return true; }, 0, "", 400, 200, 60, 60, false, true);
        EXPECT_EQ(dialogs->visible(), shown);
    }
    dialogs->hide();
    // Signed out, nothing more goes to the session log.
    ASSERT_TRUE(controller->errorSender()->waitIdle(5000));
    EXPECT_TRUE(peer.requests("/streaming/session/log").isEmpty());
}

} // namespace

namespace {

// The page manager goes only after the requests still running: one that met 429 may hold
// the handler it took before the manager withdrew it.
TEST_F(ServiceHandlersTest, TheHandlersOutliveTheRequestsInFlight)
{
    Peers::RestPeer::Reply reply = Peers::RestPeer::Reply::of(429, "{}");
    reply.delayMs = 300;
    peer.script("GET", "/vanstore/carousel", reply);
    std::atomic<bool> done{false};
    Cloud::Messages::Sender* rest = sender();
    rest->pool().start([rest, &done] {
        Action<Method::GET>("/vanstore/carousel").execute(rest);
        done.store(true);
    });
    ASSERT_TRUE(TestEnv::waitUntil([&] { return peer.requests("/vanstore/carousel").size() == 1; }, 3000));
    QElapsedTimer clock;
    clock.start();
    pages.reset();
    EXPECT_TRUE(done.load()) << "the request ended before the handlers went";
    EXPECT_GE(clock.elapsed(), 150);
    TestEnv::settle(50);
    EXPECT_FALSE(dialogs->visible()) << "no handler is left to show the dialog";
}

} // namespace
