#include "ClientProcess.h"
#include "ItemProbe.h"
#include "UserDesk.h"
#include "common/ConsentAsked.h"
#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "peers/RestPeer.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Last: Xlib's macros would break the headers above.
#include <X11/keysym.h>

namespace {

const QByteArray cEmail = "player@example.com";
const QByteArray cPassword = "Secret-pass1";

// The real client on a display of its own, signing in against the REST peer's accounts and
// catalogue on 127.0.0.1, which it reaches through the settings a deployment writes.
class SignIn : public testing::Test
{
protected:
    void SetUp() override
    {
        display = std::make_unique<TestEnv::ExtraDisplay>(1920, 1080);
        ASSERT_FALSE(display->name().isEmpty()) << "no X server for the client";
        peer.setAccount({cEmail, cPassword});
        ASSERT_TRUE(peer.listen());
        catalogue->setImageHost(QStringLiteral("https://localhost:%1").arg(peer.port()));
        peer.serveCatalogue(catalogue);
        peer.script("GET", "/payments/subscriptions/active",
                    Peers::RestPeer::Reply::of(200, R"({"data":[{"id":1,"name":"Monthly"}]})"));

        const std::unique_ptr<QSettings> fresh = ClientProcess::freshStore();
        QSettings& store = *fresh;
        store.setValue(QStringLiteral("Service/apiHost"), QStringLiteral("localhost:%1").arg(peer.port()));
    }

    void TearDown() override
    {
        peer.stop();
        QSettings(TestEnv::userStorePath(), QSettings::IniFormat).clear();
    }

    std::unique_ptr<ClientProcess> start()
    {
        return std::make_unique<ClientProcess>(
            QStringList{}, QMap<QString, QString>{{"DISPLAY", display->name()}, {"VTRL_UI_PROBE", probe.name()}});
    }
    // A click where the probe finds the item once it has come to rest (tabs slide in), as
    // the user's pointer makes it.
    void click(UserDesk& desk, const QByteArray& objectName)
    {
        QRect at;
        QRect before;
        ASSERT_TRUE(TestEnv::waitUntil(
            [&] {
                before = at;
                at = probe.locate(objectName);
                TestEnv::settle(100);
                return !at.isEmpty() && at == before;
            },
            20000))
            << objectName.data();
        desk.click(at.center());
    }

    // The home page asked the store for My Games with the session's token.
    bool homeShown(int timeoutMs)
    {
        return TestEnv::waitUntil(
            [&] {
                for (const Peers::RestPeer::Request& request : peer.requests("/vanstore/applications/installed"))
                    if (request.header("Authorization").contains("account-access"))
                        return true;
                return false;
            },
            timeoutMs);
    }

    // Past the splash the window takes its working size and shows the login page, whose
    // e-mail field has the focus. Returns the window.
    unsigned long loginPage(ClientProcess& client)
    {
        const unsigned long window = client.waitForWindow(1200);
        EXPECT_NE(window, 0u) << client.output().toStdString();
        TestEnv::settle(500); // the page's first frame
        return window;
    }

    // E-mail (unless the page filled it in), password, "Remember me" as asked, then Enter.
    void signIn(UserDesk& keys, unsigned long window, bool typeEmail, bool remember)
    {
        keys.focus(window);
        TestEnv::settle(100);
        if (typeEmail)
            keys.type(cEmail);
        keys.tap(XK_Tab);
        keys.type(cPassword);
        if (remember) {
            keys.tap(XK_Tab);
            keys.tap(XK_space);
            keys.tap(XK_ISO_Left_Tab, XK_Shift_L);
        }
        keys.tap(XK_Return);
    }

    void quit(ClientProcess& client)
    {
        ASSERT_TRUE(client.closeMainWindow());
        ASSERT_TRUE(client.waitForExit());
        EXPECT_EQ(client.exitCode(), 0) << client.output().toStdString();
    }

    std::unique_ptr<TestEnv::ExtraDisplay> display;
    std::shared_ptr<Peers::StoreCatalogue> catalogue = std::make_shared<Peers::StoreCatalogue>();
    Peers::RestPeer peer;
    ItemProbe probe{QStringLiteral("sign-in-probe")};
};

// A translation file's texts: the English source and its translation.
QMap<QString, QString> translations(const QString& language)
{
    QMap<QString, QString> texts;
    QFile file(QStringLiteral(VTRL_TRANSLATIONS_DIR "/ui_") + language + QStringLiteral(".ts"));
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation"))
            texts.insert(source, xml.readElementText());
    }
    return texts;
}

TEST_F(SignIn, RememberedSignInGoesStraightHomeOnTheNextStart)
{
    {
        std::unique_ptr<ClientProcess> client = start();
        const unsigned long window = loginPage(*client);
        ASSERT_NE(window, 0u);
        UserDesk keys(display->name());
        ASSERT_TRUE(keys.open());
        signIn(keys, window, true, true);
        ASSERT_TRUE(homeShown(30000)) << client->output().toStdString();
        EXPECT_GE(peer.acceptedNonces(), 1) << "the sign-in carried a proof of work the service checked";
        EXPECT_FALSE(client->output().contains(QString::fromLatin1(cPassword)));
        quit(*client);
    }
    peer.clear();
    std::unique_ptr<ClientProcess> again = start();
    ASSERT_TRUE(homeShown(30000)) << again->output().toStdString();
    EXPECT_TRUE(again->output().contains(QStringLiteral("Restoring user login:")));
    EXPECT_EQ(peer.requests("/auth/login").size(), 0) << "no second sign-in";
    quit(*again);
}

TEST_F(SignIn, WithoutRememberMeTheNextStartShowsTheLoginPageWithTheEmail)
{
    {
        std::unique_ptr<ClientProcess> client = start();
        const unsigned long window = loginPage(*client);
        ASSERT_NE(window, 0u);
        UserDesk keys(display->name());
        ASSERT_TRUE(keys.open());
        signIn(keys, window, true, false);
        ASSERT_TRUE(homeShown(30000)) << client->output().toStdString();
        quit(*client);
    }
    // Only the e-mail stays: the next start waits on the login page with it filled in, and
    // the password alone signs in.
    peer.clear();
    std::unique_ptr<ClientProcess> again = start();
    const unsigned long window = loginPage(*again);
    ASSERT_NE(window, 0u);
    TestEnv::settle(2000);
    EXPECT_FALSE(again->output().contains(QStringLiteral("Restoring user login:")));
    EXPECT_TRUE(peer.requests("/vanstore/applications/installed").isEmpty());
    UserDesk keys(display->name());
    ASSERT_TRUE(keys.open());
    signIn(keys, window, false, false);
    ASSERT_TRUE(homeShown(30000)) << again->output().toStdString();
    quit(*again);
}

// The user chooses French on the settings page and starts the client again: the login page
// shows every one of its texts in French from the first frame, the welcome panel as much as
// the form, and none is left in English.
TEST_F(SignIn, AfterChoosingFrenchTheNextStartShowsTheLoginPageInFrench)
{
    {
        std::unique_ptr<ClientProcess> client = start();
        ASSERT_TRUE(probe.connected(30000));
        const unsigned long window = loginPage(*client);
        ASSERT_NE(window, 0u);
        UserDesk desk(display->name());
        ASSERT_TRUE(desk.open());
        signIn(desk, window, true, false);
        ASSERT_TRUE(homeShown(30000)) << client->output().toStdString();
        // A new user is shown the walkthrough first, and skips it.
        click(desk, "multiStepDialog.left");
        ASSERT_TRUE(probe.waitGone("multiStepDialog.left", 10000));
        click(desk, "topPanel.rectUserArea");
        click(desk, "user.menu.2");
        click(desk, "user.settings.langBtn");
        click(desk, "user.lang.fr");
        ASSERT_TRUE(client->waitForOutput(QStringLiteral("Success. Loaded: \"fr\""))) << client->output().toStdString();
        quit(*client);
    }
    const QMap<QString, QString> french = translations(QStringLiteral("fr"));
    ASSERT_FALSE(french.isEmpty());
    std::unique_ptr<ClientProcess> again = start();
    ASSERT_TRUE(probe.connected(30000));
    ASSERT_NE(loginPage(*again), 0u);
    ASSERT_TRUE(probe.waitShown("login.panel", 20000));
    const QStringList shown = probe.texts("loginPage");
    ASSERT_FALSE(shown.isEmpty());
    int inFrench = 0;
    for (const QString& text : shown) {
        // A text the file translates differently is English still.
        if (french.contains(text) && french.value(text) != text)
            ADD_FAILURE() << "left in English: " << text.toStdString();
        if (std::find(french.cbegin(), french.cend(), text) != french.cend())
            ++inFrench;
    }
    for (const char* source : {"Log in to your account", "Remember me", "Forgot password?", "Login with Google",
                               "New to Vantrelium?", "Create an account", "Cloud Gaming", "Privacy Policy",
                               "Terms and Conditions", "Run high-end games with<br/>almost any device close at hand"})
        EXPECT_TRUE(shown.contains(french.value(QLatin1String(source)))) << source;
    EXPECT_GE(inFrench, 10);
    quit(*again);
}

} // namespace
