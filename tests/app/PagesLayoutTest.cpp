/*
 * Drives the complete client through a fixed tour and judges what is on screen at its stops. SetUp
 * prepares the peer's replies and the client's stored settings, hands over to ShellTest::SetUp,
 * then collects the window, page manager and dialog objects the helpers work on. sweep repeats the
 * tour for each window size: showPage and lookAtDialog bring a view up and wait for it, and look
 * takes the screenshot and runs the geometry check. State carries over from one stop to the next,
 * so flags and scroll positions are put back before moving on.
 */
#include "common/LayoutCheck.h"
#include "common/QuickItems.h"
#include "shell/ShellFixture.h"

#include "app/GlobalHelper.h"
#include "base/AppInfo.h"
#include "base/Settings.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "common/Wait.h"
#include "controllers/ModalsController.h"
#include "controllers/Tutor.h"
#include "peers/RestPeer.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"
#include "ui/ModalDialogs.h"
#include "ui/Page.h"
#include "ui/PageManager.h"
#include "ui/pages/HomePage.h"
#include "view/INavigationController.h"
#include "view/QueueModel.h"
#include "view/UIModel.h"
#include "view/User.h"
#include "view/UserView.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using M = Global::ModalsController;
using Peers::RestPeer;

// QSettings cannot be copied or moved, so it is built in the return statement, directly in the
// caller's place; returning a named local would not compile. SetUp and TearDown both go through
// here and so reach the same store.
QSettings clientStore()
{
    return QSettings(QString::fromStdString(AppInfo::CompanyName()), QString::fromStdString(AppInfo::AppName()));
}

// The whole client on a signed-in user's data from the local service (the REST peer with its
// generated catalogue and pictures), every page and dialog at the three common window sizes,
// in English and in German: a screenshot of each for a person to look at, and the items'
// geometry for the test, which finds no text cut, overflowing or shown as markup and no two
// texts or controls over each other.
class PagesLayoutTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // Listening comes first because the picture host and the host override below both need the
        // port it yields.
        ASSERT_TRUE(peer.listen());
        catalogue->setImageHost(QStringLiteral("https://localhost:%1").arg(peer.port()));
        peer.serveCatalogue(catalogue);
        // The stored apiHost below is a bare "localhost" without a port, so its HTTPS requests,
        // which go to 443, are led to the peer's own port. The picture addresses name that port
        // themselves.
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        // The name is compared later with the text in the top panel; change both together.
        peer.script("GET", "/user",
                    RestPeer::Reply::of(200, "{\"data\":{\"name\":\"Ada Player\",\"email\":\"ada@vantrelium.test\","
                                             "\"avatar\":\"\",\"yearOfBirth\":1990,\"monthOfBirth\":5,"
                                             "\"dayOfBirth\":12,\"gender\":\"female\",\"possibility\":true}}"));
        // One session is the current one and the other is not, so the list has an entry of both
        // kinds.
        peer.script("GET", "/user/sessions",
                    RestPeer::Reply::of(200, "{\"data\":[{\"sessionId\":3,\"platform\":\"Linux\",\"ip\":\"192.0.2.7\","
                                             "\"city\":\"Lyon\",\"country\":\"France\",\"createdAt\":\"2024-05-02 "
                                             "10:00\",\"currentSession\":true},{\"sessionId\":4,\"platform\":"
                                             "\"Windows\",\"ip\":\"192.0.2.8\",\"city\":\"Graz\",\"country\":"
                                             "\"Austria\",\"createdAt\":\"2024-05-01 09:00\"}]}"));
        peer.script("GET", "/payments/subscriptions/active",
                    RestPeer::Reply::of(
                        200,
                        "{\"data\":[{\"status\":\"ACTIVE\",\"isActive\":true,\"isLive\":true,\"isAutoRenewal\":true,"
                        "\"nextPaymentDatetime\":\"2024-06-02\",\"lastPaymentDatetime\":\"2024-05-02\","
                        "\"amount\":9.99,\"billingPlan\":{\"title\":\"Premium\",\"description\":\"All games\","
                        "\"paymentSystemTitle\":\"card\"},\"billingTariff\":{\"title\":\"Monthly\",\"amount\":9.99,"
                        "\"amountCurrency\":\"EUR\",\"content\":\"per month\"}}]}"));
        const QString caFile = folder.filePath(QStringLiteral("ca.pem"));
        QFile ca(caFile);
        ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
        ca.write(Peers::TestCa::instance().caCertificate().toPem());
        ca.close();
        {
            // The inner block destroys the QSettings object, which writes out its pending changes,
            // before the client starts and reads the store.
            QSettings store = clientStore();
            store.setValue(QStringLiteral("Service/apiHost"), QStringLiteral("localhost"));
            store.setValue(QStringLiteral("Network/extraCaFile"), caFile);
        }
        ShellTest::SetUp();
        // A failed ASSERT in the base class returns only from the base class's function. Without
        // this test the lines below would go on to use a shell that may not have started.
        if (HasFatalFailure())
            return;
        window = qobject_cast<QQuickWindow*>(gui()->mainWindow());
        ASSERT_NE(window, nullptr);
        // Mouse events and window grabs need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        pages = gui()->pageManager();
        // pageItem dereferences pages without checking them, so nothing may ask for one before
        // loading is complete.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->loadProgress() >= 1.0; }, 20000));
        QQmlContext* root = gui()->engine()->rootContext();
        // Both objects are looked up by their QML context names. An unknown name or another type
        // gives a null pointer here, which the ASSERT below catches.
        dialogs = qvariant_cast<VtrlUI::ModalDialogs*>(root->contextProperty(QStringLiteral("cppModalDialogs")));
        auto* helper = qvariant_cast<Global::GlobalHelper*>(root->contextProperty(QStringLiteral("gHelper")));
        ASSERT_TRUE(dialogs && helper);
        helper->setSplashShown(true);
        modals = controller()->modalsCtrl();
        // The user has seen the walkthrough: it would cover the home page.
        controller()->settings()->saveTutorialState(
            QStringLiteral("HomeScreen"), Core::UI::Tutor::progressKey(QStringLiteral("ada@vantrelium.test")), 100);
        // Signed in: the account's own requests go out with a session.
        controller()->sender()->setTokens("access", "data", "refresh");
        // None of the three replies scripted above carries a remaining time, so it is put into the
        // view by hand.
        controller()->theUser()->view()->setRemainingTime(QStringLiteral("5 h"));
    }

    void TearDown() override
    {
        // The client is taken down while the peer still listens and the override still holds; both
        // go last.
        ShellTest::TearDown();
        QSettings store = clientStore();
        // These keys are in a persistent store and would otherwise lead the next start to a
        // stopped peer and a deleted certificate file. GoogleTest calls TearDown after a failed
        // SetUp too, so they are removed then as well. The language key is set only by the German
        // fixture; removing an absent key does nothing.
        for (const char* key : {"Service/apiHost", "Network/extraCaFile", "General/Language"})
            store.remove(QLatin1String(key));
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    // Searches the window's item tree anew on each call, so items created after SetUp are found as
    // well. The result has to be checked against null where the item may not exist yet.
    QQuickItem* item(const char* name) const
    {
        return TestEnv::findItem(window->contentItem(), QString::fromLatin1(name));
    }
    void click(const char* name)
    {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_TRUE(target->isVisible()) << name;
        // Mouse events take window coordinates, so the item's centre is mapped to the scene. A 100
        // by 40 button at (200, 300) is clicked at (250, 320).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }
    QQuickItem* pageItem(VtrlUI::PageID id) const { return pages->page(id)->qmlPage(); }

    // What the user sees now: saved for a person, read for faults.
    void look(QQuickItem* root, const QString& what)
    {
        // Callers pass the result of item() straight in, so a name that was not found ends here,
        // with the view's label in the message.
        ASSERT_NE(root, nullptr) << what.toStdString();
        ASSERT_TRUE(root->isVisible()) << what.toStdString();
        // The pointer rests on the title bar: nothing is under it.
        QTest::mouseMove(window, QPoint(window->width() / 3, 5));
        TestEnv::settle(300); // a frame, hovers ending, and the pictures of the local service
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        // The size is read from the window itself, giving names such as
        // "layout-en-login-1024x640". The label has to differ between the stops of one size, or a
        // later picture overwrites an earlier one.
        const QString name =
            QStringLiteral("layout-%1-%2-%3x%4").arg(language, what).arg(window->width()).arg(window->height());
        // An EXPECT, so that a picture that could not be saved does not keep the geometry from
        // being checked.
        EXPECT_TRUE(window->grabWindow().save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
        // The picture shows the whole window, but the check covers just the given root: with a
        // dialog as root, the page behind it is not reported as overlapping.
        const QStringList faults = TestEnv::LayoutCheck::faults(root);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.join(QLatin1Char('\n')).toStdString();
    }
    void showPage(VtrlUI::PageID id)
    {
        pages->showPage(id);
        // look demands a visible root at once and does not wait itself, so the waiting is done
        // here.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return pageItem(id)->isVisible(); }, 5000));
    }
    // A dialog of the modal queue, looked at and closed again.
    void lookAtDialog(M::ModalDialogIndex index, const char* name, const QString& what)
    {
        modals->showDialogNow(index);
        // The dialog's item may not exist at first, hence the null test before isVisible on each
        // poll.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return item(name) && item(name)->isVisible(); }, 5000)) << name;
        look(item(name), what);
        // Closed through the controller and not by a button, so the dialog's own answer, such as
        // leaving the application, is not triggered.
        modals->dialogClosed();
    }

    // In the language the client started in.
    void sweep(const QString& code)
    {
        // This only labels the pictures and messages. The client's language was settled by the
        // store before SetUp started it, so the code passed in must agree with the fixture.
        language = code;
        // The view hands its model out as a plain QObject property. The sweep uses it to wait for
        // the games and to compare the cards with their source.
        QAbstractItemModel* games = qobject_cast<QAbstractItemModel*>(
            qvariant_cast<QObject*>(controller()->theUser()->view()->property("homeGamesModel")));
        ASSERT_NE(games, nullptr);
        for (const QSize size : {QSize(1024, 640), QSize(1366, 768), QSize(1920, 1080)}) {
            // Adds the width to the failure messages of this round, including those raised inside
            // the helpers.
            SCOPED_TRACE(size.width());
            window->resize(size);
            // The window system applies a resize later. The three widths all differ, so the width
            // alone tells that the new size has arrived.
            ASSERT_TRUE(TestEnv::waitUntil([&] { return window->contentItem()->width() == size.width(); }, 3000));

            showPage(VtrlUI::Login);
            look(pageItem(VtrlUI::Login), QStringLiteral("login"));
            EXPECT_FALSE(item("login.chat")->isVisible()) << "no help site is set: no help button";
            QObject* login = pages->page(VtrlUI::Login);
            QMetaObject::invokeMethod(login, "forgotClicked");
            look(pageItem(VtrlUI::Login), QStringLiteral("login-forgot"));
            QMetaObject::invokeMethod(login, "loginClicked");
            click("login.create");
            TestEnv::settle(400); // the welcome panel slides over
            look(pageItem(VtrlUI::Login), QStringLiteral("login-create"));
            // The next size begins with the sign-in panel again, so the page is led back to it.
            QMetaObject::invokeMethod(login, "backToLogin");

            showPage(VtrlUI::Home);
            // The page can be visible before its games have arrived from the service; a picture
            // taken then would have no cards.
            ASSERT_TRUE(TestEnv::waitUntil([&] { return games->rowCount() > 0; }, 20000));
            ASSERT_TRUE(TestEnv::waitUntil([&] { return theUserPage() == 0; }, 20000));
            look(pageItem(VtrlUI::Home), QStringLiteral("home"));
            // The bar names the signed-in user, and every card its game.
            EXPECT_EQ(item("topPanel.userName")->property("text").toString(), QStringLiteral("Ada Player"));
            // roleNames maps role numbers to names, so key() finds the number belonging to "name".
            // The card numbered 0 is held against row 0 of the model.
            EXPECT_EQ(item("home.gameCard.name0")->property("text"),
                      games->data(games->index(0, 0), games->roleNames().key("name")));

            // These two dialogs do not belong to the modal queue and share one item,
            // "modalDialog", so the first is hidden before the second is shown.
            dialogs->showPowerOffDialog();
            look(item("modalDialog"), QStringLiteral("dialog-poweroff"));
            dialogs->hide();
            dialogs->showSessionLimitDialog([](int) { return true; }, QString(), QStringLiteral("Hollow Knight"),
                                            QString(), QStringLiteral("Celeste"));
            look(item("modalDialog"), QStringLiteral("dialog-sessionlimit"));
            dialogs->hide();
            lookAtDialog(M::FreeTimeDialog, "freeTimeDialog", QStringLiteral("dialog-freetime"));
            lookAtDialog(M::ExitDialog, "exitDialog", QStringLiteral("dialog-exit"));
            lookAtDialog(M::TimeoutDialog, "timeoutDialog", QStringLiteral("dialog-timeout"));
            lookAtDialog(M::PriorityDialog, "priorityDialog", QStringLiteral("dialog-priority"));
            lookAtDialog(M::SwitchShareCrashDialog, "crashReportsRestart", QStringLiteral("dialog-crashrestart"));
            VtrlUI::QueueModel* queue = controller()->uiModel()->queueModel();
            // The figures are set before the dialog opens, so the first look already has a place
            // and a waiting time to lay out.
            queue->setLooking(true);
            queue->setNumberInQueue(12);
            queue->setWaitTimeMinutes(4);
            // Opened by hand because lookAtDialog closes its dialog after one look, and this one
            // is looked at twice, without and with the leave question.
            modals->showDialogNow(M::QueueDialog);
            ASSERT_TRUE(TestEnv::waitUntil([&] { return item("gameQueue")->isVisible(); }, 5000));
            look(item("gameQueue"), QStringLiteral("dialog-queue"));
            queue->setLeaveVisible(true);
            look(item("gameQueue"), QStringLiteral("dialog-queue-leave"));
            queue->setLeaveVisible(false);
            queue->setLooking(false);
            modals->dialogClosed();

            auto* home = qobject_cast<VtrlUI::Pages::HomePage*>(pages->page(VtrlUI::Home));
            // The game page is reached through the home page's own handler, with the id of row 0,
            // so the wait below is for the page change that follows.
            home->gameClicked(games->data(games->index(0, 0), games->roleNames().key("id")).toUInt());
            ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Game; }, 20000));
            look(pageItem(VtrlUI::Game), QStringLiteral("game"));

            showPage(VtrlUI::User);
            for (int tab = 0; tab < 3; ++tab) {
                pageItem(VtrlUI::User)->setProperty("activeTab", tab);
                TestEnv::settle(400); // the tab slides in
                look(pageItem(VtrlUI::User), QStringLiteral("user-tab%1").arg(tab));
            }
            // The loop ended on tab 2, and the plan's button is looked for on the first tab.
            pageItem(VtrlUI::User)->setProperty("activeTab", 0);
            TestEnv::settle(400);
            ASSERT_TRUE(TestEnv::waitUntil([&] { return item("user.planDetails") != nullptr; }, 10000));
            click("user.planDetails");
            look(item("user.subsPlan"), QStringLiteral("dialog-plan"));
            // A click beside the details closes them.
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(20, window->height() - 20));
            ASSERT_FALSE(item("user.subsPlan")->isVisible());
            pageItem(VtrlUI::User)->setProperty("activeTab", 2);
            TestEnv::settle(400);
            // Half way down, where the two columns' panels pass under the view's edge.
            QQuickItem* view = item("user.settingsScrollView");
            ASSERT_NE(view, nullptr);
            QObject* flick = qvariant_cast<QObject*>(view->property("contentItem"));
            // The farthest the content can scroll. With 1400 of content in a view 600 high the
            // range is 800 and contentY becomes 400. Content shorter than the view gives a
            // negative range, which max turns into 0.
            const qreal range = flick->property("contentHeight").toReal() - flick->property("height").toReal();
            flick->setProperty("contentY", std::max<qreal>(0, range / 2));
            look(pageItem(VtrlUI::User), QStringLiteral("user-tab2-scrolled"));
            // An item scrolled out of view still counts as visible, so click would accept it and
            // press at a point outside the view. Back at the top, the button is where the click
            // lands.
            flick->setProperty("contentY", 0);
            click("user.settings.langBtn");
            look(item("user.langSelector"), QStringLiteral("dialog-language"));
            // Closed without choosing a language, so the rest of the sweep stays in the one it
            // started in.
            click("user.langSelector.close");

            showPage(VtrlUI::ConTest);
            look(pageItem(VtrlUI::ConTest), QStringLiteral("contest"));
            // All pings asked for while no data centre answered: words, not a bare scale.
            pageItem(VtrlUI::ConTest)->setProperty("pingsRequested", true);
            look(pageItem(VtrlUI::ConTest), QStringLiteral("contest-pings"));
            EXPECT_TRUE(item("contest.noPings")->isVisible());
            pageItem(VtrlUI::ConTest)->setProperty("pingsRequested", false);
            for (const auto& [id, name] :
                 {std::pair{VtrlUI::NoConnection, "noconnect"}, std::pair{VtrlUI::Maintenance, "maintenance"}}) {
                showPage(id);
                look(pageItem(id), QLatin1String(name));
            }
            // The page is not asked for directly: the signal makes the client itself switch to it.
            emit controller()->noResources();
            ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Terminate; }, 5000));
            look(pageItem(VtrlUI::Terminate), QStringLiteral("terminate"));
        }
    }
    // The page spinner's count: its shows have ended.
    int theUserPage() const { return controller()->theUser()->pageSpinner(); }

    std::shared_ptr<Peers::StoreCatalogue> catalogue = std::make_shared<Peers::StoreCatalogue>();
    RestPeer peer;
    // Holds ca.pem, whose path is in the client's store. The folder is deleted with the fixture,
    // after TearDown has run.
    QTemporaryDir folder;
    // This pointer and the three below are borrowed from the running shell: they are set once
    // ShellTest::SetUp has succeeded and are not deleted here.
    QQuickWindow* window = nullptr;
    VtrlUI::PageManager* pages = nullptr;
    VtrlUI::ModalDialogs* dialogs = nullptr;
    Global::ModalsController* modals = nullptr;
    QString language;
};

// Relies on no language being stored: this fixture sets none, and TearDown removes the German
// one's.
TEST_F(PagesLayoutTest, EveryPageAndDialogFitsAtThreeSizesInEnglish)
{
    sweep(QStringLiteral("en"));
}

// Started in German, as after choosing it and starting again: every text is German from
// the first page on.
class GermanPagesLayoutTest : public PagesLayoutTest
{
protected:
    void SetUp() override
    {
        // Must come before the base SetUp, which starts the client. The temporary store object is
        // destroyed at the end of the statement and so has written the value by then. The
        // inherited TearDown removes it.
        clientStore().setValue(QStringLiteral("General/Language"), QStringLiteral("de"));
        PagesLayoutTest::SetUp();
    }
};

TEST_F(GermanPagesLayoutTest, EveryPageAndDialogFitsAtThreeSizesInGerman)
{
    sweep(QStringLiteral("de"));
}

} // namespace
