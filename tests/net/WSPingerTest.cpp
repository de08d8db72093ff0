/*
 * Runs a WSPinger against TLS WebSocket servers on loopback addresses and checks its results, its
 * ranking, its traffic and its timing. In echo mode the pinger times replies to its own pings;
 * with useNdt set it listens for a round-trip time that the server reports. A test starts its
 * servers first, passes their addresses to start and processes events until pingsReady, then reads
 * averages. The fixture counts the signals and shortens the waits, while the real-time tests put
 * the default waits back.
 */
#include "NetFixture.h"
#include "common/LogCapture.h"

#include "net/WSPinger.h"

#include "net/LoopSocket.h"
#include "peers/TestCa.h"
#include "peers/WsPeer.h"

#include "common/Wait.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Core::Net::WSPinger;
using Peers::WsPeer;
using TestEnv::LogCapture;
using TestEnv::settle;
using TestEnv::waitUntil;

// The servers demand this subprotocol in ndt mode, and the pinger has to offer it in its
// handshake.
const QByteArray cNdtProtocol = "net.measurementlab.ndt.v7";

QString ip(int last)
{
    return QStringLiteral("127.0.0.%1").arg(last);
}

// A TLS gateway on one loopback address, with a certificate for exactly that address.
std::unique_ptr<WsPeer> gateway(int last, quint16 port = 0, const QString& certifiedIp = QString())
{
    // Port 0 lets the system choose a free port. The result is null when the address and port
    // can't be bound, so callers check it before use. Passing certifiedIp yields a server whose
    // certificate doesn't match its address.
    auto peer = std::make_unique<WsPeer>();
    peer->setIdentity(Peers::TestCa::instance().issue({}, {certifiedIp.isEmpty() ? ip(last) : certifiedIp}));
    if (!peer->listen(QHostAddress(ip(last)), port))
        return nullptr;
    return peer;
}

// The reply repeats the ping unchanged, so it carries the same action and value and the pinger
// accepts it as the answer.
void echo(WsPeer& peer)
{
    peer.setAutoReply([](const QByteArray& message) { return message; });
}

// The port is known only once the peer listens, so this works on a peer that gateway has returned.
QString addressOf(int last, const WsPeer& peer)
{
    return QStringLiteral("https://%1:%2").arg(ip(last)).arg(peer.port());
}

// The value is pasted in as raw JSON, which lets a test pass strings, null or negative numbers.
// For 15000 the result is {"TCPInfo":{"MinRTT":15000}}.
QByteArray minRtt(const QByteArray& value)
{
    return R"({"TCPInfo":{"MinRTT":)" + value + "}}";
}

class WSPingerTest : public testing::Test
{
protected:
    // The servers' certificates come from the test authority. Without this step verification would
    // refuse them and no gateway could be measured.
    static void SetUpTestSuite() { NetTest::trustTestCa(); }

    void SetUp() override
    {
        pinger = std::make_unique<WSPinger>();
        pinger->setTimings(fast());
        // The context object ties these handlers to the test's thread, so the counters are plain
        // ints. They change only while the test processes events, as it does in waitUntil and
        // settle.
        QObject::connect(pinger.get(), &WSPinger::pingsReady, &context, [this] { ++pingsReady; });
        QObject::connect(pinger.get(), &WSPinger::hostStarted, &context, [this] { ++hostsStarted; });
        QObject::connect(pinger.get(), &WSPinger::hostReady, &context, [this] { ++hostsReady; });
        // Both lists grow together, so entry i of hostPingTimes is the moment at which
        // hostPings[i] was delivered, counted from the last restart of the clock.
        QObject::connect(pinger.get(), &WSPinger::hostPingReady, &context, [this](QString address, float ms) {
            hostPings.push_back({address, ms});
            hostPingTimes.push_back(clock.elapsed());
        });
        clock.start();
    }

    // Fields not set here, such as ndtPort, keep their defaults. Tests derive their own bounds
    // from these values, so a change here moves those bounds too.
    static WSPinger::Timings fast()
    {
        WSPinger::Timings t;
        t.echoWaitMs = 1200;
        t.echoConnectTimeoutMs = 400;
        t.reconnectFirstMs = 100;
        t.reconnectMaxMs = 400;
        t.ndtWaitMs = 800;
        t.ndtConnectTimeoutMs = 400;
        return t;
    }

    // Edits the timings in force instead of starting from the defaults, so fields that an earlier
    // call set are kept.
    void setTimings(const std::function<void(WSPinger::Timings&)>& change)
    {
        WSPinger::Timings t = pinger->timings();
        change(t);
        pinger->setTimings(t);
    }

    // Comparing with the count from before the start keeps an earlier run's signal from ending the
    // wait. Failed hosts also lead to pingsReady, so true means that the run ended, not that a
    // host was measured. The clock restarts here, so elapsed times count from the start of the
    // run.
    bool runToEnd(const QStringList& hosts, std::uint32_t pings, int timeoutMs = 5000)
    {
        const int before = pingsReady;
        clock.restart();
        pinger->start(hosts, query, pings);
        return waitUntil([&] { return pingsReady > before; }, timeoutMs);
    }

    // The one result of a one-host run.
    float only() const
    {
        // The value -100 matches neither a measured time nor the -1 of a failed host, so a wrong
        // number of results doesn't look like a verdict.
        const auto results = pinger->averages();
        return results.size() == 1 ? results.first().second : -100.0f;
    }

    QObject context;
    std::unique_ptr<WSPinger> pinger;
    // The escape, the plus sign and the slash would show any re-encoding on the way. The
    // distinctive first value is what the log is searched for later.
    QString query = QStringLiteral("sid=s3cr3t%2Bq&tok=a+b/c");
    QElapsedTimer clock;
    int pingsReady = 0;
    int hostsStarted = 0;
    int hostsReady = 0;
    std::vector<QPair<QString, float>> hostPings;
    std::vector<qint64> hostPingTimes;
};

TEST_F(WSPingerTest, RanksGatewaysAndHandsThemOutBestFirst)
{
    LogCapture log;
    std::vector<std::unique_ptr<WsPeer>> peers;
    QStringList hosts;
    // A rank apart is far more than a busy machine adds to an average of five round trips,
    // and the run's window holds five of the slowest.
    const int delays[] = {300, 100, 200};
    // Five replies at 300 ms take 1500 ms, more than the 1200 ms that fast() allows.
    setTimings([](WSPinger::Timings& t) { t.echoWaitMs = 4000; });
    for (int i = 0; i < 3; ++i) {
        peers.push_back(gateway(i + 1));
        ASSERT_TRUE(peers.back());
        echo(*peers.back());
        peers.back()->setReplyDelayMs(delays[i]);
        hosts << addressOf(i + 1, *peers.back());
    }
    peers.push_back(gateway(4));
    ASSERT_TRUE(peers.back());
    peers.back()->setHandshakeMode(WsPeer::RejectUpgrade);
    hosts << addressOf(4, *peers.back());

    ASSERT_TRUE(runToEnd(hosts, 5, 30000));
    settle(100);
    EXPECT_EQ(pingsReady, 1);
    EXPECT_EQ(hostsStarted, 4);
    EXPECT_EQ(hostsReady, 4);
    // This counts the hosts that were measured, not the single pings: three hosts answered five
    // pings each.
    EXPECT_EQ(pinger->numPings(), 3);
    EXPECT_TRUE(pinger->haveErrors());

    const auto results = pinger->averages();
    ASSERT_EQ(results.size(), 4);
    // Indexes into hosts by expected rank: the delays of 100, 200 and 300 ms belong to hosts 1, 2
    // and 0, and the host that refused comes last.
    const int order[] = {1, 2, 0, 3};
    for (int rank = 0; rank < 4; ++rank)
        EXPECT_EQ(results[rank].first, hosts[order[rank]]) << rank;
    // Rank 0 has to lie between 99.5 and 199.5 ms and rank 2 between 299.5 and 399.5 ms. The bands
    // don't overlap, so they confirm the order as well.
    for (int rank = 0; rank < 3; ++rank) {
        EXPECT_GE(results[rank].second, 100.0f * (rank + 1) - 0.5f) << rank;
        EXPECT_LT(results[rank].second, 100.0f * (rank + 2) - 0.5f) << rank;
    }
    EXPECT_EQ(results[3].second, -1.0f);

    // What went over the wire: the session query byte for byte, five compact pings.
    const QByteArray target = "/?" + query.toUtf8() + "&ping=1";
    // The anchors allow no extra fields or spaces, and the digits rule out a sign or a fraction.
    const QRegularExpression ping(QStringLiteral(R"(^\{"action":"ping","type":"settings","value":(\d+)\}$)"));
    for (int i = 0; i < 3; ++i) {
        const auto requests = peers[i]->requests();
        ASSERT_EQ(requests.size(), 1) << i;
        EXPECT_EQ(requests.first().target, target);
        const auto frames = peers[i]->frames();
        ASSERT_EQ(frames.size(), 5) << i;
        // Starting from 0 demands that even the first value is positive. Each later one must be
        // larger, so no two pings on a connection share a value.
        quint64 previous = 0;
        for (const auto& frame : frames) {
            const auto match = ping.match(QString::fromUtf8(frame.payload));
            ASSERT_TRUE(match.hasMatch()) << frame.payload.toStdString();
            const quint64 value = match.captured(1).toULongLong();
            EXPECT_GT(value, previous);
            previous = value;
        }
    }
    EXPECT_GE(peers[3]->requests().size(), 2); // retried until the run gave up
    EXPECT_EQ(peers[3]->requests().first().target, target);

    // The walk.
    EXPECT_EQ(pinger->currentHostPing(), results[0].second);
    EXPECT_EQ(pinger->currentHost(), hosts[1]);
    EXPECT_EQ(pinger->nextBestHost(), hosts[1]);
    EXPECT_EQ(pinger->nextBestHost(), hosts[2]);
    EXPECT_EQ(pinger->currentHostPing(), results[1].second);
    EXPECT_TRUE(pinger->hasNextHost());
    EXPECT_EQ(pinger->nextBestHost(), hosts[0]);
    // The failed host is still in the ranking, but it isn't handed out: the walk ends in front of
    // it.
    EXPECT_FALSE(pinger->hasNextHost());
    EXPECT_EQ(pinger->currentHost(), std::nullopt);
    EXPECT_EQ(pinger->nextBestHost(), std::nullopt);
    EXPECT_EQ(pinger->currentHostPing(), results[2].second);

    // A preferred gateway already known adds nothing; a new one is reachable even though a
    // failed host ends the ranking.
    pinger->addPreferredGW(hosts[0]);
    EXPECT_EQ(pinger->averages().size(), 4);
    const QString preferred = QStringLiteral("https://127.0.0.7:9443");
    pinger->addPreferredGW(preferred);
    ASSERT_EQ(pinger->averages().size(), 5);
    // The new gateway goes in with a ping of 0, behind the measured hosts and ahead of the failed
    // one. That is exactly where the finished walk stands, so the next call returns it.
    EXPECT_EQ(pinger->averages()[3], qMakePair(preferred, 0.0f));
    EXPECT_EQ(pinger->nextBestHost(), preferred);
    EXPECT_EQ(pinger->nextBestHost(), std::nullopt);
    pinger->resetNextHost();
    EXPECT_EQ(pinger->currentHost(), hosts[1]);

    // The log tells the story and never holds the session's query.
    const QStringList lines = log.lines();
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("s3cr3t"))) << line.toStdString();
        EXPECT_FALSE(line.contains(query)) << line.toStdString();
    }
    // The log names a gateway by scheme, address and port, which leaves no place for the query.
    const QString base4 = QStringLiteral("wss://127.0.0.4:%1").arg(peers[3]->port());
    const QString base2 = QStringLiteral("wss://127.0.0.2:%1").arg(peers[1]->port());
    EXPECT_TRUE(log.has(QStringLiteral("WS Pinger:   Using ") + base2));
    EXPECT_TRUE(log.has(QStringLiteral("WS Pinger: Starting ping of ") + base2));
    EXPECT_TRUE(log.has(QStringLiteral("WS Pinger: Error happens, skip host: ") + base4));
    EXPECT_EQ(lines.filter(QStringLiteral("WS Pinger: Finished pings: ")).size(), 3);
    // Three answering hosts with five pongs each make 15 lines.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^WS Pinger: Pong host \\d "))).size(), 15);
    EXPECT_GE(lines.filter(QStringLiteral("WS Pinger: Sending: ")).size(), 3);
}

TEST_F(WSPingerTest, MeanLeavesOutTheLastReplyOfARun)
{
    // One run against one server: the number of pings asked for, the delay of each reply in order,
    // and the mean expected from them in milliseconds.
    struct Row
    {
        std::uint32_t pings;
        std::vector<int> delays;
        float mean;
    };
    // In the first row the mean is (10 + 20 + 30 + 40) / 4 = 25. With the last reply it would be
    // 500 / 5 = 100, far above the limit of 25 + 40 = 65.
    const std::vector<Row> rows = {
        // The last reply is slow on purpose: counting it would move the mean far
        // beyond the slack that a busy machine needs.
        {5, {10, 20, 30, 40, 400}, 25.0f},
        {2, {10, 300}, 10.0f},
        {1, {20}, 20.0f}, // a single ping is its own mean
        {0, {20}, 20.0f}, // no run without at least one ping
    };
    for (const Row& row : rows) {
        auto peer = gateway(1);
        ASSERT_TRUE(peer);
        peer->setReplyDelayMs(row.delays[0]);
        auto replies = std::make_shared<std::atomic<int>>(0);
        WsPeer* p = peer.get();
        const std::vector<int> delays = row.delays;
        // While one message is answered, the delay for the following one is set. The first message
        // meets delays[0], set above, and leaves delays[1] for the second; after the last entry
        // the delay stays as it is. The counter is shared and atomic because the handler keeps its
        // own hold on it and may run on another thread.
        peer->setAutoReply([p, replies, delays](const QByteArray& message) {
            const int next = ++*replies;
            if (next < int(delays.size()))
                p->setReplyDelayMs(delays[next]);
            return message;
        });
        ASSERT_TRUE(runToEnd({addressOf(1, *peer)}, row.pings)) << row.pings;
        EXPECT_GE(only(), row.mean - 0.5f) << row.pings;
        EXPECT_LT(only(), row.mean + 40.0f) << row.pings;
        // The number of frames has to equal the number of delays, which also shows that a request
        // for 0 pings sends one.
        EXPECT_EQ(peer->frames().size(), int(row.delays.size())) << row.pings;
    }
}

TEST_F(WSPingerTest, MalformedRepliesAreResentForeignOnesIgnored)
{
    // A malformed reply makes the pinger send the same ping again, an accepted one moves it on,
    // and an ignored one leaves it waiting until the window closes.
    enum Expect { Resent, Accepted, Ignored };
    struct Row
    {
        const char* name;
        std::function<QByteArray(WsPeer&, const QByteArray& ping, quint64 value)> firstReply;
        Expect expect;
    };
    // Wraps a fixed reply in the signature that the table needs, for rows that don't depend on the
    // ping.
    auto text = [](const char* fixed) {
        return [fixed](WsPeer&, const QByteArray&, quint64) { return QByteArray(fixed); };
    };
    // Rows that copy the ping's value differ from a good reply in one respect only, so the outcome
    // can be put down to that. The last row is well formed, but its value is one too high and so
    // belongs to no ping that was sent.
    const std::vector<Row> rows = {
        {"not json", text("pong!"), Resent},
        {"an array", text("[1,2]"), Resent},
        {"no action",
         [](WsPeer&, const QByteArray&, quint64 v) {
             return R"({"type":"settings","value":)" + QByteArray::number(v) + "}";
         },
         Resent},
        {"negative value", text(R"({"action":"ping","value":-5})"), Resent},
        {"floating value",
         [](WsPeer&, const QByteArray&, quint64 v) {
             return R"({"action":"ping","value":)" + QByteArray::number(v) + ".5}";
         },
         Resent},
        {"text value",
         [](WsPeer&, const QByteArray&, quint64 v) {
             return R"({"action":"ping","value":")" + QByteArray::number(v) + "\"}";
         },
         Resent},
        {"binary echo",
         [](WsPeer& peer, const QByteArray& ping, quint64) {
             // The echo goes out here as a binary frame. The empty return value keeps a text reply
             // from following it.
             peer.sendBinary(ping);
             return QByteArray();
         },
         Accepted},
        {"foreign value",
         [](WsPeer&, const QByteArray&, quint64 v) {
             return R"({"action":"ping","type":"settings","value":)" + QByteArray::number(v + 1) + "}";
         },
         Ignored},
    };
    const QRegularExpression value(QStringLiteral(R"("value":(\d+))"));
    for (const Row& row : rows) {
        auto peer = gateway(2);
        ASSERT_TRUE(peer);
        auto seen = std::make_shared<std::atomic<int>>(0);
        WsPeer* p = peer.get();
        auto first = row.firstReply;
        peer->setAutoReply([p, seen, first, value](const QByteArray& message) {
            // Only the first message gets the odd reply. Everything after it is echoed, so a run
            // that recovers can finish its three pings.
            if (++*seen > 1)
                return message;
            const quint64 v = value.match(QString::fromUtf8(message)).captured(1).toULongLong();
            return first(*p, message, v);
        });
        ASSERT_TRUE(runToEnd({addressOf(2, *peer)}, 3)) << row.name;
        const auto frames = peer->frames();
        // Three pings plus one repeat make 4 frames, and an accepted reply leaves it at 3. An
        // ignored one stops at 1, because the second ping waits for an answer to the first.
        switch (row.expect) {
        case Resent:
            ASSERT_EQ(frames.size(), 4) << row.name;
            // The repeat carries the old value, so it is the same ping again and not a new one.
            EXPECT_EQ(frames[1].payload, frames[0].payload) << row.name;
            EXPECT_GT(only(), 0.0f) << row.name;
            break;
        case Accepted:
            EXPECT_EQ(frames.size(), 3) << row.name;
            EXPECT_GT(only(), 0.0f) << row.name;
            break;
        case Ignored:
            EXPECT_EQ(frames.size(), 1) << row.name;
            EXPECT_EQ(only(), -1.0f) << row.name;
            EXPECT_TRUE(pinger->haveErrors()) << row.name;
            break;
        }
    }
}

TEST_F(WSPingerTest, UnreachableAndBrokenGatewaysFail)
{
    struct Row
    {
        const char* name;
        std::function<void(WsPeer&)> setUp;
        bool measured;
        bool wholeWindow; // false: known at once, long before the run's limit
        int minRequests;
        int maxRequests;
    };
    // With fast() a refused gateway is tried at about 0, 100, 300, 700 and 1100 ms. An unanswered
    // handshake first uses up its 400 ms limit, so its attempts fall at about 0, 500 and 1100 ms.
    // Both fit the request limits in the table.
    const int window = fast().echoWaitMs;
    const std::vector<Row> rows = {
        {"upgrade refused", [](WsPeer& p) { p.setHandshakeMode(WsPeer::RejectUpgrade); }, false, true, 3, 20},
        {"handshake unanswered", [](WsPeer& p) { p.setHandshakeMode(WsPeer::NeverRespond); }, false, true, 2, 3},
        {"closes before a reply",
         [](WsPeer& p) {
             // The direct connection closes the socket right where the first frame is reported,
             // before any reply. Once a connection has been open, losing it ends the host without
             // a retry, hence exactly one request.
             QObject::connect(
                 &p, &WsPeer::frameReceived, &p, [&p] { p.closeWith(1000); }, Qt::DirectConnection);
         },
         false, false, 1, 1},
        {"drops the connection",
         [](WsPeer& p) {
             QObject::connect(
                 &p, &WsPeer::frameReceived, &p, [&p] { p.dropTcp(); }, Qt::DirectConnection);
         },
         false, false, 1, 1},
        {"never replies", [](WsPeer&) {}, false, true, 1, 1},
        {"two replies, then silence",
         [](WsPeer& p) {
             // The third ping stays unanswered, so the host uses up the window. The two replies it
             // did give still count as a measurement.
             auto n = std::make_shared<std::atomic<int>>(0);
             p.setAutoReply([n](const QByteArray& m) { return ++*n <= 2 ? m : QByteArray(); });
         },
         true, true, 1, 1},
    };
    for (const Row& row : rows) {
        auto peer = gateway(3);
        ASSERT_TRUE(peer);
        row.setUp(*peer);
        ASSERT_TRUE(runToEnd({addressOf(3, *peer)}, 5)) << row.name;
        // Read before the checks, so that the time they take isn't added to the run.
        const qint64 elapsed = clock.elapsed();
        if (row.measured)
            EXPECT_GT(only(), 0.0f) << row.name;
        else
            EXPECT_EQ(only(), -1.0f) << row.name;
        EXPECT_EQ(pinger->haveErrors(), !row.measured) << row.name;
        EXPECT_EQ(pinger->numPings(), row.measured ? 1 : 0) << row.name;
        // The window is 1200 ms, so a failure known at once has to be over within 600 ms.
        if (row.wholeWindow)
            EXPECT_GE(elapsed, window) << row.name;
        else
            EXPECT_LT(elapsed, window / 2) << row.name;
        EXPECT_GE(peer->requests().size(), row.minRequests) << row.name;
        EXPECT_LE(peer->requests().size(), row.maxRequests) << row.name;
    }

    // Verification is on: a certificate for another address never gets as far as HTTP.
    auto impostor = gateway(3, 0, ip(1));
    ASSERT_TRUE(impostor);
    echo(*impostor);
    ASSERT_TRUE(runToEnd({addressOf(3, *impostor)}, 5));
    EXPECT_EQ(only(), -1.0f);
    // A failed TLS handshake is retried like any other failed connection. The connections are
    // therefore counted, while no request arrives.
    EXPECT_GE(impostor->connectionsAccepted(), 2);
    EXPECT_EQ(impostor->requests().size(), 0);
}

TEST_F(WSPingerTest, ReconnectsWithADoublingDelayUpToItsCap)
{
    // The fifth attempt comes about 200 + 400 + 400 + 400 = 1400 ms after the first. A window of
    // 3000 ms leaves time for five echoes after it.
    setTimings([](WSPinger::Timings& t) {
        t.echoWaitMs = 3000;
        t.reconnectFirstMs = 200;
        t.reconnectMaxMs = 400;
    });
    auto peer = gateway(5);
    ASSERT_TRUE(peer);
    echo(*peer);
    peer->setHandshakeMode(WsPeer::RejectUpgrade);
    // Started directly and not through runToEnd, because the server has to change its behaviour in
    // the middle of the run.
    pinger->start({addressOf(5, *peer)}, query, 5);
    // Four refused attempts, then the gateway is back for the fifth.
    ASSERT_TRUE(waitUntil([&] { return peer->requests().size() >= 4; }, 5000));
    peer->setHandshakeMode(WsPeer::Normal);
    ASSERT_TRUE(waitUntil([&] { return pingsReady == 1; }, 3000));
    EXPECT_GT(only(), 0.0f);
    const QList<WsPeer::Request> requests = peer->requests();
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(peer->handshakesCompleted(), 1);
    // The waits between attempts: 200 ms, doubled to 400, then held at the cap (800 would be
    // the doubling past it). Each gap also holds one connection's set-up, hence the margin.
    const qint64 least[] = {190, 390, 390, 390};
    for (int i = 1; i < requests.size(); ++i) {
        const qint64 gap = requests[i].arrivedMs - requests[i - 1].arrivedMs;
        EXPECT_GE(gap, least[i - 1]) << "attempt " << i;
        // An uncapped third wait would last 800 ms, so a limit of 750 tells the cap from further
        // doubling.
        EXPECT_LT(gap, 750) << "attempt " << i;
    }
}

// The session query rides on every gateway's request exactly as the service gave it.
TEST_F(WSPingerTest, TheQueryTravelsByteForByte)
{
    auto peer = gateway(7);
    ASSERT_TRUE(peer);
    echo(*peer);
    // Holds escapes in both letter cases, percent signs that begin no valid escape, and a # that a
    // URL parser would take for the start of a fragment. Decoding, normalising or cutting the
    // query would change the target.
    query = QStringLiteral("sid=a%7Eb%7e&pct=100%&k=%zz&hex=%2f%41&sig=a+b/c==&f=#x");
    ASSERT_TRUE(runToEnd({addressOf(7, *peer)}, 1));
    ASSERT_EQ(peer->requests().size(), 1);
    EXPECT_EQ(peer->requests().first().target, "/?" + query.toUtf8() + "&ping=1");
    EXPECT_GT(only(), 0.0f);
}

// Made and started on a thread that runs no event loop (a plain thread that ends at once or
// waits for the result, a task of Qt's pool), the pinger still finishes; so does a run without
// hosts, at once.
TEST_F(WSPingerTest, MadeOnAThreadWithoutAnEventLoopItStillFinishes)
{
    auto peer = gateway(8);
    ASSERT_TRUE(peer);
    echo(*peer);
    enum Maker { EndingThread, WaitingThread, PoolTask };
    // The first maker leaves its thread as soon as the run has started. The other two stay and
    // wait, but they sleep without processing events, so a notice queued to their thread would not
    // be delivered.
    for (const Maker maker : {EndingThread, WaitingThread, PoolTask}) {
        for (const bool withHost : {true, false}) {
            SCOPED_TRACE(testing::Message() << "maker " << maker << ", with a host " << withHost);
            std::unique_ptr<WSPinger> made;
            std::atomic<int> ready{0};
            const auto make = [&] {
                made = std::make_unique<WSPinger>();
                made->setTimings(fast());
                // Without a context object the handler runs directly on the thread that emits the
                // signal, so the counter has to be atomic.
                QObject::connect(made.get(), &WSPinger::pingsReady, [&] { ++ready; });
                made->start(withHost ? QStringList{addressOf(8, *peer)} : QStringList(), query, 2);
                QElapsedTimer wait;
                wait.start();
                while (maker != EndingThread && ready == 0 && wait.elapsed() < 3000)
                    QThread::msleep(1);
            };
            if (maker == PoolTask) {
                QThreadPool pool;
                pool.start(make);
                // The task refers to locals of this loop, so it has to end before they go out of
                // scope.
                pool.waitForDone();
            } else {
                std::thread(make).join();
            }
            EXPECT_TRUE(waitUntil([&] { return ready == 1; }, 3000));
            // Leaves time for a second signal, which the exact count below would expose.
            settle(50);
            EXPECT_EQ(ready, 1);
            ASSERT_EQ(made->averages().size(), withHost ? 1 : 0);
            if (withHost) {
                EXPECT_GT(made->averages().first().second, 0.0f);
            }
            // ready is declared after made and would be destroyed first. Ending the pinger here
            // keeps the counter alive for as long as the handler can use it.
            made.reset();
        }
    }
}

TEST_F(WSPingerTest, GatewayAddressGivesTheSocketAddress)
{
    // The expected result is a failure, which for an echo host that can't be reached comes only
    // when the window closes. A short window keeps each row quick.
    setTimings([](WSPinger::Timings& t) { t.echoWaitMs = 200; });
    struct Row
    {
        QString address;
        QString base;
    };
    // The scheme becomes wss, a missing port becomes 443, the path and query are dropped, and an
    // IPv6 address keeps its brackets.
    const std::vector<Row> rows = {
        {QStringLiteral("https://127.0.0.9"), QStringLiteral("wss://127.0.0.9:443")},
        {QStringLiteral("https://127.0.0.9:8443/some/path?x=1"), QStringLiteral("wss://127.0.0.9:8443")},
        {QStringLiteral("https://[::1]:9"), QStringLiteral("wss://[::1]:9")},
    };
    for (const Row& row : rows) {
        LogCapture log;
        ASSERT_TRUE(runToEnd({row.address}, 5)) << row.address.toStdString();
        EXPECT_TRUE(log.has(QStringLiteral("WS Pinger: Starting ping of ") + row.base)) << row.address.toStdString();
        // The result carries the address as the caller gave it, not the socket address made from
        // it.
        EXPECT_EQ(pinger->averages().value(0), qMakePair(row.address, -1.0f));
    }
}

TEST_F(WSPingerTest, CompletionOfAnEarlierRunIsNotCountedAgainstTheNext)
{
    auto quick = gateway(1);
    auto slow = gateway(2);
    ASSERT_TRUE(quick && slow);
    echo(*quick);
    echo(*slow);
    slow->setReplyDelayMs(60);

    // The first run ends on its host thread while this thread runs no events, so its
    // completion notice is still queued when the second run starts.
    pinger->start({addressOf(1, *quick)}, query, 2);
    QElapsedTimer wait;
    wait.start();
    // Sleeping instead of waitUntil matters here: processing events would deliver the notice that
    // has to stay queued. averages already shows the result, because it doesn't depend on that
    // delivery.
    while (pinger->averages().isEmpty() && wait.elapsed() < 3000)
        QThread::msleep(1);
    ASSERT_EQ(pinger->averages().size(), 1);

    // Records how many results exist at the moment of the signal. If the old notice counted for
    // the new run, the signal could come after the quick host alone and show 1, as the slow one
    // needs at least 3 * 60 = 180 ms.
    int resultsAtReady = -1;
    QObject::connect(pinger.get(), &WSPinger::pingsReady, &context,
                     [&] { resultsAtReady = pinger->averages().size(); });
    ASSERT_TRUE(runToEnd({addressOf(1, *quick), addressOf(2, *slow)}, 3));
    settle(100);
    // One signal for two runs: the first run's completion is not announced once the second has
    // started.
    EXPECT_EQ(pingsReady, 1);
    EXPECT_EQ(resultsAtReady, 2);
}

TEST_F(WSPingerTest, StopEndsEveryHostWithoutAResult)
{
    // The default waits last for seconds, so a stop that merely let them run out would miss the
    // limit of one second.
    pinger->setTimings(WSPinger::Timings());
    for (const bool ndt : {false, true}) {
        auto peer = gateway(6);
        ASSERT_TRUE(peer);
        if (ndt) {
            // In ndt mode the port comes from the timings and not from the gateway's address, so
            // it has to be set for each new server.
            setTimings([&](WSPinger::Timings& t) { t.ndtPort = peer->port(); });
            peer->setHandshakeMode(WsPeer::RequireSubprotocol, cNdtProtocol);
        }
        pinger->useNdt = ndt;
        hostsReady = 0;
        pinger->start({addressOf(6, *peer)}, query, 5);
        // The server sends no reply, so after the handshake the host is sure to be waiting when
        // stop is called.
        ASSERT_TRUE(waitUntil([&] { return peer->handshakesCompleted() == 1; }, 3000)) << ndt;
        pinger->stop();
        // No events are processed between stop and this line, so a signal from the stopped run
        // would still be counted below.
        const int readyBefore = pingsReady;
        QElapsedTimer timer;
        timer.start();
        // Joins the stopped run; a run without hosts is over at once.
        pinger->start({}, query, 5);
        EXPECT_LT(timer.elapsed(), 1000) << ndt;
        settle(100);
        EXPECT_EQ(hostsReady, 0) << ndt;
        EXPECT_EQ(pingsReady, readyBefore + 1) << ndt << ": the stopped run said nothing, the empty one once";
        EXPECT_TRUE(pinger->averages().isEmpty()) << ndt;
        EXPECT_TRUE(hostPings.empty()) << ndt;
    }
}

TEST_F(WSPingerTest, DestroyedWhilePingingEndsPromptly)
{
    pinger->setTimings(WSPinger::Timings());
    for (const bool ndt : {false, true}) {
        auto peer = gateway(6);
        ASSERT_TRUE(peer);
        peer->setHandshakeMode(ndt ? WsPeer::RequireSubprotocol : WsPeer::Normal, cNdtProtocol);
        // A pinger of its own lets the test choose the moment of destruction, while the context
        // and the counter outlive it.
        auto doomed = std::make_unique<WSPinger>();
        WSPinger::Timings t;
        t.ndtPort = peer->port();
        doomed->setTimings(t);
        doomed->useNdt = ndt;
        int readies = 0;
        QObject::connect(doomed.get(), &WSPinger::hostReady, &context, [&] { ++readies; });
        // An unreachable echo gateway keeps retrying; an unreachable ndt7 one would be done at once.
        QStringList hosts{addressOf(6, *peer)};
        if (!ndt)
            hosts << QStringLiteral("https://127.0.0.9:1");
        doomed->start(hosts, query, 5);
        ASSERT_TRUE(waitUntil([&] { return peer->handshakesCompleted() == 1; }, 3000)) << ndt;
        QElapsedTimer timer;
        timer.start();
        // The destructor has to cut short whatever the hosts are waiting for: a reply, a retry or
        // a measurement. The default waits are far longer than the second allowed.
        doomed.reset();
        EXPECT_LT(timer.elapsed(), 1000) << ndt;
        settle(50);
        EXPECT_EQ(readies, 0) << ndt;
    }
}

TEST_F(WSPingerTest, EchoWaitsInRealTime)
{
    pinger->setTimings(WSPinger::Timings());
    auto mute = gateway(1);
    auto silent = gateway(2);
    ASSERT_TRUE(mute && silent);
    mute->setHandshakeMode(WsPeer::NeverRespond);
    // The first server leaves the handshake unanswered, the second completes it and sends no
    // reply. The third attempt on the first one fails at 9 s, and even another wait of 2 s would
    // put a fourth at 11 s, after the window of 10 s has closed.
    ASSERT_TRUE(runToEnd({addressOf(1, *mute), addressOf(2, *silent)}, 5, 13000));
    EXPECT_GE(clock.elapsed(), 10000);
    EXPECT_LT(clock.elapsed(), 11500);
    EXPECT_EQ(pinger->averages().size(), 2);
    EXPECT_EQ(pinger->numPings(), 0);
    // Connect limit 2 s, retries 1 s and then 2 s after each failure: attempts at 0, 3 and 7 s.
    EXPECT_EQ(mute->requests().size(), 3);
    EXPECT_EQ(silent->requests().size(), 1);
}

TEST_F(WSPingerTest, NdtReadsTheServersMinimumRoundTrip)
{
    // One server and what it sends. An empty message list marks a row whose handshake is expected
    // to fail, and ms is the expected result, with -1 for a failure.
    struct Row
    {
        const char* name;
        QList<QByteArray> messages;
        float ms;
        QByteArray requiredProtocol;
        QString certifiedIp = QString();
    };
    // Values are divided by 1000, so 15000 gives 15 ms. The first usable message decides: a number
    // above 0 and below 5000000, inside TCPInfo. A leading space is enough to have a message
    // skipped. Fractions are cut before the division: 2500.9 becomes 2500 and then 2.5, where
    // rounding would give 2.501.
    const std::vector<Row> rows = {
        {"one measurement", {minRtt("15000")}, 15.0f, cNdtProtocol},
        {"unusable ones skipped",
         {minRtt("0"), minRtt("5000000"), minRtt("-3"), minRtt("\"4000\""), minRtt("1e300"), minRtt("null"),
          R"({"MinRTT":4000})", R"({"TCPInfo":4000})", " " + minRtt("4000"), "not json", R"({"TCPInfo":{"RTT":4000}})",
          minRtt("7000")},
         7.0f,
         cNdtProtocol},
        {"largest usable", {minRtt("4999999")}, 4999.999f, cNdtProtocol},
        {"fractional", {minRtt("2500.9")}, 2.5f, cNdtProtocol},
        {"nothing usable", {minRtt("0"), minRtt("5000000")}, -1.0f, cNdtProtocol},
        {"server wants another protocol", {}, -1.0f, "net.measurementlab.ndt.v5"},
        {"certificate for another address", {}, -1.0f, cNdtProtocol, ip(1)},
    };
    pinger->useNdt = true;
    for (const Row& row : rows) {
        hostPings.clear();
        auto peer = gateway(8, 0, row.certifiedIp);
        ASSERT_TRUE(peer);
        peer->setHandshakeMode(WsPeer::RequireSubprotocol, row.requiredProtocol);
        setTimings([&](WSPinger::Timings& t) { t.ndtPort = peer->port(); });
        // The port and path given here are not used. The connection goes to ndtPort, and the
        // request further down shows a fixed path.
        const QString address = QStringLiteral("https://127.0.0.8:1234/ignored");
        clock.restart();
        pinger->start({address}, query, 5);
        // Messages can be sent only once the connection is up, so the run is started directly and
        // the handshake awaited first.
        if (!row.messages.isEmpty()) {
            ASSERT_TRUE(waitUntil([&] { return peer->handshakesCompleted() == 1; }, 3000)) << row.name;
            for (const QByteArray& message : row.messages)
                peer->sendText(message);
        }
        ASSERT_TRUE(waitUntil([&] { return pingsReady > 0; }, 3000)) << row.name;
        // Set back to zero because the wait above asks for any signal at all; otherwise the next
        // row would pass it at once.
        pingsReady = 0;
        ASSERT_EQ(hostPings.size(), 1u) << row.name;
        EXPECT_EQ(hostPings[0].first, address);
        EXPECT_FLOAT_EQ(hostPings[0].second, row.ms) << row.name;
        EXPECT_EQ(pinger->averages(), WSPinger::Results({{address, row.ms}})) << row.name;
        EXPECT_EQ(pinger->numPings(), row.ms > 0 ? 1 : 0) << row.name;
        EXPECT_EQ(pinger->haveErrors(), row.ms < 0) << row.name;
        // Unlike an echo host, an ndt host gets a single attempt, even when its handshake fails.
        EXPECT_EQ(peer->connectionsAccepted(), 1) << row.name;
        if (!row.certifiedIp.isEmpty()) {
            EXPECT_TRUE(peer->requests().isEmpty()) << row.name; // verification is on
            // The connection ended during the TLS handshake, so there is no request for the checks
            // below to look at.
            continue;
        }
        ASSERT_EQ(peer->requests().size(), 1) << row.name;
        EXPECT_EQ(peer->requests().first().target, QByteArray("/ndt/v7/upload"));
        EXPECT_EQ(peer->requests().first().header("Sec-WebSocket-Protocol"), cNdtProtocol);
        EXPECT_TRUE(peer->frames().isEmpty()) << row.name; // the client only listens
    }
}

TEST_F(WSPingerTest, NdtKeepsAtMostEightSocketsOpen)
{
    std::atomic<int> open{0};
    std::atomic<int> mostOpen{0};
    // Twelve servers on one port, one address each.
    std::vector<std::unique_ptr<WsPeer>> peers;
    // The system picks a port that is free on the first address, but it may be taken on one of the
    // others. In that case all servers are dropped and the search begins again, up to five times.
    // One port is needed because the timings hold a single ndtPort.
    for (int attempt = 0; attempt < 5 && peers.size() < 12; ++attempt) {
        peers.clear();
        peers.push_back(gateway(20));
        ASSERT_TRUE(peers.back());
        const quint16 port = peers.back()->port();
        for (int i = 1; i < 12; ++i) {
            auto peer = gateway(20 + i, port);
            if (!peer)
                break;
            peers.push_back(std::move(peer));
        }
    }
    ASSERT_EQ(peers.size(), 12u);

    QStringList hosts;
    for (size_t i = 0; i < peers.size(); ++i) {
        WsPeer* peer = peers[i].get();
        peer->setHandshakeMode(WsPeer::RequireSubprotocol, cNdtProtocol);
        // Server i reports 2000 + 1000 * i, so server 3 gives 5 ms. The values rise with the
        // index, and the ranking has to come out in the order of hosts.
        const QByteArray measurement = minRtt(QByteArray::number(2000 + 1000 * qulonglong(i)));
        QObject::connect(
            peer, &WsPeer::connected, peer,
            [&, peer, measurement] {
                // Keeps the highest number of open sockets seen so far. When the exchange fails,
                // most is reloaded with the current value, so the loop ends once this count is
                // stored or a higher one is already there.
                const int now = ++open;
                int most = mostOpen;
                while (now > most && !mostOpen.compare_exchange_weak(most, now)) {
                }
                // Hold the socket a while so the sockets overlap.
                QTimer::singleShot(150, &context, [peer, measurement] { peer->sendText(measurement); });
            },
            Qt::DirectConnection);
        // Direct connections make both counts change at the moment of the event and not when the
        // test's thread gets to it.
        QObject::connect(
            peer, &WsPeer::clientClosed, peer, [&] { --open; }, Qt::DirectConnection);
        hosts << addressOf(20 + int(i), *peer);
    }
    setTimings([&](WSPinger::Timings& t) {
        t.ndtPort = peers[0]->port();
        t.ndtWaitMs = 3000;
    });
    pinger->useNdt = true;
    ASSERT_TRUE(runToEnd(hosts, 5, 8000));
    // The upper bound is the limit under test. The lower one shows that the sockets really
    // overlapped, as a pinger that opened them one by one would also stay below eight.
    EXPECT_LE(mostOpen, 8);
    EXPECT_GE(mostOpen, 6);
    EXPECT_EQ(pinger->numPings(), 12);
    EXPECT_EQ(hostPings.size(), 12u);
    const auto results = pinger->averages();
    ASSERT_EQ(results.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(results[i], qMakePair(hosts[i], 2.0f + i)) << i;
}

TEST_F(WSPingerTest, NdtWaitsInRealTime)
{
    pinger->setTimings(WSPinger::Timings());
    auto mute = gateway(1);
    ASSERT_TRUE(mute);
    // Both servers need the same port number, because ndtPort holds for every host of the run.
    auto silent = gateway(2, mute->port());
    ASSERT_TRUE(silent);
    mute->setHandshakeMode(WsPeer::NeverRespond);
    silent->setHandshakeMode(WsPeer::RequireSubprotocol, cNdtProtocol);
    // Only the port changes, so the default waits set above stay in force.
    setTimings([&](WSPinger::Timings& t) { t.ndtPort = mute->port(); });
    pinger->useNdt = true;
    ASSERT_TRUE(runToEnd({addressOf(1, *mute), addressOf(2, *silent)}, 5, 8000));
    ASSERT_EQ(hostPings.size(), 2u);
    // The unanswered handshake gives up at its connect limit, the silent server at the
    // measurement limit.
    EXPECT_EQ(hostPings[0], qMakePair(addressOf(1, *mute), -1.0f));
    // Both times count from the start of the run. Had the second host waited for the first, its 5
    // s would have ended at about 8 s and not before 6.
    EXPECT_GE(hostPingTimes[0], 3000);
    EXPECT_LT(hostPingTimes[0], 4000);
    EXPECT_EQ(hostPings[1], qMakePair(addressOf(2, *silent), -1.0f));
    EXPECT_GE(hostPingTimes[1], 5000);
    EXPECT_LT(hostPingTimes[1], 6000);
}

} // namespace
