/*
 * Runs the update check against local HTTPS servers and judges it by its result, the remote
 * version it remembers and what it logs. The helpers build a feed, a server offers it at a path
 * ending in /Updates.xml, and the check gets the address without that ending, plus a version to
 * compare with. The test CA has to be registered before a check, or the handshake with these
 * servers fails. Besides feed contents, the tests cover channels, failed transfers, certificates,
 * time limits and two checks at once.
 */
#include "platform/UpdateFeed.h"
#include "base/AppInfo.h"
#include "common/LogCapture.h"
#include "peers/TestCa.h"
#include "peers/UpdateFeedServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>
#include <QTcpServer>

#include <QSslCertificate>
#include <QSslKey>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <thread>

using Platform::UpdateFeed;
using TestEnv::LogCapture;

namespace {

// The values go in unescaped and untrimmed, so a row can pass stray spaces, odd words or text that
// is no version at all.
QByteArray package(const QByteArray& name, const QByteArray& version, const QByteArray& forced = "false")
{
    return "<PackageUpdate><Name>" + name + "</Name><Version>" + version + "</Version><ForcedInstallation>" + forced +
           "</ForcedInstallation></PackageUpdate>";
}

// The argument need not be packages: rows also pass nothing, nested groups or plain padding.
QByteArray feed(const QByteArray& packages)
{
    return "<?xml version=\"1.0\"?>\n<Updates><ApplicationName>Vantrelium</ApplicationName>" + packages +
           "</Updates>\n";
}

// A fixed version keeps the expected results independent of the build. The two-digit minor catches
// comparison as text, where "9" would sort after "10".
const Version cOurs(1, 10, 24);

// A leaf for 127.0.0.1 that signs itself: right name, issuer nobody trusts.
Peers::TestCa::ServerIdentity selfSigned()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The field counts from zero, so 2 stands for X.509 version 3, the one that allows extensions
    // such as the alternative name below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    // Valid from an hour ago until a day ahead, so the dates give no reason to refuse it and the
    // issuer remains the only one.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject being the same name is half of what makes it self-signed; signing with
    // its own key below is the other half.
    X509_set_issuer_name(cert, name);
    // A client that connects to an address compares it with the IP entries here, so the entry must
    // be of type IP and not DNS.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, "IP:127.0.0.1");
    // The certificate takes a copy, so the extension is still ours to free.
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    // Signing comes last because the signature covers every field set above; a later change would
    // make it invalid.
    X509_sign(cert, key, EVP_sha256());

    // Runs a PEM writer against a memory buffer and returns the text. The data pointer belongs to
    // the BIO, so the bytes are copied before it is freed.
    auto toPem = [](auto write) {
        BIO* bio = BIO_new(BIO_s_mem());
        write(bio);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        QByteArray pem(data, int(size));
        BIO_free(bio);
        return pem;
    };
    Peers::TestCa::ServerIdentity identity;
    // Qt parses its own objects from the PEM text, so the OpenSSL ones can be freed before
    // returning.
    identity.cert = QSslCertificate(toPem([&](BIO* b) { PEM_write_bio_X509(b, cert); }), QSsl::Pem);
    identity.key =
        QSslKey(toPem([&](BIO* b) { PEM_write_bio_PrivateKey(b, key, nullptr, nullptr, 0, nullptr, nullptr); }),
                QSsl::Ec, QSsl::Pem);
    X509_free(cert);
    EVP_PKEY_free(key);
    return identity;
}

// Shorter time-outs for the failure paths, still long enough for a TLS handshake on a loaded
// machine under a sanitizer; the real ones have their own tests.
const UpdateFeed::Timeouts cShort{2500, 2000};

// Each test gets a new fixture and with it a server of its own, so paths served in one test are
// unknown in the next.
class UpdateFeedTest : public testing::Test
{
protected:
    // Runs once before the first test of this suite. Tests outside the fixture have to add the CA
    // themselves.
    static void SetUpTestSuite() { UpdateFeed::addTrustedCaPem(Peers::TestCa::instance().caCertificate().toPem()); }

    // A failed assertion here keeps the test body from running against a server that does not
    // listen.
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    QString repository() const { return server.baseUrl() + QStringLiteral("/macos/client"); }

    Peers::UpdateFeedServer server;
};

TEST_F(UpdateFeedTest, FeedTable)
{
    struct Row
    {
        const char* what;
        QByteArray body;
        int expected;
    };
    const QByteArray v = "Vantrelium";
    // Only packages named exactly "Vantrelium" count, at any depth, and the first one newer than
    // ours decides. So 1.0.0 forced followed by 1.10.30 forced is a forced update, while 1.10.30
    // followed by 1.10.31 forced is an ordinary one. The forced flag ignores case and surrounding
    // spaces and matters only for a newer version. A version that cannot be read counts as not
    // newer, whereas text that is not well-formed XML fails the check.
    const Row rows[] = {
        {"newer patch", feed(package(v, "1.10.25")), UpdateFeed::UpdateAvailable},
        {"newer minor, two fields", feed(package(v, "1.11")), UpdateFeed::UpdateAvailable},
        {"newer major, one field", feed(package(v, "2")), UpdateFeed::UpdateAvailable},
        {"minor compared as a number", feed(package(v, "1.9.99")), UpdateFeed::UpToDate},
        {"same", feed(package(v, "1.10.24")), UpdateFeed::UpToDate},
        {"older", feed(package(v, "1.10.23")), UpdateFeed::UpToDate},
        {"forced, capitals and spaces", feed(package(v, "1.10.25", "  TRUE \n")), UpdateFeed::ForcedUpdate},
        {"forced false", feed(package(v, "1.10.25", "false")), UpdateFeed::UpdateAvailable},
        {"forced other word", feed(package(v, "1.10.25", "yes")), UpdateFeed::UpdateAvailable},
        {"forced missing", feed("<PackageUpdate><Name>Vantrelium</Name><Version>1.10.25</Version></PackageUpdate>"),
         UpdateFeed::UpdateAvailable},
        {"forced but not newer", feed(package(v, "1.10.24", "true")), UpdateFeed::UpToDate},
        {"older first, newer second", feed(package(v, "1.0.0", "true") + package(v, "1.10.30", "true")),
         UpdateFeed::ForcedUpdate},
        {"first newer decides", feed(package(v, "1.10.30") + package(v, "1.10.31", "true")),
         UpdateFeed::UpdateAvailable},
        {"several packages, other names",
         feed(package("Vantrelium-Tools", "9.0.0", "true") + package(v, "1.10.25") + package("Other", "9.9.9")),
         UpdateFeed::UpdateAvailable},
        {"lower-case name only", feed(package("vantrelium", "9.0.0", "true")), UpdateFeed::UpToDate},
        {"name with spaces", feed(package(" Vantrelium ", "9.0.0")), UpdateFeed::UpToDate},
        {"nested deeper", feed("<Group><Inner>" + package(v, "1.10.25") + "</Inner></Group>"),
         UpdateFeed::UpdateAvailable},
        {"suffix makes no version", feed(package(v, "1.11.0-beta")), UpdateFeed::UpToDate},
        {"huge version", feed(package(v, "99999999999999999999.0.0", "true")), UpdateFeed::UpToDate},
        {"huge minor", feed(package(v, "1.99999999999999999999", "true")), UpdateFeed::UpToDate},
        {"negative", feed(package(v, "-2.0.0")), UpdateFeed::UpToDate},
        // Texts a regular expression would recurse over character by character.
        {"30 000 digits", feed(package(v, QByteArray(30000, '9'), "true")), UpdateFeed::UpToDate},
        {"a newer version after 30 000 zeros", feed(package(v, "1.10." + QByteArray(30000, '0') + "25")),
         UpdateFeed::UpdateAvailable},
        {"600 000 dots", feed(package(v, QByteArray(600000, '.'), "true")), UpdateFeed::UpToDate},
        {"missing version", feed("<PackageUpdate><Name>Vantrelium</Name></PackageUpdate>"), UpdateFeed::UpToDate},
        {"missing name", feed("<PackageUpdate><Version>9.0.0</Version></PackageUpdate>"), UpdateFeed::UpToDate},
        {"no packages", feed(""), UpdateFeed::UpToDate},
        {"malformed", "<Updates><PackageUpdate><Name>Vantrelium</Name>", UpdateFeed::Failed},
        {"not xml", "<html>Service unavailable", UpdateFeed::Failed},
        {"empty", "", UpdateFeed::Failed},
    };

    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A path for each row, r1, r2 and so on, so the logged address also shows that this row's
        // feed was fetched.
        const QByteArray path = "/macos/client/r" + QByteArray::number(++n);
        server.serve(path + "/Updates.xml", row.body);
        // A new capture for each row, so a message from an earlier row cannot satisfy this one.
        LogCapture log;
        const UpdateFeed::Outcome outcome =
            UpdateFeed::check(server.baseUrl() + QString::fromLatin1(path), false, cOurs, cShort);
        EXPECT_EQ(outcome.result, row.expected);
        // The second argument of the check is false here, and then no remote version is reported,
        // even when a newer one was found.
        EXPECT_FALSE(outcome.remoteLatest.has_value());
        EXPECT_TRUE(log.contains(QStringLiteral("Downloading of Updates.xml: ") + server.baseUrl() +
                                 QString::fromLatin1(path) + QStringLiteral("/Updates.xml")));
        if (row.expected == UpdateFeed::Failed) {
            // Ties the failure to the parser: a transfer that went wrong would fail too, but
            // without this message.
            EXPECT_TRUE(log.contains(QStringLiteral("XML Parse error:")));
        }
    }
}

TEST_F(UpdateFeedTest, ChannelsAndTheLatestRemoteVersion)
{
    const QString stable = UpdateFeed::channelBase(repository(), false);
    const QString latest = UpdateFeed::channelBase(repository(), true);
    server.serve("/macos/client/Updates.xml", feed(package("Vantrelium", "1.10.25")));
    // Neither matching package is newer than 1.10.24, so the walk goes to the end and passes a
    // foreign name on the way.
    server.serve("/macos/client/latest/Updates.xml",
                 feed(package("Vantrelium", "1.10.20") + package("Other", "5.0.0") + package("Vantrelium", "1.10.24")));

    const QString fixedName = QDir::tempPath() + QDir::separator() + QStringLiteral("VantreliumUpdates.xml");
    const QFileInfo before(fixedName);

    const UpdateFeed::Outcome s = UpdateFeed::check(stable, false, cOurs);
    EXPECT_EQ(s.result, UpdateFeed::UpdateAvailable);
    // The stable channel found a newer version and still reports none; only the latest channel
    // fills this in.
    EXPECT_FALSE(s.remoteLatest.has_value());

    LogCapture log;
    const UpdateFeed::Outcome l = UpdateFeed::check(latest, true, cOurs);
    EXPECT_EQ(l.result, UpdateFeed::UpToDate);
    ASSERT_TRUE(l.remoteLatest.has_value());
    EXPECT_EQ(*l.remoteLatest, Version(1, 10, 24)); // the last matching package read
    // Each matching package is compared in turn, so the log also names 1.10.20, which was then
    // replaced by 1.10.24.
    EXPECT_TRUE(log.contains(QStringLiteral("Our version: 1.10.24 remote version: 1.10.20")));

    // A newer package ends the walk: the version remembered is that one's.
    server.serve("/macos/client/latest/Updates.xml",
                 feed(package("Vantrelium", "1.11.0", "true") + package("Vantrelium", "1.12.0")));
    const UpdateFeed::Outcome forced = UpdateFeed::check(latest, true, cOurs);
    EXPECT_EQ(forced.result, UpdateFeed::ForcedUpdate);
    // Were the walk to go on, this would be 1.12.0. An empty optional compares unequal, so a
    // missing version fails here too.
    EXPECT_EQ(forced.remoteLatest, Version(1, 11, 0));

    // A failed latest check and one without a matching package remember nothing.
    server.serve("/macos/client/latest/Updates.xml", "broken<", 200);
    // The body breaks off in the middle of a tag, so the check ends as a parse failure although
    // the status is 200.
    EXPECT_FALSE(UpdateFeed::check(latest, true, cOurs).remoteLatest.has_value());
    server.serve("/macos/client/latest/Updates.xml", feed(package("Other", "1.0.0")));
    EXPECT_FALSE(UpdateFeed::check(latest, true, cOurs).remoteLatest.has_value());

    QStringList paths;
    for (const auto& request : server.requests())
        paths << QString::fromLatin1(request.method + ' ' + request.path);
    // Only the first two requests are compared, since the later checks add more for the latest
    // channel. They show that each channel reads its own address.
    EXPECT_EQ(paths.mid(0, 2), (QStringList{QStringLiteral("GET /macos/client/Updates.xml"),
                                            QStringLiteral("GET /macos/client/latest/Updates.xml")}));

    // The feed never goes through a fixed file in the shared temporary folder.
    const QFileInfo after(fixedName);
    EXPECT_EQ(after.exists(), before.exists());
    if (before.exists()) {
        EXPECT_EQ(after.lastModified(), before.lastModified());
    }
}

TEST_F(UpdateFeedTest, AddressesAndOwnVersion)
{
    EXPECT_EQ(UpdateFeed::defaultRepository(), QStringLiteral("https://vantrelium.com/macos/client"));
    EXPECT_EQ(UpdateFeed::channelBase(QStringLiteral("https://h/macos/client"), true),
              QStringLiteral("https://h/macos/client/latest"));
    EXPECT_EQ(UpdateFeed::feedAddress(QStringLiteral("https://h/c")), QByteArray("https://h/c/Updates.xml"));

    // The build's numbers, as in the displayed version text.
    const std::string shown = AppInfo::AppVersion();
    // The displayed text may go on after the number, so it is cut at the first space; without a
    // space the whole text is taken.
    EXPECT_EQ(UpdateFeed::clientVersion(), Version(shown.substr(0, shown.find(' '))));
    // Rules out that both sides above were equal merely because neither could be read.
    EXPECT_NE(UpdateFeed::clientVersion(), Version());

    // The default argument compares against this build.
    const Version own = UpdateFeed::clientVersion();
    // The feed offers exactly this build's version and marks it forced. Compared with an older
    // version it would be a forced update, so UpToDate shows that the default is this build.
    server.serve("/own/Updates.xml", feed(package("Vantrelium", QByteArray::fromStdString(std::string(own)), "true")));
    EXPECT_EQ(UpdateFeed::check(server.baseUrl() + QStringLiteral("/own"), false).result, UpdateFeed::UpToDate);
}

TEST_F(UpdateFeedTest, TransferFailures)
{
    // The error answers carry a feed with a newer version, so a check that ignored the status
    // would report an update instead of failing.
    server.serve("/e404/Updates.xml", feed(package("Vantrelium", "9.0.0")), 404);
    server.serve("/e500/Updates.xml", feed(package("Vantrelium", "9.0.0")), 500);
    // This target is a path on the same server, so the redirect stays on HTTPS and is followed;
    // the one further down names plain http and is not.
    server.redirect("/moved/Updates.xml", "/target/Updates.xml");
    server.serve("/target/Updates.xml", feed(package("Vantrelium", "1.10.25")));
    server.redirect("/down/Updates.xml",
                    "http://127.0.0.1:" + QByteArray::number(server.port()) + "/target/Updates.xml");
    // The padding alone passes the limit by 10 bytes. Two answers are needed because size is
    // caught in two ways: this one fails as a CURL error, the one sent without a length is
    // reported as larger than allowed.
    server.serve("/big/Updates.xml", feed(QByteArray(int(UpdateFeed::cMaxFeedBytes) + 10, ' ')));
    server.serveSlowly("/bigslow/Updates.xml", QByteArray(int(UpdateFeed::cMaxFeedBytes) + 10, ' '), 256 * 1024, 0);

    // Plain text is refused before any connection.
    QTcpServer plainServer;
    // A real listener, so that any connection attempt would be noticed at the end of the test.
    ASSERT_TRUE(plainServer.listen(QHostAddress::LocalHost));
    const QString plain = QStringLiteral("http://127.0.0.1:%1/macos/client").arg(plainServer.serverPort());

    struct Row
    {
        const char* what;
        QString base;
        int expected;
        // Many rows share the result Failed, so the expected log text is what tells the reasons
        // apart.
        const char* logged;
    };
    const QString base = server.baseUrl();
    const Row rows[] = {
        {"404", base + "/e404", UpdateFeed::Failed, "HTTP response code said error"},
        {"500", base + "/e500", UpdateFeed::Failed, "HTTP response code said error"},
        {"unknown path", base + "/nothing", UpdateFeed::Failed, "HTTP response code said error"},
        {"redirect followed", base + "/moved", UpdateFeed::UpdateAvailable, "Downloading of Updates.xml:"},
        {"no redirect down to plain text", base + "/down", UpdateFeed::Failed, "Failed to perform CURL operation:"},
        {"oversized feed", base + "/big", UpdateFeed::Failed, "Failed to perform CURL operation:"},
        {"oversized, no length", base + "/bigslow", UpdateFeed::Failed, "feed larger than"},
        {"not a web address", QStringLiteral("file:///etc"), UpdateFeed::Failed,
         "Refusing an update feed that is not HTTPS: file:///etc/Updates.xml"},
        {"plain http", plain, UpdateFeed::Failed, "Refusing an update feed that is not HTTPS: http://127.0.0.1:"},
        {"plain http, capitals", QString(plain).replace(QStringLiteral("http"), QStringLiteral("HTTP")),
         UpdateFeed::Failed, "Refusing an update feed that is not HTTPS:"},
        {"nobody listening", QStringLiteral("https://127.0.0.1:1"), UpdateFeed::Failed,
         "Failed to perform CURL operation:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(UpdateFeed::check(row.base, false, cOurs, cShort).result, row.expected);
        // The short limits end a check after 2.5 seconds at the latest; the rest is leeway for a
        // loaded machine.
        EXPECT_LT(timer.elapsed(), 3000);
        EXPECT_TRUE(log.contains(QString::fromLatin1(row.logged)));
    }
    // A connection made by one of the plain http rows would be waiting here, so none was
    // attempted.
    EXPECT_FALSE(plainServer.waitForNewConnection(100));
}

TEST(UpdateFeedTls, ChainAndNameAreVerified)
{
    // This suite does not use the fixture, so it registers the CA itself and does not depend on
    // the other tests having run.
    UpdateFeed::addTrustedCaPem(Peers::TestCa::instance().caCertificate().toPem());
    const QByteArray body = feed(package("Vantrelium", "9.0.0"));

    Peers::UpdateFeedServer elsewhere;
    // Issued by the trusted CA but for a name that is not the one connected to, so only the name
    // check can refuse it.
    elsewhere.setIdentity(Peers::TestCa::instance().issue({QStringLiteral("updates.elsewhere.test")}, {}));
    ASSERT_TRUE(elsewhere.listen());
    elsewhere.serve("/c/Updates.xml", body);

    Peers::UpdateFeedServer rightName;
    // Valid only for localhost, which is why the last check builds its address from that name and
    // the port instead of using baseUrl.
    rightName.setIdentity(Peers::TestCa::instance().issue({QStringLiteral("localhost")}, {}));
    ASSERT_TRUE(rightName.listen());
    rightName.serve("/c/Updates.xml", body);

    LogCapture log;
    EXPECT_EQ(UpdateFeed::check(elsewhere.baseUrl() + QStringLiteral("/c"), false, cOurs, cShort).result,
              UpdateFeed::Failed);
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to perform CURL operation:")));
    // The server saw no request: the check gave up during the handshake, before it sent anything.
    EXPECT_TRUE(elsewhere.requests().isEmpty());

    // Right name, unknown issuer.
    Peers::UpdateFeedServer untrusted;
    untrusted.setIdentity(selfSigned());
    ASSERT_TRUE(untrusted.listen());
    untrusted.serve("/c/Updates.xml", body);
    EXPECT_EQ(UpdateFeed::check(untrusted.baseUrl() + QStringLiteral("/c"), false, cOurs, cShort).result,
              UpdateFeed::Failed);
    // This text points to the certificate's chain, so the failure is due to the unknown issuer and
    // not to a refused connection.
    EXPECT_TRUE(log.contains(QStringLiteral("SSL certificate problem")));
    EXPECT_TRUE(untrusted.requests().isEmpty());

    // The same CA and feed under the name in the certificate pass.
    EXPECT_EQ(
        UpdateFeed::check(QStringLiteral("https://localhost:%1/c").arg(rightName.port()), false, cOurs, cShort).result,
        UpdateFeed::UpdateAvailable);
}

TEST_F(UpdateFeedTest, SlowServersHitTheTimeouts)
{
    const QByteArray body = feed(package("Vantrelium", "9.0.0"));
    // Data keeps arriving in small pieces, so the time limit must hold for the whole transfer and
    // not just for silence.
    server.serveSlowly("/slow/Updates.xml", body, 8, 100);
    server.serveNever("/never/Updates.xml");
    // Lets a client connect but never answers its handshake, so the check hangs before any request
    // can be sent.
    Peers::SilentListener silent;
    ASSERT_TRUE(silent.listen());

    struct Row
    {
        const char* what;
        QString base;
        // The first number bounds the whole check, the second the connection with its TLS
        // handshake. With {500, 400} an unanswered request ends after about 500 ms; with {5000,
        // 300} the unanswered handshake ends after about 300 ms, long before the overall limit.
        UpdateFeed::Timeouts timeouts;
        // The lower bound lies a little under the limit that should strike, so a check that fails
        // early for another reason is noticed. The upper bound leaves room for a busy machine.
        qint64 minMs;
        qint64 maxMs;
    };
    const Row rows[] = {
        {"trickling body", server.baseUrl() + "/slow", {500, 400}, 450, 2000},
        {"request never answered", server.baseUrl() + "/never", {500, 400}, 450, 2000},
        {"handshake never answered",
         QStringLiteral("https://127.0.0.1:%1/c").arg(silent.port()),
         {5000, 300},
         250,
         2000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(UpdateFeed::check(row.base, false, cOurs, row.timeouts).result, UpdateFeed::Failed);
        EXPECT_GE(timer.elapsed(), row.minMs);
        EXPECT_LT(timer.elapsed(), row.maxMs);
        // This is curl's own text for an expired limit, so no other kind of failure passes.
        EXPECT_TRUE(log.contains(QStringLiteral("Timeout was reached")));
    }
}

// No time-outs are passed, so the defaults apply: about 5 seconds for an unanswered handshake and
// about 11 for the whole check. The test really waits that long.
TEST_F(UpdateFeedTest, RealTimeoutsBoundACheck)
{
    server.serveNever("/never/Updates.xml");
    Peers::SilentListener silent;
    ASSERT_TRUE(silent.listen());

    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(UpdateFeed::check(QStringLiteral("https://127.0.0.1:%1/c").arg(silent.port()), false, cOurs).result,
              UpdateFeed::Failed);
    EXPECT_GE(timer.elapsed(), 4900);
    EXPECT_LT(timer.elapsed(), 7000);

    // Here the handshake succeeds and only the answer is missing, so the connection limit no
    // longer applies and the overall one ends the check.
    timer.restart();
    EXPECT_EQ(UpdateFeed::check(server.baseUrl() + QStringLiteral("/never"), false, cOurs).result, UpdateFeed::Failed);
    EXPECT_GE(timer.elapsed(), 10900);
    EXPECT_LT(timer.elapsed(), 13000);
}

TEST_F(UpdateFeedTest, OverlappingChecksKeepTheirOwnFeeds)
{
    // Both feeds are sent slowly so that the two checks are under way together. Their answers
    // differ, so a buffer or file shared between the checks would show up as a wrong result.
    server.serveSlowly("/a/Updates.xml", feed(package("Vantrelium", "1.10.25", "true")), 64, 20);
    server.serveSlowly("/b/Updates.xml", feed(package("Vantrelium", "1.0.0")), 64, 20);

    int a = 99;
    int b = 99;
    std::thread first([&] { a = UpdateFeed::check(server.baseUrl() + QStringLiteral("/a"), false, cOurs).result; });
    std::thread second([&] { b = UpdateFeed::check(server.baseUrl() + QStringLiteral("/b"), false, cOurs).result; });
    // Both threads write to local variables through references, so they must be joined before the
    // results are read and before the variables go away.
    first.join();
    second.join();
    EXPECT_EQ(a, UpdateFeed::ForcedUpdate);
    EXPECT_EQ(b, UpdateFeed::UpToDate);
}

} // namespace
