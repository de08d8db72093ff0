/*
 * Checks that the tray menu's rows follow the account's state through sign-in, sign-out, a refused
 * sign-out and a restart. SetUp clears the settings, prepares the peer and calls start(), which
 * builds a controller with its models and waits for its icon. A test may call stop() and start()
 * again: the peer and the stored settings stay, so the new controller finds what the old one left.
 * Results are polled with time limits, because replies and tray changes arrive asynchronously.
 */
#include "../shell/TrayHost.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/ConsentAsked.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "controller/Controller.h"
#include "controllers/SysTrayController.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"
#include "view/SettingsModel.h"
#include "view/StreamModel.h"
#include "view/TextsQml.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSettings>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>

namespace {

using Controllers::INetOperation;
using Peers::RestPeer;

const char* const cEmail = "tray@vantrelium.test";
const char* const cPassword = "Tray-Horse-7";
// Two different names, so a signed-in menu is expected to show two game rows.
const QByteArray cHistory = R"({"data":[{"name":"Alpha","app_id":1},{"name":"Beta","app_id":2}]})";

// How many rows of each kind the tray menu shows.
struct Rows
{
    int games = 0;
    int actions = 0;
    int exits = 0;
    bool operator==(const Rows& other) const
    {
        return games == other.games && actions == other.actions && exits == other.exits;
    }
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Rows; a
// failed EXPECT_EQ then prints the three counts.
void PrintTo(const Rows& rows, std::ostream* out)
{
    *out << "games " << rows.games << ", actions " << rows.actions << ", exits " << rows.exits;
}

// The application controller's own tray on the suite's tray host, its account flows
// against the REST peer.
class TraySignInTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
        sTrayHost = std::make_unique<TrayHost>(qEnvironmentVariable("DISPLAY"));
        VtrlUI::registerTextsSingleton();
    }
    static void TearDownTestSuite() { sTrayHost.reset(); }

    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "the rig's display is needed";
        ASSERT_TRUE(sTrayHost && sTrayHost->running());
        ASSERT_TRUE(TestEnv::waitUntil([] { return sTrayHost->icons().empty(); }, 15000));
        // Must come before start(), so that no sign-in remembered by an earlier run or test
        // reaches the new controller.
        QSettings().clear();
        TestEnv::markConsentAsked();
        ASSERT_TRUE(peer.listen());
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        RestPeer::Account account;
        account.email = cEmail;
        account.password = cPassword;
        peer.setAccount(account);
        peer.script("GET", "/vanstore/applications/history", RestPeer::Reply::of(200, cHistory));
        start();
    }

    void TearDown() override
    {
        // The controller goes first, while the peer and the redirect it sends requests through
        // still exist.
        stop();
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // A start of the client on the store as it is, the tray shown under the main window.
    void start()
    {
        // A failed ASSERT in here leaves only start(), not its caller, which runs on.
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, TestEnv::platform());
        controller->settings()->setAdvancedSett(Global::Settings::Advanced_ShowTrayIcon, true);
        model = new VtrlUI::UIModel(controller.get());
        model->setSettingsModel(new VtrlUI::SettingsModel(model));
        model->setStreamModel(new VtrlUI::StreamModel(model));
        model->setUpdModel(new VtrlUI::UpdaterModel(model));
        controller->init(nullptr, model);
        controller->sender()->setRemote("localhost");
        tray()->setRoot(&root);
        ASSERT_TRUE(tray()->isRunning());
        ASSERT_TRUE(TestEnv::waitUntil([&] { return sTrayHost->icons().size() == 1; }, 15000));
    }
    void stop()
    {
        // Waiting for the empty tray matters for a restart: the single icon start() waits for can
        // then only be the new one.
        controller.reset();
        ASSERT_TRUE(TestEnv::waitUntil([] { return sTrayHost->icons().empty(); }, 15000));
    }

    Controllers::SysTrayController* tray() const { return controller->sysTrayCtrl(); }
    // Signed in with this many history requests answered.
    bool signedInWithHistory(int requests) const
    {
        // The peer has counted a request before the tray has handled the reply, hence the busy
        // check. The count runs over the peer's whole life, across restarts, and must match
        // exactly.
        return tray()->loginState() && peer.requests("/vanstore/applications/history").size() == requests &&
               !tray()->historyBusy();
    }

    bool signIn()
    {
        // The result callback may run on another thread while the wait below polls outcome, so
        // both take the lock.
        std::mutex lock;
        INetOperation::ResultPtr outcome;
        controller->login([] { return true; },
                          [&](const INetOperation::ResultPtr& result) {
                              std::lock_guard<std::mutex> guard(lock);
                              outcome = result;
                          },
                          cEmail, cPassword, "localhost", true);
        EXPECT_TRUE(TestEnv::waitUntil(
            [&] {
                std::lock_guard<std::mutex> guard(lock);
                return outcome != nullptr;
            },
            20000));
        // After a timeout outcome is still null, which counts as a failed sign-in.
        return outcome && outcome->success;
    }

    // The menu as a context click opens it.
    Rows menuRows()
    {
        tray()->hideTrayMessage();
        tray()->activate(QSystemTrayIcon::Context);
        EXPECT_TRUE(TestEnv::waitUntil([&] { return tray()->menuWindow()->isVisible(); }, 10000));
        TestEnv::settle(100);
        Rows rows;
        // Walks the item tree breadth first. isVisible() is also false under a hidden parent, so
        // rows in a hidden section drop out without a check of their ancestors; a row collapsed to
        // zero height is not counted either.
        QList<QQuickItem*> pending{tray()->menuWindow()->rootObject()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            const bool shown = item->isVisible() && item->height() > 0;
            rows.games += shown && item->objectName() == QLatin1String("gameRow");
            rows.actions += shown && item->objectName() == QLatin1String("actionRow");
            rows.exits += shown && item->objectName() == QLatin1String("exitRow");
            pending << item->childItems();
        }
        return rows;
    }

    static inline std::unique_ptr<TrayHost> sTrayHost;
    RestPeer peer;
    QWindow root;
    // Declared after root, whose address the tray holds, so that the controller is destroyed
    // before the window.
    std::unique_ptr<Global::Controller> controller;
    VtrlUI::UIModel* model = nullptr;
};

// Signed in, the menu offers the recent games and the four ways in; a confirmed sign-out
// leaves only the exit; the remembered sign-in of the next start signs the tray in again.
TEST_F(TraySignInTest, MenuFollowsTheSignInAndTheSignOut)
{
    EXPECT_FALSE(tray()->loginState());
    EXPECT_EQ(menuRows(), (Rows{0, 0, 1}));

    ASSERT_TRUE(signIn());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return signedInWithHistory(1); }, 20000));
    EXPECT_EQ(menuRows(), (Rows{2, 4, 1}));

    peer.script("GET", "/user/logout", RestPeer::Reply::of(200, "{\"data\":{}}"));
    bool confirmed = false;
    // join() makes the write to confirmed visible here without a lock. The tray's own state may
    // follow later, so it is polled next.
    std::thread([&] { confirmed = controller->logout(); }).join();
    ASSERT_TRUE(confirmed);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !tray()->loginState(); }, 10000));
    EXPECT_EQ(menuRows(), (Rows{0, 0, 1}));

    // A sign-out the service refuses keeps the tray signed in.
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return tray()->loginState(); }, 10000));
    peer.script("GET", "/user/logout", RestPeer::Reply::of(500, "{}"));
    std::thread([&] { confirmed = controller->logout(); }).join();
    // confirmed was still true from the first sign-out, so false here can only come from the
    // refused one.
    EXPECT_FALSE(confirmed);
    // Gives a late sign-out time to reach the tray; checking at once could pass too early.
    TestEnv::settle(100);
    EXPECT_TRUE(tray()->loginState());

    // SetUp does not run again here, so the settings are not cleared and tryLogin() has a stored
    // sign-in to use.
    stop();
    start();
    EXPECT_FALSE(tray()->loginState());
    bool restored = false;
    std::thread([&] { restored = controller->tryLogin(); }).join();
    ASSERT_TRUE(restored);
    // Three requests in all: one for each of the two sign-ins above and one for the restored one.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return signedInWithHistory(3); }, 20000));
    EXPECT_EQ(menuRows(), (Rows{2, 4, 1}));
}

} // namespace
