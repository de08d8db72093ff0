#include "ControllerFixture.h"
#include "ControllerInternals.h"

#include "base/Settings.h"
#include "cloud/actions/Action.h"
#include "cloud/google/Google.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "net/Streamer.h"
#include "peers/OAuthPeer.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <vector>

namespace {

using Cloud::Actions::Action;
namespace Method = Cloud::Messages::Method;

// What matters is that the secrets differ, so a renewal sent with another host's credentials
// doesn't pass for the right one.
const char* const cSecretA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
const char* const cSecretB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
const char* const cGoogleSecret = "gggggggggggggggggggggggg";

// A controller built on a store that names the test CA, the API hosts with their client
// credentials and the maintenance host, against a REST peer that plays them all.
class CloudWiringTest : public ControllerFixture
{
protected:
    void SetUp() override
    {
        // The setting names a file, so the certificate has to be on disk. The directory is created
        // first because opening a file for writing doesn't create missing directories.
        const QString path =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("rest-ca.pem");
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Peers::TestCa::instance().caCertificate().toPem());
        // Closing flushes the certificate to disk before the controller is built and given the
        // path.
        file.close();

        QSettings store;
        store.clear();
        store.setValue("Network/extraCaFile", path);
        store.setValue("Service/apiHost", "localhost");
        store.setValue("Service/clientId", "31");
        store.setValue("Service/clientSecret", cSecretA);
        store.setValue("Service/maintenanceHost", "maintenance.test");
        store.setValue("Service/googleClientId", "google-client");
        store.setValue("Service/googleClientSecret", cGoogleSecret);
        store.setValue("Service/googleRefreshEndpoint", "https://oauth.test/token");
        store.beginGroup("Service");
        store.beginWriteArray("apiClients");
        store.setArrayIndex(0);
        store.setValue("host", "127.0.0.1");
        store.setValue("clientId", "32");
        store.setValue("clientSecret", cSecretB);
        store.endArray();
        store.endGroup();
        store.sync();
        makeController();

        peer.setIdentity(
            Peers::TestCa::instance().issue({"localhost", "maintenance.test"}, {QStringLiteral("127.0.0.1")}));
        ASSERT_TRUE(peer.listen());
        for (const char* host : {"localhost", "127.0.0.1", "maintenance.test"})
            Cloud::Http::HostOverrides::set(host, 443, "127.0.0.1", peer.port());
    }

    void TearDown() override
    {
        controller.reset();
        peer.stop();
        Cloud::Http::HostOverrides::clear();
    }

    Peers::RestPeer peer;
};

// The extra CA, the credentials by host and the token store, as the settings give them:
// an expired session on either host renews with that host's credentials and is saved.
TEST_F(CloudWiringTest, StoreFeedsTheRestClientAndKeepsItsTokens)
{
    struct Case
    {
        const char* host;
        const char* clientId;
        const char* secret;
    };
    Cloud::Messages::Sender* sender = controller->sender();
    for (const Case& c : {Case{"localhost", "31", cSecretA}, Case{"127.0.0.1", "32", cSecretB}}) {
        SCOPED_TRACE(c.host);
        peer.clear();
        sender->setRemote(c.host);
        // setTokens() also saves the tokens, as the next check shows. The peer is then told to
        // want another access token, so this one is already out of date when the request goes out.
        sender->setTokens("stale-access", "user-data", "refresh-1");
        EXPECT_EQ(controller->settings()->loadUser().accessToken, "stale-access");
        peer.requireAccessToken("current-access");
        Peers::RestPeer::Refresh refresh;
        refresh.clientId = c.clientId;
        refresh.clientSecret = c.secret;
        refresh.refreshToken = "refresh-1";
        refresh.accessToken = "current-access";
        peer.setRefresh(refresh);

        Action<Method::GET> user("/user");
        // Succeeds only by way of a renewal: "stale-access" is refused, "refresh-1" is traded in
        // with this host's client id and secret, and the request goes through with
        // "current-access".
        EXPECT_TRUE(user.execute(sender));
        EXPECT_TRUE(user.tokenRefreshed());
        const Global::Settings::UserInfo saved = controller->settings()->loadUser();
        EXPECT_EQ(saved.accessToken, "current-access");
        // These two values are not set in this test but come with the peer's reply to the renewal,
        // so the old user data and "refresh-1" must have been replaced in the store.
        EXPECT_EQ(saved.userData, "fresh-user-data");
        EXPECT_EQ(saved.refreshToken, "fresh-refresh");
    }
}

TEST_F(CloudWiringTest, MaintenanceHostAndLanguageComeFromTheController)
{
    Cloud::Messages::Sender* sender = controller->sender();
    sender->setRemote("localhost");
    controller->setLanguage("de");
    peer.setMaintenanceHost("maintenance.test");
    peer.setMaintenance(true);
    Action<Method::GET> gateways("/streaming/gateways");
    EXPECT_FALSE(gateways.execute(sender));
    EXPECT_TRUE(gateways.isMaintenance());
    const auto seen = peer.requests();
    // The failed request is followed by a question to the maintenance host, which makes two. The
    // fatal check also keeps the indexing below within the list.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].header("Accept-Language"), "de");
    EXPECT_EQ(seen[1].host, "maintenance.test");
}

// Google's client and renewal address come from the store: a renewal reaches the token
// host the settings name, with the client id and secret they hold.
TEST_F(CloudWiringTest, StoreGivesTheGoogleSignInItsClientAndTokenHost)
{
    Peers::OAuthPeer oauth({QStringLiteral("oauth.test")});
    ASSERT_TRUE(oauth.listen());
    Cloud::Http::HostOverrides::set("oauth.test", 443, "127.0.0.1", oauth.port());
    oauth.setClient("google-client", cGoogleSecret);
    oauth.addRefreshToken("stored-refresh");
    const auto renewed = controller->google()->refreshAccessToken(QStringLiteral("stored-refresh"));
    // The result pairs the new access token with the refresh token, which comes back unchanged
    // here.
    EXPECT_EQ(renewed, std::make_pair(QString::fromLatin1(oauth.lastAccessToken()), QStringLiteral("stored-refresh")));
    const auto requests = oauth.requests(Peers::OAuthPeer::cRefreshRoute);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].fault.isEmpty()) << requests[0].fault.constData();
}

// Quitting while a host was being chosen and no media came is reported as a normal close, to
// the service's session log; in every other case nothing is reported.
TEST_F(CloudWiringTest, QuitDuringTheHostSearchWithoutMediaIsReportedAsANormalClose)
{
    using Global::Controller;
    struct Case
    {
        const char* name;
        Controller::WSConnState state;
        bool audio;
        bool video;
        bool reported;
    };
    // LookingForWS is tried without media, with audio alone and with video alone, so either kind
    // is shown to be enough to keep the report back.
    const std::vector<Case> cases = {
        {"no search", Controller::Idle, false, false, false},
        {"looking, no media", Controller::LookingForWS, false, false, true},
        {"probing the twin, no media", Controller::ProbeTwin, false, false, true},
        {"looking, audio came", Controller::LookingForWS, true, false, false},
        {"looking, video came", Controller::LookingForWS, false, true, false},
        {"streaming", Controller::HaveStream, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each row keeps state and media flags from carrying over. Its sender
        // needs the remote host again and its error reporting has to be enabled, while clearing
        // the peer limits the count to this row's requests.
        makeController();
        peer.clear();
        controller->sender()->setRemote("localhost");
        controller->errorSender()->setEnabled(true);
        controller->theUser()->setStreamInfo("", "0f0e0d0c-0000-0000-0000-000000000001");
        // Sets the state directly, so no real search for a host has to be running.
        ControllerInternals::setWSConnState(*controller, c.state);
        controller->streamer()->audioDataSeen = c.audio;
        controller->streamer()->videoDataSeen = c.video;
        controller->normalClose();
        // The report may still be on its way when normalClose() returns. Without this wait, a
        // count of zero would prove nothing for the rows that expect no report.
        ASSERT_TRUE(controller->errorSender()->waitIdle(5000));
        int reports = 0;
        for (const auto& request : peer.requests()) {
            if (request.route != "/streaming/session/log")
                continue;
            ++reports;
            EXPECT_TRUE(request.body.contains("normal close")) << request.body.constData();
            EXPECT_TRUE(request.body.contains("0f0e0d0c-0000-0000-0000-000000000001")) << request.body.constData();
        }
        EXPECT_EQ(reports, c.reported ? 1 : 0);
    }
}

// Goes from the highest bit of the first byte downwards. For 17 bits, bytes 0 and 1 must be zero
// and byte 2 is masked with 0x80, so its top bit must be clear. With 0 bits the loop doesn't run
// and the answer is true. A SHA-512 digest has 512 bits, which is the upper limit for bits.
bool leadingZeroBits(const QByteArray& digest, int bits)
{
    for (int bit = 0; bit < bits; ++bit) {
        if (static_cast<unsigned char>(digest[bit / 8]) & (0x80 >> (bit % 8)))
            return false;
    }
    return true;
}

// SHA-512 over the nonce as four bytes, highest first, followed by the text. The nonce 6869, for
// example, is 0x1AD5 and goes in as 00 00 1A D5. A different byte order would give other digests
// and so other nonces.
QByteArray digestOf(std::uint32_t nonce, const std::string& text)
{
    QByteArray buffer;
    for (int shift : {24, 16, 8, 0})
        buffer.append(char(nonce >> shift));
    buffer.append(text.data(), int(text.size()));
    return QCryptographicHash::hash(buffer, QCryptographicHash::Sha512);
}

// The smallest nonce that gives the digest its leading zero bits, checked bit by bit.
TEST(ControllerProofOfWork, FindHashGivesTheSmallestNonceWithTheLeadingZeroBits)
{
    struct Case
    {
        std::string text;
        int bits;
    };
    const std::vector<Case> cases = {
        {"user@example.comhunter2", 17}, {"user@example.com", 17}, {"", 12}, {"a", 8}, {"b", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.bits));
        const int nonce = Global::Controller::findHash(c.text, c.bits);
        // Rules out a negative result before the cast to unsigned would turn it into a huge nonce.
        ASSERT_GE(nonce, 0);
        EXPECT_TRUE(leadingZeroBits(digestOf(std::uint32_t(nonce), c.text), c.bits));
        // Shows that no smaller nonce would do by hashing them all again: for the first text,
        // where KnownNonces expects 12270, these are 0 to 12269. The fatal assertion stops at the
        // first one that fits and names it.
        for (int smaller = 0; smaller < nonce; ++smaller)
            ASSERT_FALSE(leadingZeroBits(digestOf(std::uint32_t(smaller), c.text), c.bits)) << smaller;
    }
}

} // namespace
