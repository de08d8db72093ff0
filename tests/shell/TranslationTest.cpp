/*
 * Starts the client's main window and checks that changing the language while it runs is seen both
 * on screen and by the store. Texts are read from live QML items, found by object name in the
 * window's item tree. The signed-in fixture puts a local peer in the store's place: it starts the
 * peer, writes the settings that lead to it, and only then runs the base set-up. The requests the
 * peer records show which language the client asked in.
 */
#include "ShellFixture.h"
#include "common/Wait.h"

#include "base/AppInfo.h"
#include "base/GTexts.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "peers/RestPeer.h"
#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {

// The main window's item of that name; null until it exists.
QQuickItem* windowItem(QWindow* window, const char* name)
{
    // A null window, or one that is no QQuickWindow, leaves a single null entry in the list; the
    // loop skips it and the search ends with null.
    auto* quick = qobject_cast<QQuickWindow*>(window);
    QList<QQuickItem*> pending{quick ? quick->contentItem() : nullptr};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item)
            continue;
        if (item->objectName() == QLatin1String(name))
            return item;
        // Children go to the end of the list, so the search runs level by level and the match
        // nearest the root wins. childItems follows the visual tree, not QObject ownership.
        pending << item->childItems();
    }
    return nullptr;
}

// Each of the ten languages, switched at run time, reaches the text the main window shows:
// compiled into the bundle, loaded by name, and taken up by the QML bindings.
TEST_F(ShellTest, EveryLanguageReachesTheWindowAtRunTime)
{
    ASSERT_TRUE(TestEnv::waitUntil([&] { return windowItem(gui()->mainWindow(), "changelogTitle"); }, 20000));
    QQuickItem* title = windowItem(gui()->mainWindow(), "changelogTitle");
    struct Case
    {
        const char* language;
        QString shown;
    };
    // English comes last, so it too is a real change, from Ukrainian, even if the window started
    // in English.
    const Case cases[] = {
        {"de", QStringLiteral("Was ist neu")},  {"es", QStringLiteral("Novedades")},
        {"fr", QStringLiteral("Nouveautés")},   {"it", QStringLiteral("Novità")},
        {"pt_BR", QStringLiteral("Novidades")}, {"ro", QStringLiteral("Noutăți")},
        {"ru", QStringLiteral("Что нового")},   {"sv", QStringLiteral("Nyheter")},
        {"uk", QStringLiteral("Що нового")},    {"en", QStringLiteral("What’s new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        gui()->changeTranslation(QString::fromLatin1(c.language));
        // Read straight after the switch, with no waiting: the bindings must have been evaluated
        // again by the time changeTranslation returns.
        EXPECT_EQ(title->property("text").toString().toStdString(), c.shown.toStdString());
    }
}

// The whole client signed in to the REST peer that serves the store's catalogue.
class SignedInShellTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.listen());
        peer.serveCatalogue(std::make_shared<Peers::StoreCatalogue>());
        const QString caFile = folder.filePath(QStringLiteral("ca.pem"));
        ASSERT_TRUE(Peers::TestCa::instance().saveCaCertificate(caFile));
        {
            // The inner scope ends the QSettings object, which writes its values out before the
            // base set-up runs.
            QSettings store(company(), application());
            store.setValue(QStringLiteral("Service/apiHost"), QStringLiteral("localhost"));
            store.setValue(QStringLiteral("Network/extraCaFile"), caFile);
        }
        // The client keeps asking for localhost on 443, while the connection goes to whatever port
        // the peer got; so the peer has to listen first.
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        ShellTest::SetUp();
        // A failed ASSERT leaves just the function it stands in, so the base's failure has to be
        // asked for before controller() is used.
        if (HasFatalFailure())
            return;
        controller()->setRemoteServer("localhost");
        controller()->sender()->setTokens("service-access", "user-data", "service-refresh");
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        QSettings store(company(), application());
        // The language goes too, though SetUp does not write it, so that none left there reaches
        // the next test.
        for (const char* key : {"Service/apiHost", "Network/extraCaFile", "General/Language"})
            store.remove(QLatin1String(key));
        Cloud::Http::HostOverrides::clear();
        peer.stop();
    }

    static QString company() { return QString::fromStdString(AppInfo::CompanyName()); }
    static QString application() { return QString::fromStdString(AppInfo::AppName()); }

    // The store's collections asked for in that language.
    int collectionsIn(const QByteArray& language) const
    {
        int count = 0;
        // The comparison adds 0 or 1. The header must match whole: "de-DE" would not count as
        // "de".
        for (const Peers::RestPeer::Request& request : peer.requests("/vanstore/applications/collections"))
            count += request.header("Accept-Language") == language;
        return count;
    }

    QTemporaryDir folder;
    Peers::RestPeer peer;
};

// A language switch asks the store again for its language-dependent lists in the new
// language, and the page on screen speaks it.
TEST_F(SignedInShellTest, ALanguageSwitchAsksTheStoreAgainAndThePageFollows)
{
    QQuickItem* login = nullptr;
    ASSERT_TRUE(TestEnv::waitUntil([&] { return (login = windowItem(gui()->mainWindow(), "login.loginBtn")); }, 20000));
    EXPECT_EQ(login->property("text").toString(), QStringLiteral("Login"));
    const struct
    {
        const char* language;
        QByteArray told;
        QString shown;
    } cases[] = {{"de", "de", QStringLiteral("Anmelden")}, {"en", "en", QStringLiteral("Login")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Counted before the switch, as requests in this language may be there already: with 1
        // before, the wait below ends at 2.
        const int before = collectionsIn(c.told);
        gui()->changeTranslation(QString::fromLatin1(c.language));
        EXPECT_EQ(login->property("text").toString(), c.shown);
        EXPECT_TRUE(TestEnv::waitUntil([&] { return collectionsIn(c.told) == before + 1; }, 10000));
    }
}

} // namespace
