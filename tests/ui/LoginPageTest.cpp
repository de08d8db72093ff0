/*
 * Drives the QML login page in a real window with synthetic clicks, key events and direct property
 * writes, then checks what the items show, which page the page manager is on and which requests
 * the peers received. The fixture clears the settings, leads "localhost" and "oauth.test" on port
 * 443 to local peers, and then builds dialogs, page manager and window on top of the controller.
 * Replies arrive asynchronously, so a test acts, polls with waitUntil for the expected state, and
 * asserts the rest afterwards. Where a test needs another answer than the peer's usual one, it
 * scripts it before the step that sends the request.
 */
#include "PageWindow.h"
#include "controller/ControllerFixture.h"
#include "view/NavigationQml.h"

#include "base/Conf.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "common/LayoutCheck.h"
#include "common/Wait.h"
#include "controllers/UserController.h"
#include "peers/Browser.h"
#include "peers/OAuthPeer.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "ui/pages/LoginPage.h"
#include "view/TextsQml.h"
#include "view/User.h"
#include "view/UserView.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSettings>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

using Peers::RestPeer;

// The lower case matters: the first test types this address with capitals and expects exactly this
// form in the sign-in request. The password reset, by contrast, is expected to send the address as
// typed.
const char* const cEmail = "player@vantrelium.test";
const char* const cPassword = "Correct-Horse-9";

// The login page as the user meets it: "login.qml" from the client's resources in a real
// QML engine and window, its page object on a real application controller, against the
// REST peer playing the service's accounts.
class LoginPageTest : public ControllerFixture
{
protected:
    static void SetUpTestSuite()
    {
        ControllerFixture::SetUpTestSuite();
        // Requests go out to port 443 names that the host overrides lead to local peers, so the
        // test CA has to be in the client's trust store before the first test connects.
        Cloud::Http::TrustStore::addCaCertificates(Peers::TestCa::instance().caCertificate().toPem().toStdString());
        VtrlUI::Navigation::registerQmlTypes();
        // A function-local static is initialised once per process, so the singleton is not
        // registered again if the suite's set-up runs a second time, as it does with repeated test
        // runs.
        static const bool registered = [] {
            VtrlUI::registerTextsSingleton();
            return true;
        }();
        (void)registered;
    }

    void SetUp() override
    {
        // Clearing drops what an earlier test wrote, such as "Service/mediaAddress" or a changed
        // "Service/apiHost". The fresh values are stored and synced before makeController(), so
        // the controller is built with them in place.
        QSettings store;
        store.clear();
        store.setValue("Service/apiHost", "localhost");
        store.setValue("Service/googleClientId", "google-client");
        store.setValue("Service/googleClientSecret", "google-secret");
        // This host gets no override below, because the tests never connect to it: the URL is
        // handed to the desktop services, and the Google tests pass it to the OAuth peer
        // themselves. The token endpoint's host does get one.
        store.setValue("Service/googleAuthorizationEndpoint", "https://accounts.oauth.test/o/oauth2/v2/auth");
        store.setValue("Service/googleTokenEndpoint", "https://oauth.test/oauth2/v4/token");
        store.sync();
        makeController();
        ASSERT_TRUE(peer.listen());
        // The override needs the port the peer is listening on, so it can only follow a successful
        // listen(). The same holds for the OAuth peer below.
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        ASSERT_TRUE(oauth.listen());
        oauth.setClient("google-client", "google-secret");
        Cloud::Http::HostOverrides::set("oauth.test", 443, "127.0.0.1", oauth.port());
        RestPeer::Account account;
        account.email = cEmail;
        account.password = cPassword;
        peer.setAccount(account);
        // The default for all tests is one subscription with id 5. Tests that need a null list or
        // a failure script the same method and path again.
        peer.script("GET", "/payments/subscriptions/active", RestPeer::Reply::of(200, "{\"data\":[{\"id\":5}]}"));

        // Each object receives raw pointers to those made before it: the page manager to the
        // dialogs, the window to the page manager. TearDown therefore resets them in the opposite
        // order.
        dialogs = std::make_unique<VtrlUI::ModalDialogs>(controller.get());
        pages = std::make_unique<VtrlUI::PageManager>(&conf, controller.get(), platform, dialogs.get());
        pageWindow = std::make_unique<PageWindow>(pages.get());
        // The names are put into the context before open(), so that QML bindings that use them can
        // resolve when they are first evaluated.
        QQmlContext* root = pageWindow->context();
        root->setContextProperty("cppConf", &conf);
        root->setContextProperty("cppUIModel", model);
        root->setContextProperty("updModel", model->updModel());
        root->setContextProperty("theUser", controller->theUser()->view());
        ASSERT_TRUE(pageWindow->open(QSize(1280, 800)));
        window = pageWindow->window();
        // qobject_cast yields null if the page is missing or of another type, and the fatal check
        // then stops the set-up before page is dereferenced.
        page = qobject_cast<VtrlUI::Pages::LoginPage*>(pages->page(VtrlUI::Login));
        ASSERT_NE(page, nullptr);
        pages->showPage(VtrlUI::Login);
        ASSERT_EQ(pages->currentPage(), VtrlUI::Login);
        ASSERT_TRUE(page->qmlPage()->isVisible());
        // The show's try of a remembered sign-in (there is none yet) ends before the test.
        controller->sender()->pool().waitForDone();
        // Waiting for the pool only ends the workers. Anything they queued for this thread is
        // delivered here, so that it cannot change the page in the middle of a test.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // Finish the workers and deliver their queued results while the page and controller still
        // exist; later they would meet destroyed objects. GoogleTest also runs this after a fatal
        // failure in SetUp, which works because the controller is made before the first assertion
        // there and resetting an empty unique_ptr does nothing.
        controller->sender()->pool().waitForDone();
        QCoreApplication::processEvents();
        pageWindow.reset();
        pages.reset();
        dialogs.reset();
        controller.reset();
        peer.stop();
        oauth.stop();
        // The overrides are set through static functions and so outlive the fixture; without this
        // the next test would start with ports of stopped peers.
        Cloud::Http::HostOverrides::clear();
    }

    QQuickItem* item(const char* name) const
    {
        // EXPECT is used because a fatal assertion cannot stand in a function that returns a
        // value. A missing name is reported together with the name that was looked up.
        QQuickItem* found = pageWindow->item(VtrlUI::Login, name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Writes the property and sends no key events, so reactions tied to real typing are not
    // exercised. A test that needs those clicks the field and uses typeKey().
    void type(const char* field, const QString& text) { item(field)->setProperty("text", text); }

    // A click in the middle of the item, as the window gets it from the user. The events go
    // to the window directly: the test program has no widgets application for QTest's.
    void click(const char* name)
    {
        QQuickItem* target = item(name);
        // A fatal assertion leaves only this helper: for a hidden item the failure is recorded, no
        // click is sent, and the calling test goes on.
        ASSERT_TRUE(target->isVisible()) << name;
        // Maps the item's own middle to the scene. An unscaled item of 200 by 40 at scene position
        // (100, 300) gives (100, 20) locally and (200, 320) in the scene.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const QPointF global = window->mapToGlobal(centre.toPoint());
        // The window itself is the receiver, so its local position and the scene position are the
        // same point, and centre is passed for both.
        QMouseEvent press(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        // The last button argument is the state after the event: the left button caused the
        // release, and no button is held any more.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
        QCoreApplication::processEvents();
    }

    void typeKey(Qt::Key key, const QString& text)
    {
        // The window passes key events on to the item with active focus, so the field must have
        // been clicked first.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(window, &release);
        QCoreApplication::processEvents();
    }

    // isVisible() is the effective visibility: it is false also when the item's own flag is on but
    // a parent is hidden. That makes it usable for the panels and the items inside them.
    bool shows(const char* name) const { return item(name)->isVisible(); }

    QString textOf(const char* name) const { return item(name)->property("text").toString(); }

    Global::Conf conf;
    RestPeer peer;
    // The name has to agree with the host in "Service/googleTokenEndpoint" and with the override
    // in SetUp.
    Peers::OAuthPeer oauth{QStringList{QStringLiteral("oauth.test")}};
    std::unique_ptr<VtrlUI::ModalDialogs> dialogs;
    std::unique_ptr<VtrlUI::PageManager> pages;
    std::unique_ptr<PageWindow> pageWindow;
    // Both pointers below are borrowed from pageWindow and pages and own nothing; they must not be
    // used once TearDown has reset those two.
    QQuickWindow* window = nullptr;
    VtrlUI::Pages::LoginPage* page = nullptr;
};

TEST_F(LoginPageTest, SignInWithTheRememberedChoiceReachesTheHomePage)
{
    EXPECT_EQ(item("login.servers")->property("item").value<QObject*>(), nullptr) << "no selector in production";
    type("login.email", "Player@Vantrelium.Test");
    type("login.password", cPassword);
    click("login.rememberMe");
    // Read from the page object and not from the QML item, so it shows that the click got through
    // to the C++ side.
    EXPECT_TRUE(page->remember());
    click("login.loginBtn");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Home; }, 20000));
    EXPECT_TRUE(textOf("login.password").isEmpty()) << "the password leaves the form once signed in";
    EXPECT_TRUE(page->passwd().isEmpty());

    const auto signIns = peer.requests("/auth/login");
    // Fatal, since the next line indexes the first request.
    ASSERT_EQ(signIns.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(signIns[0].body).object().value("email").toString(), cEmail);
    EXPECT_EQ(peer.acceptedNonces(), 1);
    EXPECT_EQ(peer.requests("/payments/subscriptions/active").size(), 1);
    // The view holds the content of "data" without its wrapper: the peer's {"data":[{"id":5}]}
    // becomes [{"id":5}].
    EXPECT_EQ(controller->theUser()->view()->jsonSubscriptions(), QStringLiteral("[{\"id\":5}]"));
    EXPECT_EQ(controller->settings()->loadUser().refreshToken, QStringLiteral("account-refresh"));
    EXPECT_FALSE(page->loginInProgress());
    EXPECT_FALSE(dialogs->visible());
}

// A user without subscriptions may get no list from the service: the sign-in goes home.
TEST_F(LoginPageTest, ASignInWhoseSubscriptionsAreNullReachesTheHomePage)
{
    peer.script("GET", "/payments/subscriptions/active", RestPeer::Reply::of(200, "{\"data\":null}"));
    type("login.email", "Player@Vantrelium.Test");
    type("login.password", cPassword);
    click("login.loginBtn");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Home; }, 20000));
    EXPECT_EQ(peer.requests("/payments/subscriptions/active").size(), 1);
    // Polled, so that the check does not depend on the list being stored before the page changes.
    // A null "data" ends up as an empty array, not as "null".
    EXPECT_TRUE(TestEnv::waitUntil([&] { return controller->theUser()->view()->jsonSubscriptions() == "[]"; }, 5000));
    EXPECT_FALSE(dialogs->visible());
}

TEST_F(LoginPageTest, RefusedSignInNamesTheCauseUntilTheUserTypes)
{
    struct Case
    {
        int status;
        const char* shown;
    };
    // The 422 case runs first, while no reply has been scripted for this path: it is the peer's
    // own answer to a password that does not match the account. The shown text follows from the
    // status; the scripted "no" must not appear.
    const Case cases[] = {{422, "Wrong credentials"},
                          {400, "Your e-mail is not verified"},
                          {500, "Server error, please try again later"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        if (c.status != 422)
            peer.script("POST", "/auth/login", RestPeer::Reply::of(c.status, "{\"error_message\":\"no\"}"));
        type("login.email", cEmail);
        type("login.password", "wrong");
        click("login.loginBtn");
        // The error line alone is not enough: the sign-in must also have ended, because the next
        // round clicks the same button again.
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("login.error") && !page->loginInProgress(); }, 20000));
        EXPECT_EQ(item("login.error")->property("text").toString(), c.shown);
        EXPECT_EQ(item("login.email")->property("error").toBool(), c.status == 422) << "red for wrong credentials";
        EXPECT_EQ(textOf("login.password"), QStringLiteral("wrong")) << "kept for a second try";
        EXPECT_EQ(pages->currentPage(), VtrlUI::Login);
        EXPECT_FALSE(dialogs->visible());
        // The click gives the field focus so that the key reaches it. This one typed letter must
        // hide the error and set the status back to 0; the next round overwrites the address
        // anyway.
        click("login.email");
        typeKey(Qt::Key_X, QStringLiteral("x"));
        EXPECT_FALSE(shows("login.error"));
        EXPECT_EQ(page->loginStatus(), 0);
    }
}

// No service at all: a name that does not resolve (its empty label is refused before any
// question leaves the machine) and a port on this machine where nothing listens. The line
// names what failed, the password stays, no field turns red, and Retry tries again.
TEST_F(LoginPageTest, WithoutAServiceTheNetworkLineNamesWhatFailedAndRetryTriesAgain)
{
    // Listening without a port number lets the system pick a free one. Once the probe is closed,
    // nothing listens there and a connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int closed = probe.serverPort();
    probe.close();
    struct Case
    {
        const char* host;
        bool refused;
        QString shown;
    };
    const Case cases[] = {
        {"vantrelium..example", false,
         QStringLiteral("The service at vantrelium..example cannot be found. Check your internet connection.")},
        {"localhost", true, QStringLiteral("The service at localhost refused the connection. Please try again later.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // The controller was built in SetUp with another value in place, so this relies on the
        // host being looked up again at each attempt.
        QSettings().setValue(QStringLiteral("Service/apiHost"), QLatin1String(c.host));
        if (c.refused)
            Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", closed);
        type("login.email", cEmail);
        type("login.password", cPassword);
        click("login.loginBtn");
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] {
                // The text is part of the condition because the line can still be up from the
                // previous round, naming the other host.
                return shows("login.network") && textOf("login.networkText") == c.shown && !page->loginInProgress();
            },
            20000))
            << textOf("login.networkText").toStdString();
        EXPECT_FALSE(shows("login.error")) << "no refusal was heard";
        EXPECT_FALSE(item("login.email")->property("error").toBool());
        EXPECT_FALSE(item("login.password")->property("error").toBool());
        EXPECT_EQ(textOf("login.password"), QString::fromLatin1(cPassword));
        EXPECT_EQ(pages->currentPage(), VtrlUI::Login);
        EXPECT_FALSE(dialogs->visible());
        // Checked while the network line is visible, as its long text takes room in the page's
        // layout.
        const QStringList faults = TestEnv::LayoutCheck::faults(page->qmlPage());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    // Neither attempt may have reached the peer. This also makes the count of 1 after Retry refer
    // to Retry alone.
    EXPECT_TRUE(peer.requests("/auth/login").isEmpty());

    // The service is back: Retry signs in with what the form still holds.
    Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
    // The last case left "Service/apiHost" at "localhost" and the right address and password in
    // the form, so nothing is typed again.
    click("login.retry");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Home; }, 20000));
    EXPECT_EQ(peer.requests("/auth/login").size(), 1);
}

// A Google sign-in that the browser never completes says so on the page.
TEST_F(LoginPageTest, AGoogleSignInThatFailsInTheBrowserSaysSo)
{
    Peers::Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    // Declared after browser and therefore destroyed before it: the handler is removed while its
    // receiver still exists, even when an assertion leaves the test early.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    // The false argument is what sets this apart from the next test, where the user consents. The
    // handler runs when the client opens the sign-in URL, so it has to be set before the click.
    browser.setAct([this](Peers::Browser& b, const QUrl& url) { b.visit(oauth.authorize(url, false)); });
    click("login.loginGoogle");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("login.network"); }, 20000));
    EXPECT_EQ(textOf("login.networkText"), QStringLiteral("The Google sign-in did not complete. Please try again."));
    EXPECT_FALSE(item("login.email")->property("error").toBool());
    EXPECT_EQ(pages->currentPage(), VtrlUI::Login);
    // Without a completed sign-in there is no Google token to check, so the service must not be
    // asked.
    EXPECT_TRUE(peer.requests("/auth/login/google/verify-token").isEmpty());
}

// The user consents in the browser; the service takes Google's token and the page goes on.
TEST_F(LoginPageTest, GoogleSignInThroughTheBrowserReachesTheHomePage)
{
    Peers::Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    browser.setAct([this](Peers::Browser& b, const QUrl& url) { b.visit(oauth.authorize(url)); });
    peer.script("POST", "/auth/login/google/verify-token",
                RestPeer::Reply::of(200, "{\"data\":{\"access_token\":\"g-access\",\"user_data\":\"g-data\","
                                         "\"user\":{\"email\":\"g@example.com\"}}}"));
    click("login.loginGoogle");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Home; }, 20000));
    // Openings are counted from 1. The host is that of the configured authorization endpoint.
    EXPECT_EQ(browser.waitOpened(1).host(), QStringLiteral("accounts.oauth.test"));
    const auto verify = peer.requests("/auth/login/google/verify-token");
    ASSERT_EQ(verify.size(), 1);
    EXPECT_FALSE(verify[0].hasHeader("X-Nonce-17"));
    EXPECT_EQ(peer.requests("/payments/subscriptions/active").size(), 1);
    // The address comes from "user" in the scripted reply; no e-mail was typed in this test.
    EXPECT_EQ(controller->settings()->loadUser().email, QStringLiteral("g@example.com"));
    EXPECT_FALSE(page->loginInProgress());
}

// A successful sign-in whose subscriptions cannot be fetched stays with the error dialog.
TEST_F(LoginPageTest, FailedSubscriptionFetchKeepsThePageWithTheErrorDialog)
{
    // Only the fetch after the sign-in fails; the sign-in itself gets the peer's normal answer.
    // The same failure after a remembered sign-in shows no dialog, as the last test checks.
    peer.script("GET", "/payments/subscriptions/active", RestPeer::Reply::of(500, "{}"));
    type("login.email", cEmail);
    type("login.password", cPassword);
    click("login.loginBtn");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return dialogs->visible(); }, 20000));
    EXPECT_EQ(dialogs->title(), QStringLiteral("ERROR"));
    EXPECT_EQ(dialogs->text(), QStringLiteral("Failed to fetch gateways. Please try again later."));
    EXPECT_EQ(pages->currentPage(), VtrlUI::Login);
    dialogs->buttonClicked(0);
}

// The first attempt uses the address of the account given to the peer in SetUp and is refused as
// taken; the second uses a new one and leads to the confirmation panel.
TEST_F(LoginPageTest, RegistrationMarksTheFieldTheServiceNamesThenAsksForTheMail)
{
    click("login.create");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("create.panel"); }, 2000));
    type("create.email", cEmail);
    type("create.password", "Long-Enough-1");
    type("create.repeat", "Long-Enough-1");
    click("create.signUp");
    // -1 stands for no marked field, so any other value means that the refusal has arrived. 0 is
    // the e-mail field.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return page->errorCode() != -1; }, 20000));
    EXPECT_EQ(page->errorCode(), 0) << "the e-mail field";
    EXPECT_EQ(page->errorMsg(), QStringLiteral("The email has already been taken."));
    EXPECT_TRUE(item("create.email")->property("error").toBool());
    EXPECT_FALSE(item("create.password")->property("error").toBool());

    type("create.email", "new@vantrelium.test");
    // type() sends no key events, so the status is reset by a direct call before the second
    // attempt.
    page->resetCreateLoginStatus();
    click("create.signUp");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("confirm.panel"); }, 20000));
    EXPECT_EQ(textOf("confirm.email"), QStringLiteral("new@vantrelium.test"));
    // One for each attempt: the peer accepted the nonce of the refused registration too.
    EXPECT_EQ(peer.acceptedNonces(), 2);

    peer.script("POST", "/auth/resend-verification-link",
                RestPeer::Reply::of(200, "{\"data\":{\"message\":\"Sent again\"}}"));
    click("confirm.resend");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("confirm.message"); }, 20000));
    EXPECT_EQ(page->confMsg(), QStringLiteral("Sent again"));
    EXPECT_TRUE(page->confOk());
    // The tick is left at its default here, so the label can still be caught at the start of its
    // countdown. The reset test shortens it.
    EXPECT_TRUE(TestEnv::waitUntil([&] { return textOf("confirm.resend").endsWith("(60)"); }, 2000));
}

// The registration form's document names open the documents from the media host.
TEST_F(LoginPageTest, RegistrationDocumentLinksOpenThePoliciesFromTheMediaHost)
{
    QSettings().setValue(QStringLiteral("Service/mediaAddress"), QStringLiteral("https://media.example"));
    QSettings().sync();
    Peers::Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    click("login.create");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("create.documents"); }, 2000));
    const QString documents = textOf("create.documents");
    // The order decides the expectations below: link "1" is opened first and must give the terms
    // of use, link "0" second and must give the privacy policy.
    for (const char* link : {"1", "0"}) {
        EXPECT_TRUE(documents.contains(QStringLiteral("<a href=\"%1\">").arg(QLatin1String(link)))) << link;
        // Emits the text item's signal directly, so the test need not find where the link lies
        // within the rich text.
        QMetaObject::invokeMethod(item("create.documents"), "linkActivated", Q_ARG(QString, QLatin1String(link)));
    }
    EXPECT_EQ(browser.waitOpened(1), QUrl(QStringLiteral("https://media.example/media/terms_of_use.pdf")));
    EXPECT_EQ(browser.waitOpened(2), QUrl(QStringLiteral("https://media.example/media/privacy_policy.pdf")));
}

// The reset is sent with its proof of work; its link asks again only once the countdown ends.
TEST_F(LoginPageTest, ResetWaitsForItsCountdownBeforeAskingAgain)
{
    // Shortens the countdown so that the test can wait for its end: a count of 60 takes about 60 ×
    // 20 ms = 1.2 s.
    controller->userCtrl()->setResendTickMs(20);
    click("login.forgot");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("forgot.panel"); }, 10000));
    type("forgot.email", "Player@Vantrelium.Test");
    click("forgot.sendBtn");
    ASSERT_TRUE(TestEnv::waitUntil([&] { return shows("forgot.sent"); }, 20000));
    ASSERT_EQ(peer.requests("/auth/password/reset").size(), 1);
    // The capitals are kept here, while the sign-in request carries the address in lower case.
    EXPECT_EQ(QJsonDocument::fromJson(peer.requests("/auth/password/reset")[0].body).object().value("email"),
              "Player@Vantrelium.Test");
    EXPECT_EQ(peer.acceptedNonces(), 1);

    // While it counts down the link names the seconds and asks nothing.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return controller->theUser()->view()->repeatTimeout() > 0; }, 10000));
    // Sent while the count is above 0, so the number of reset requests must stay at 1. The same
    // signal after the count has reached 0 must raise it to 2.
    QMetaObject::invokeMethod(item("forgot.again"), "linkActivated", Q_ARG(QString, "https://vantrelium.com"));
    EXPECT_EQ(peer.requests("/auth/password/reset").size(), 1);
    ASSERT_TRUE(TestEnv::waitUntil([&] { return controller->theUser()->view()->repeatTimeout() == 0; }, 60000));
    QMetaObject::invokeMethod(item("forgot.again"), "linkActivated", Q_ARG(QString, "https://vantrelium.com"));
    EXPECT_TRUE(TestEnv::waitUntil([&] { return peer.requests("/auth/password/reset").size() == 2; }, 20000));
}

// Each show of the page, as the page manager runs it, starts the form over and tries the
// remembered sign-in.
TEST_F(LoginPageTest, ShowingThePageStartsTheFormOverAndRestoresARememberedSignIn)
{
    // Stands in for an earlier remembered sign-in. The peer is told to require the same access
    // token, so the restore has to use the saved one to get through.
    controller->settings()->saveUser({cEmail, "localhost", "account-access", "account-user-data", "account-refresh"});
    peer.requireAccessToken("account-access");
    // The choice and the password are leftovers that the next show has to clear; only the e-mail
    // is filled in again, from the saved user.
    page->setRemember(true);
    type("login.password", "typed");
    pages->showPage(VtrlUI::User);
    EXPECT_FALSE(page->qmlPage()->isVisible());
    pages->showPage(VtrlUI::Login);
    EXPECT_TRUE(page->qmlPage()->isVisible());
    EXPECT_EQ(textOf("login.email"), cEmail);
    EXPECT_TRUE(textOf("login.password").isEmpty());
    EXPECT_FALSE(page->remember());
    ASSERT_TRUE(TestEnv::waitUntil([&] { return pages->currentPage() == VtrlUI::Home; }, 20000));
    EXPECT_FALSE(page->qmlPage()->isVisible());
    // Home was reached with the saved tokens alone, without a password sign-in.
    EXPECT_TRUE(peer.requests("/auth/login").isEmpty());

    // The restore works but the subscriptions do not come: the page stays, without a dialog.
    peer.script("GET", "/payments/subscriptions/active", RestPeer::Reply::of(500, "{}"));
    pages->showPage(VtrlUI::Login);
    // The first restore made one request for subscriptions, so a total of 2 means that this second
    // restore has got as far as asking.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return peer.requests("/payments/subscriptions/active").size() == 2; }, 20000));
    // That the page stays is no event to wait for. The workers are finished first, then queued
    // results get time to arrive, and only after that do the checks mean that nothing more will
    // happen.
    controller->sender()->pool().waitForDone();
    TestEnv::settle(50);
    EXPECT_EQ(pages->currentPage(), VtrlUI::Login);
    EXPECT_FALSE(page->loginInProgress());
    EXPECT_FALSE(dialogs->visible());
}

} // namespace
