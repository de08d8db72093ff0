/*
 * Tests CrashReporter with real crashes. The program starts itself again as a child that dies in a
 * chosen way and leaves a record; the parent then starts CrashReporter, which sends that record to
 * a local CrashCollector. Parent and child share one data directory, passed through the
 * environment. In the fixture, crashChild() makes the record, sendAll() delivers it and parses the
 * requests, and crashEvents() picks out the fatal ones. Sending runs in the background, so
 * waitIdle() has to come before records or requests are examined.
 */
#include "platform/CrashReporter.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "peers/CrashCollector.h"
#include "peers/TestCa.h"
#include "platform/Common.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>

#include <spdlog/logger.h>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace {

using Platform::CrashReporter;

// Goes into each address built by dsn(), and TearDown() looks for it in the captured log lines.
const char cKey[] = "c0ffee5ecretpublickey";
// Set in the child before it crashes and looked for by the parent in the event it receives.
const char cEmail[] = "player@example.org";

// --- the crashing child: this same test program, started with the child's environment ---

volatile uintptr_t gNowhere = 0;
// Volatile, so the compiler has to read it at run time and cannot replace the division by a known
// zero.
volatile int gZero = 0;

// The undefined-behaviour checker would end these before the signal is raised.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void crashBySegv()
{
    *reinterpret_cast<volatile int*>(gNowhere) = 1;
}

// Dividing an integer by zero traps on x86, which raises SIGFPE there. The caller prints the
// result, so the division cannot be dropped as unused.
[[gnu::noinline, gnu::no_sanitize("undefined")]] int crashByFpe()
{
    return 7 / gZero;
}

// An unknown mode returns normally, and the child test then reports that it is still alive.
void crashAs(const QByteArray& mode)
{
    if (mode == "segv")
        crashBySegv();
    else if (mode == "fpe")
        std::printf("%d\n", crashByFpe());
    else if (mode == "abort")
        std::abort();
    else if (mode == "ill")
        __builtin_trap();
    else if (mode == "bus")
        ::raise(SIGBUS);
    else if (mode == "terminate-std") {
        // Terminating inside the handler keeps the exception current, so a terminate handler can
        // still find out its type and text.
        try {
            throw std::runtime_error("boom-what");
        } catch (...) {
            std::terminate();
        }
    } else if (mode == "terminate-nonstd") {
        // An int has no what(), so there is no text to report.
        try {
            throw 42;
        } catch (...) {
            std::terminate();
        }
    } else if (mode == "terminate-none") {
        // No exception is active here, unlike in the two modes above.
        std::terminate();
    }
}

// Disabled, so only the crash-reporting tests below run it, as their crashing child.
TEST(CrashChild, DISABLED_Run)
{
    const QByteArray mode = qgetenv("VTRL_CRASH_CHILD_MODE");
    ASSERT_FALSE(mode.isEmpty()) << "only runs as the crashing child of the crash-reporting tests";
    // Share the parent's data location, so the record lands where the next start looks.
    qputenv("XDG_DATA_HOME", qgetenv("VTRL_CRASH_CHILD_DATA"));
    // With a core size limit of zero, the kernel writes no core file for these deliberate crashes.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // The empty settings name no collector, so the child leaves its record for the parent to send.
    CrashReporter::start(qgetenv("VTRL_CRASH_CHILD_CONSENT") == "1", {});
    CrashReporter::setUserEmail(cEmail);
    // The crash must not hit while the reporter is still busy with its start.
    ASSERT_TRUE(CrashReporter::waitIdle(5000));
    crashAs(mode);
    // A child that gets here exits normally, which crashChild() sees as the wrong exit status.
    FAIL() << "still alive after " << mode.constData();
}

// --- the parent side ---

struct Item
{
    QJsonObject header;
    QByteArray payload;
};

// What one request carried: the event itself, its other items and the authentication header.
struct Event
{
    QJsonObject event;
    QList<Item> attachments;
    QByteArray auth;

    // Missing objects or keys turn into an empty string, so a malformed event fails the comparison
    // instead of crashing the test.
    QString message() const { return event.value("message").toObject().value("formatted").toString(); }
    QJsonObject tags() const { return event.value("tags").toObject(); }
    bool hasAttachment(const QString& name) const
    {
        for (const Item& item : attachments)
            if (item.header.value("filename").toString() == name)
                return true;
        return false;
    }
};

// Envelope: a header line, then per item a header line with the length and the payload.
Event parseEnvelope(const Peers::CrashCollector::Request& request)
{
    Event result;
    result.auth = request.header("X-Sentry-Auth");
    const QByteArray& body = request.body;
    // Skips the envelope's own header line. Without any line break indexOf() gives -1, so this
    // becomes 0 and the loop does not start.
    int at = body.indexOf('\n') + 1;
    // The limit of 16 items bounds the loop, whatever lengths the item headers claim.
    for (int items = 0; items < 16 && at > 0 && at < body.size(); ++items) {
        const int end = body.indexOf('\n', at);
        if (end < 0)
            break;
        Item item;
        item.header = QJsonDocument::fromJson(body.mid(at, end - at)).object();
        const int length = item.header.value("length").toInt();
        // The payload is taken by its stated length, because it may contain line breaks itself. If
        // the body ends early, mid() returns what is there.
        item.payload = body.mid(end + 1, length);
        // Steps over the payload and the line break after it. A header that ends at 40 with length
        // 10 has its payload at 41 to 50, and the next header starts at 52.
        at = end + 1 + length + 1;
        if (item.header.value("type").toString() == "event")
            result.event = QJsonDocument::fromJson(item.payload).object();
        else
            result.attachments << item;
    }
    return result;
}

class CrashReporterTest : public ::testing::Test
{
protected:
    // Waits first, because sending left over from an earlier test could still use the directory
    // that is emptied next.
    void SetUp() override
    {
        ASSERT_TRUE(CrashReporter::waitIdle(10000));
        clearDb();
        ASSERT_TRUE(collector.start());
    }

    void TearDown() override
    {
        ASSERT_TRUE(CrashReporter::waitIdle(10000));
        for (const QString& line : log.lines())
            EXPECT_FALSE(line.contains(QLatin1String(cKey))) << line.toStdString();
    }

    // Removes every file there, messages as well as crash records. Tests with several rows call it
    // for each row, so that a record found afterwards belongs to that row.
    static void clearDb()
    {
        QDir db(CrashReporter::databasePath());
        for (const QString& name : db.entryList(QDir::Files))
            db.remove(name);
    }

    // The file logger writes on its own threads: wait until a fresh line has landed.
    bool logFileHolds(const char* marker) const
    {
        qInfo() << marker;
        // Only the path is used from these settings, so the port does not matter.
        QFile log(settings(0).logFilePath);
        return TestEnv::waitUntil(
            [&] {
                if (auto file = Platform::Log::fileLogger())
                    file->flush();
                // Reopening on each try reads from the beginning again, including lines appended
                // since the last look.
                log.close();
                return log.open(QIODevice::ReadOnly) && log.readAll().contains(marker);
            },
            5000);
    }

    static QStringList records() { return QDir(CrashReporter::databasePath()).entryList({"*.crash"}, QDir::Files); }

    QString dsn(int port) const
    {
        // The 42 is the project number, which comes back in the request path that sendAll()
        // expects.
        return QStringLiteral("https://%1@127.0.0.1:%2/42").arg(QLatin1String(cKey)).arg(port);
    }

    CrashReporter::Settings settings(int port) const
    {
        CrashReporter::Settings s;
        s.dsn = dsn(port);
        s.logFilePath = static_cast<Platform::Common*>(TestEnv::platform())->logFilePath();
        s.release = QStringLiteral("com.vantrelium.client@test");
        // Lets the reporter accept the collector's certificate. Clearing it makes the "untrusted
        // certificate" row fail.
        s.extraCaPem = Peers::TestCa::instance().caCertificate().toPem();
        // Connecting and transferring together may take 7 seconds, which stays below the 10
        // seconds that the tests wait for idle.
        s.connectTimeoutMs = 2000;
        s.transferTimeoutMs = 5000;
        return s;
    }

    // Runs the child to its crash; true when it died of a signal and left a record.
    static bool crashChild(const QByteArray& mode, bool consent)
    {
        // The result rests on finding any crash record, so the directory has to be empty
        // beforehand; an older record would pass for the child's.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VTRL_CRASH_CHILD_MODE", QString::fromLatin1(mode));
        env.insert("VTRL_CRASH_CHILD_CONSENT", consent ? "1" : "0");
        env.insert("VTRL_CRASH_CHILD_DATA", TestEnv::home() + "/data");
        // A home of its own would outlive the crash.
        env.insert("VTRL_TEST_HOME", TestEnv::home());
        child.setProcessEnvironment(env);
        // The filter picks the one disabled test, which would be skipped without the first option.
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=CrashChild.DISABLED_Run"});
        // A child that hangs is killed and waited for, so that it does not outlive the test.
        if (!child.waitForFinished(30000)) {
            child.kill();
            child.waitForFinished(5000);
            return false;
        }
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().toStdString();
        return child.exitStatus() == QProcess::CrashExit && !records().isEmpty();
    }

    // The collector keeps its requests, so it has to be cleared before each round. The result may
    // also hold the message about starting without consent, which is why callers pass it through
    // crashEvents().
    QList<Event> sendAll(bool consent)
    {
        CrashReporter::start(consent, settings(collector.port()));
        EXPECT_TRUE(CrashReporter::waitIdle(10000));
        QList<Event> events;
        for (const auto& request : collector.requests()) {
            EXPECT_EQ(request.path, "/api/42/envelope/");
            events << parseEnvelope(request);
        }
        return events;
    }

    static QList<Event> crashEvents(const QList<Event>& events)
    {
        QList<Event> crashes;
        for (const Event& event : events)
            if (event.event.value("level").toString() == "fatal")
                crashes << event;
        return crashes;
    }

    // Captures from the construction of the fixture on, so TearDown() sees the log lines of the
    // whole test.
    TestEnv::LogCapture log;
    Peers::CrashCollector collector;
};

TEST_F(CrashReporterTest, EachFatalSignalLeavesARecordThatTheNextStartSends)
{
    struct Row
    {
        const char* mode;
        const char* signal;
    };
    // The file name of this program, which is the module that a fault in its own code must be
    // blamed on.
    const QString ownModule = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const Row& row : {Row{"segv", "SIGSEGV"}, Row{"abort", "SIGABRT"}, Row{"fpe", "SIGFPE"}, Row{"ill", "SIGILL"},
                           Row{"bus", "SIGBUS"}}) {
        SCOPED_TRACE(row.mode);
        clearDb();
        collector.clear();
        ASSERT_TRUE(crashChild(row.mode, false));

        const QList<Event> crashes = crashEvents(sendAll(false));
        ASSERT_EQ(crashes.size(), 1);
        const Event& crash = crashes.first();
        EXPECT_TRUE(crash.message().startsWith(QStringLiteral("Crash without info! %1 in ").arg(row.signal)))
            << crash.message().toStdString();
        EXPECT_EQ(crash.tags().value("exception_code").toString(), row.signal);
        EXPECT_FALSE(crash.tags().value("faulting_module").toString().isEmpty());
        EXPECT_TRUE(crash.tags().value("module_offset").toString().startsWith("0x"));
        EXPECT_EQ(crash.event.value("logger").toString(), "custom");
        EXPECT_TRUE(crash.auth.contains(QByteArray("sentry_key=") + cKey));
        // These two fault on an instruction of this program. abort() and raise() send their signal
        // from within the C library, so another module can be named there.
        if (QByteArray(row.mode) == "segv" || QByteArray(row.mode) == "fpe") {
            EXPECT_EQ(crash.tags().value("faulting_module").toString(), ownModule);
        }
        // A delivered record is removed, so the next start does not send it again.
        EXPECT_TRUE(records().isEmpty());
    }
}

TEST_F(CrashReporterTest, IdentifyingDataLeavesOnlyWithConsentAtCrashAndAtSending)
{
    struct Row
    {
        bool consentAtCrash;
        bool consentAtSending;
        bool identified;
    };
    // Identifying data needs both consents, so the first row alone expects it. The two mixed rows
    // show that a single one is not enough, whichever it is.
    for (const Row& row :
         {Row{true, true, true}, Row{false, false, false}, Row{true, false, false}, Row{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << row.consentAtCrash << row.consentAtSending);
        clearDb();
        collector.clear();
        ASSERT_TRUE(crashChild("segv", row.consentAtCrash));
        // Makes sure the log file exists and has content, so that a missing attachment means it
        // was withheld.
        ASSERT_TRUE(logFileHolds("identifying-data-probe"));

        const QList<Event> crashes = crashEvents(sendAll(row.consentAtSending));
        ASSERT_EQ(crashes.size(), 1);
        const Event& crash = crashes.first();
        const QJsonObject user = crash.event.value("user").toObject();
        EXPECT_EQ(user.value("email").toString() == cEmail, row.identified);
        EXPECT_EQ(user.contains("ip_address"), row.identified);
        EXPECT_EQ(crash.hasAttachment("vtrl_client.log"), row.identified);
        EXPECT_EQ(crash.hasAttachment("modules.txt"), row.identified);
        // The plain wording belongs to the reports without identifying data; identified ones must
        // start differently.
        EXPECT_EQ(crash.message().startsWith("Crash without info! SIGSEGV"), !row.identified);
        EXPECT_TRUE(records().isEmpty());
    }
}

TEST_F(CrashReporterTest, UncaughtExceptionIsReportedOnceWithoutConsent)
{
    struct Row
    {
        const char* mode;
        bool consent;
        const char* message;
        const char* what; // expected "extra.what", empty for none
        int crashEvents;  // with consent the abort that follows is reported too
    };
    // The type of the exception is reported in each case. Its text, "boom-what", goes out just in
    // the row with consent.
    for (const Row& row : {Row{"terminate-std", false, "Uncaught exception: std::runtime_error", "", 1},
                           Row{"terminate-std", true, "Uncaught exception: std::runtime_error", "boom-what", 2},
                           Row{"terminate-nonstd", false, "Uncaught exception: non-std exception", "", 1},
                           Row{"terminate-none", false, "Uncaught exception: unknown", "", 1}}) {
        SCOPED_TRACE(row.mode);
        clearDb();
        collector.clear();
        ASSERT_TRUE(crashChild(row.mode, row.consent));

        const QList<Event> crashes = crashEvents(sendAll(row.consent));
        ASSERT_EQ(crashes.size(), row.crashEvents);
        int exceptions = 0;
        for (const Event& crash : crashes) {
            // Skips the event for the abort, which also counts as a crash in the row with consent.
            if (!crash.message().startsWith("Uncaught exception"))
                continue;
            ++exceptions;
            EXPECT_EQ(crash.message(), row.message);
            // A missing key reads as an empty string, so one comparison covers rows with and
            // without text.
            EXPECT_EQ(crash.event.value("extra").toObject().value("what").toString(), row.what);
        }
        EXPECT_EQ(exceptions, 1);
        EXPECT_TRUE(records().isEmpty());
    }
}

TEST_F(CrashReporterTest, RecordStaysUntilTheCollectorTakesIt)
{
    struct Row
    {
        const char* name;
        bool collectorUp;
        bool trustTestCa;
        int status;
    };
    for (const Row& row : {Row{"down", false, true, 200}, Row{"untrusted certificate", true, false, 200},
                           Row{"overloaded", true, true, 503}}) {
        SCOPED_TRACE(row.name);
        clearDb();
        collector.clear();
        ASSERT_TRUE(crashChild("segv", false));
        // The file names are remembered, so the check after the failed sending shows that the same
        // record stayed and was not replaced.
        const QStringList before = records();

        // A second collector plays the failing one. The fixture's own keeps working and takes the
        // record at the end of the row.
        Peers::CrashCollector failing;
        ASSERT_TRUE(failing.start());
        failing.setStatus(row.status);
        // Read before stop(), so that the "down" row uses a port on which nothing listens any
        // more.
        const int port = failing.port();
        if (!row.collectorUp)
            failing.stop();
        CrashReporter::Settings s = settings(port);
        if (!row.trustTestCa)
            s.extraCaPem.clear();
        CrashReporter::start(false, s);
        ASSERT_TRUE(CrashReporter::waitIdle(10000));
        EXPECT_EQ(records(), before);
        if (!row.trustTestCa) {
            // The certificate is refused before any HTTP data is sent, so the collector has no
            // request to show.
            EXPECT_TRUE(failing.requests().isEmpty());
        }

        // Messages kept from the failed start may arrive here too. They are not fatal, so
        // crashEvents() leaves them out.
        EXPECT_EQ(crashEvents(sendAll(false)).size(), 1);
        EXPECT_TRUE(records().isEmpty());
    }
}

TEST_F(CrashReporterTest, StartWithoutConsentSaysSoAndLogsNoKey)
{
    for (const bool consent : {false, true}) {
        SCOPED_TRACE(consent);
        collector.clear();
        const QList<Event> events = sendAll(consent);
        int messages = 0;
        for (const Event& event : events) {
            if (event.message() != "Starting without consent")
                continue;
            ++messages;
            EXPECT_EQ(event.event.value("level").toString(), "info");
            EXPECT_EQ(event.event.value("logger").toString(), "custom");
            EXPECT_EQ(event.event.value("release").toString(), "com.vantrelium.client@test");
            EXPECT_FALSE(event.event.contains("user"));
        }
        // With consent there is nothing to announce, so the message has to be absent.
        EXPECT_EQ(messages, consent ? 0 : 1);
    }

    const QString expected =
        QStringLiteral("Crash Reporting:   Reporting to 127.0.0.1:%1, project 42").arg(collector.port());
    EXPECT_TRUE(log.has(expected)) << log.all().toStdString();
    ASSERT_TRUE(logFileHolds("no-key-probe"));
    // From here on this name means the file and hides the captured log, which was checked above.
    QFile log(settings(0).logFilePath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("Starting sentry: DB path"));
    EXPECT_TRUE(text.contains("  Reporting to 127.0.0.1:"));
    // TearDown() searches the captured lines; this covers what was really written to disk.
    EXPECT_FALSE(text.contains(cKey));
}

// Without a collector nothing is sent, yet the records stay few and young.
TEST_F(CrashReporterTest, RecordsArePrunedWithoutACollector)
{
    const QString db = CrashReporter::databasePath();
    ASSERT_TRUE(QDir().mkpath(db));
    // Writes a small message record and then dates it back. The date is set after closing, because
    // writing would renew it.
    auto write = [&](const QString& name, const char* age) {
        QFile file(db + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kind=message\nconsent=0\nlevel=info\ntext=old\n");
        file.close();
        ASSERT_EQ(TestEnv::run(QStringLiteral("touch -d '%1' '%2'").arg(QLatin1String(age), file.fileName())), 0);
    };
    for (int i = 0; i < 5; ++i)
        write(QStringLiteral("0000000000001-1-%1.msg").arg(i), "40 days ago");
    // Ten more than the limit, and recent enough that the count, not the age, has to remove them.
    // The zero-padded numbers make name order equal number order.
    for (int i = 0; i < CrashReporter::cMaxPendingRecords + 10; ++i)
        write(QStringLiteral("0000000000002-1-%1.msg").arg(i, 3, 10, QLatin1Char('0')), "1 day ago");

    // Each start without consent adds a message of its own, so the total has to be cut back to the
    // limit each time.
    for (int start = 0; start < 3; ++start) {
        CrashReporter::start(false, {});
        ASSERT_TRUE(CrashReporter::waitIdle(5000));
        const QStringList left = QDir(db).entryList({"*.msg", "*.crash"}, QDir::Files, QDir::Name);
        EXPECT_EQ(left.size(), CrashReporter::cMaxPendingRecords);
        // The list is sorted by name, so a surviving old record would come first and the newest
        // one last.
        EXPECT_FALSE(left.first().startsWith("0000000000001-")) << "records past the age limit go first";
        EXPECT_FALSE(left.last().startsWith("0000000000002-")) << "the newest record stays";
    }
    clearDb();
}

// A collector that takes the connection and never answers: neither a new start (the answer
// of the consent dialog) nor the exit waits for it longer than the limit.
TEST_F(CrashReporterTest, AStalledCollectorHoldsUpNeitherTheNextStartNorTheExit)
{
    // The system completes the TCP connection for a listening socket, but nothing here reads from
    // it, so the TLS handshake gets no answer.
    QTcpServer stalled;
    ASSERT_TRUE(stalled.listen(QHostAddress::LocalHost));
    CrashReporter::Settings s = settings(stalled.serverPort());
    // With timeouts of a minute, the reporter's own wait limit is what must end the waiting
    // measured below.
    s.connectTimeoutMs = 60000;
    s.transferTimeoutMs = 60000;
    CrashReporter::start(false, s);
    // Confirms that the sender is still busy. Otherwise the times below would prove nothing.
    ASSERT_FALSE(CrashReporter::waitIdle(300));

    CrashReporter::setWaitLimit(200);
    QElapsedTimer timer;
    timer.start();
    CrashReporter::start(true, s);
    // The limit is 200 ms; the rest is slack for a slow machine.
    EXPECT_LT(timer.elapsed(), 1000);
    timer.restart();
    CrashReporter::close();
    EXPECT_LT(timer.elapsed(), 1000);

    // One real-time run of the default limit.
    CrashReporter::setWaitLimit(CrashReporter::cWaitLimitMs);
    timer.restart();
    CrashReporter::start(true, s);
    // The lower bound shows that start() really waits for the earlier sending, and does not return
    // at once.
    EXPECT_GE(timer.elapsed(), CrashReporter::cWaitLimitMs - 100);
    EXPECT_LT(timer.elapsed(), CrashReporter::cWaitLimitMs + 2000);

    // Its end: the pending connection is reset and the sending gives up.
    stalled.close();
    // Closing the server ends the stalled connection, so the sender finishes long before its
    // one-minute timeout.
    EXPECT_TRUE(CrashReporter::waitIdle(10000));
    EXPECT_FALSE(QDir(CrashReporter::databasePath()).entryList({"*.msg"}).isEmpty())
        << "what was not sent stays for the next start";
}

TEST(CrashReporterDsn, DescriptionNamesHostAndProjectOnly)
{
    struct Row
    {
        const char* dsn;
        const char* described;
    };
    // The project is the last part of the path, so "/prefix/42" gives 42. A port appears when the
    // address has one, and text that is no such address gives an empty description.
    for (const Row& row :
         {Row{"https://abc123@crash.example.com/7", "crash.example.com, project 7"},
          Row{"https://abc123@127.0.0.1:8443/prefix/42", "127.0.0.1:8443, project 42"}, Row{"not a dsn", ""}}) {
        const QString described = CrashReporter::describeDsn(QString::fromLatin1(row.dsn));
        EXPECT_EQ(described, QString::fromLatin1(row.described));
        EXPECT_FALSE(described.contains("abc123"));
    }
}

} // namespace
