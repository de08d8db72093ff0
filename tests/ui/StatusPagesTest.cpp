#include "StatusFixture.h"

#include "cloud/http/HostOverrides.h"
#include "common/LogCapture.h"
#include "peers/RestPeer.h"
#include "platform/IPlatform.h"
#include "view/Navigation.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

using VtrlUI::PageID;
namespace Nav = VtrlUI::Navigation;

class StatusPagesTest : public StatusFixture
{
protected:
    // One gateway on an address of the test's own (127.0.<net>.2): its ndt7 port is fixed, and
    // tests of other processes beside it keep theirs.
    static Peers::ServiceScript oneGateway(int net)
    {
        Peers::ServiceScript script = Peers::LocalService::defaultScript(1);
        script.gateways[0].address = "127.0." + QByteArray::number(net) + ".2";
        return script;
    }
    // A gateway that opens the control channel and then waits, so the test speaks for the host.
    static Peers::ServiceScript waitingScript(int net)
    {
        Peers::ServiceScript script = oneGateway(net);
        script.gateways[0].sendUdpForward = false;
        return script;
    }

    bool startWaitingSession()
    {
        const int before = service->gateway(0).sessions();
        return startSession() &&
               TestEnv::waitUntil([&] { return service->gateway(0).sessions() == before + 1; }, 10000);
    }

    static QByteArray terminating(const QByteArray& title, const QByteArray& value, const QByteArray& icon)
    {
        return QJsonDocument(QJsonObject{{"type", "settings"},
                                         {"action", "terminating"},
                                         {"title", QString::fromUtf8(title)},
                                         {"value", QString::fromUtf8(value)},
                                         {"icon", QString::fromUtf8(icon)},
                                         {"code", "session_over"}})
            .toJson(QJsonDocument::Compact);
    }

    void move(Nav::MoveDirection direction)
    {
        pages->sendNavigationAction({Nav::Command::Move, static_cast<int>(direction), 0});
    }

    int rating() const { return pageProperty(VtrlUI::Terminate, "rating").toInt(); }
};

// The host's terminate message shows its page; the picture it names is used only when it is
// one of the page's own, any other name (a path among them) shows "terminated".
TEST_F(StatusPagesTest, TheHostsTerminateMessageShowsTheTerminatePage)
{
    struct Case
    {
        QByteArray icon;
        QString shown;
    };
    const Case cases[] = {
        {"cry", "cry"},
        {"../../img/Logo", "terminated"},
        {"no such face", "terminated"},
    };
    startService(waitingScript(73));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon.toStdString());
        pages->showPage(VtrlUI::Home);
        ASSERT_TRUE(startWaitingSession());
        ASSERT_TRUE(service->gateway(0).sendControl(terminating("GAME OVER", "The session has ended", c.icon)));
        ASSERT_TRUE(waitForPage(VtrlUI::Terminate));
        EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.title"), QStringLiteral("GAME OVER"));
        EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.line"), QStringLiteral("The session has ended"));
        EXPECT_EQ(term->icon(), c.shown);
        EXPECT_EQ(item(VtrlUI::Terminate, "terminate.picture")->property("source").toUrl(),
                  QUrl(QStringLiteral("qrc:/img/terminate/") + c.shown + QStringLiteral(".svg")));
        EXPECT_FALSE(item(VtrlUI::Terminate, "terminate.stars")->isVisible());
        EXPECT_FALSE(item(VtrlUI::Terminate, "terminate.subscribe")->isVisible());
        EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.home"), QStringLiteral("BACK HOME"));
        if (c.shown == QLatin1String("cry"))
            screenshot(QStringLiteral("terminate"));
    }
    // Home without a rating sends none.
    ASSERT_TRUE(click(VtrlUI::Terminate, "terminate.home"));
    ASSERT_TRUE(waitForPage(VtrlUI::Home));
    TestEnv::settle(300);
    EXPECT_TRUE(service->rest().requests("/streaming/session/evaluation").isEmpty());
}

// A host's end that names nothing still says in words that the session has ended.
TEST_F(StatusPagesTest, AWordlessTerminateMessageSaysTheSessionHasEnded)
{
    startService(waitingScript(79));
    pages->showPage(VtrlUI::Home);
    ASSERT_TRUE(startWaitingSession());
    ASSERT_TRUE(service->gateway(0).sendControl(
        R"({"type":"settings","action":"terminating","title":null,"reason":null,"code":"NO_RES"})"));
    ASSERT_TRUE(waitForPage(VtrlUI::Terminate));
    EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.line"),
              TextsManager::_gTexts->get(GTexts::Txt_Term_SessionHasEnded));
    EXPECT_TRUE(item(VtrlUI::Terminate, "terminate.line")->isVisible());
    EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.home"), QStringLiteral("BACK HOME"));
    screenshot(QStringLiteral("terminate-wordless"));
}

// The user's own end of a session asks for a rating: subscribers choose stars (with the
// controller too), which go to the service once they go home; others are invited to subscribe.
TEST_F(StatusPagesTest, TheUsersStopAsksSubscribersForARating)
{
    startService(waitingScript(74));
    user->setSubscriptions(nlohmann::json::parse(R"({"data":[{"id":1,"name":"Monthly"}]})"));
    ASSERT_TRUE(startWaitingSession());
    controller->stopSession(true);
    ASSERT_TRUE(waitForPage(VtrlUI::Terminate));
    EXPECT_TRUE(term->feedback());
    EXPECT_TRUE(item(VtrlUI::Terminate, "terminate.stars")->isVisible());
    EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.line"), QStringLiteral("Please rate your experience"));
    EXPECT_EQ(pageProperty(VtrlUI::Terminate, "pictureName").toString(), QStringLiteral("thanks"));

    // Right from no rating climbs to five and stays; left goes down to one and stays.
    for (int i = 0; i < 6; ++i)
        move(Nav::MoveDirection::Right);
    EXPECT_EQ(rating(), 5);
    for (int i = 0; i < 6; ++i)
        move(Nav::MoveDirection::Left);
    EXPECT_EQ(rating(), 1);
    EXPECT_EQ(pageProperty(VtrlUI::Terminate, "pictureName").toString(), QStringLiteral("sad"));
    move(Nav::MoveDirection::Right);
    EXPECT_EQ(pageProperty(VtrlUI::Terminate, "pictureName").toString(), QStringLiteral("anxious"));
    move(Nav::MoveDirection::Right);
    move(Nav::MoveDirection::Right);
    EXPECT_EQ(rating(), 4);
    EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.home"), QStringLiteral("PROCEED"));
    screenshot(QStringLiteral("terminate-rating"));

    // A goes home and sends the chosen rating for the last session.
    pages->sendNavigationAction({Nav::Command::Press, static_cast<int>(Nav::ActionType::ButtonA), 0});
    ASSERT_TRUE(waitForPage(VtrlUI::Home));
    ASSERT_TRUE(TestEnv::waitUntil([&] { return !service->rest().requests("/streaming/session/evaluation").isEmpty(); },
                                   10000));
    const auto sent = service->rest().requests("/streaming/session/evaluation");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, QByteArray("PATCH"));
    const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
    EXPECT_EQ(body.value("evaluate").toInt(), 4);
    EXPECT_EQ(body.value("sessionId").toString(), QStringLiteral("local-session-1"));
    EXPECT_EQ(rating(), 0);

    // Without a subscription the same end invites to subscribe instead.
    user->setSubscriptions(nlohmann::json::parse(R"({"data":[]})"));
    ASSERT_TRUE(startWaitingSession());
    controller->stopSession(true);
    ASSERT_TRUE(waitForPage(VtrlUI::Terminate));
    EXPECT_FALSE(item(VtrlUI::Terminate, "terminate.stars")->isVisible());
    EXPECT_TRUE(item(VtrlUI::Terminate, "terminate.subscribe")->isVisible());
    EXPECT_EQ(textOf(VtrlUI::Terminate, "terminate.line"),
              QStringLiteral("Subscribe now to play without limitations!"));
    screenshot(QStringLiteral("terminate-subscribe"));
}

// A maintenance reply to any request shows the maintenance page; Retry asks for the account
// and leaves by what the service answers.
TEST_F(StatusPagesTest, AMaintenanceReplyShowsItsPageUntilARetryIsAnswered)
{
    struct Case
    {
        const char* name;
        bool maintenance;
        bool refused;
        PageID after;
    };
    const Case cases[] = {
        {"still under maintenance", true, false, VtrlUI::Maintenance},
        {"answered", false, false, VtrlUI::Home},
        {"session refused", false, true, VtrlUI::Login},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startService(oneGateway(75));
        Cloud::Http::HostOverrides::set("127.0.0.1", 443, "127.0.0.1", service->restPort());
        controller->sender()->setMaintenanceHost("127.0.0.1");
        service->rest().setMaintenanceHost("127.0.0.1");
        service->rest().setMaintenance(true);
        // The connection test's gateway list meets the maintenance.
        pages->showPage(VtrlUI::ConTest);
        ASSERT_TRUE(waitForPage(VtrlUI::Maintenance));
        EXPECT_TRUE(model->underMaintenance());
        if (c.after == VtrlUI::Maintenance)
            screenshot(QStringLiteral("maintenance"));

        service->rest().setMaintenance(c.maintenance);
        if (c.refused) {
            service->rest().requireAccessToken("another-access");
            Peers::RestPeer::Refresh refused;
            refused.status = 401;
            service->rest().setRefresh(refused);
        }
        ASSERT_TRUE(click(VtrlUI::Maintenance, "maintenance.retry"));
        // The column fades and the retry follows 400 ms later.
        EXPECT_TRUE(
            TestEnv::waitUntil([&] { return service->restCalls().contains(QStringLiteral("GET /user")); }, 10000));
        if (c.after != VtrlUI::Maintenance)
            EXPECT_TRUE(waitForPage(c.after));
        else
            TestEnv::settle(500);
        EXPECT_EQ(pages->currentPage(), c.after);
        EXPECT_EQ(model->underMaintenance(), c.after == VtrlUI::Maintenance);
        TearDown();
    }
}

// Where no route leads anywhere, the session start ends on the no-connection page, which stays
// while the machine still reaches nothing. The child runs in a network namespace of its own
// with only the loopback up; here the machine's routes are the counterpart.
TEST_F(StatusPagesTest, NoRouteShowsTheNoConnectionPage)
{
    ASSERT_TRUE(platform->checkInternetConnection()) << "this machine has no route: the counterpart cannot hold";
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--net"),
                 QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("ip link set lo up && exec \"$0\" \"$@\""),
                 QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=StatusPagesTest.DISABLED_NoRouteChild")});
    ASSERT_TRUE(child.waitForStarted(10000)) << child.errorString().toStdString();
    ASSERT_TRUE(child.waitForFinished(90000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Run by the test above inside its network namespace.
TEST_F(StatusPagesTest, DISABLED_NoRouteChild)
{
    ASSERT_FALSE(platform->checkInternetConnection());
    startService(oneGateway(76));
    pages->showPage(VtrlUI::Home);
    startSession();
    ASSERT_TRUE(waitForPage(VtrlUI::NoConnection));
    screenshot(QStringLiteral("noconnect"));
    ASSERT_TRUE(click(VtrlUI::NoConnection, "noconnect.reconnect"));
    QQuickItem* column = item(VtrlUI::NoConnection, "noconnect.column");
    // The column fades out, the check follows and the column comes back.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return column->opacity() < 1.0; }, 2000));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return column->opacity() == 1.0; }, 5000));
    EXPECT_EQ(pages->currentPage(), VtrlUI::NoConnection);
}

} // namespace
