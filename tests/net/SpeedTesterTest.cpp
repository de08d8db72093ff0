/*
 * Drives SpeedTester against Ndt7Peer servers on loopback addresses and judges it by its signals:
 * which came, in what order, when and with what speed. The fixture gives each test a listening
 * peer and a tester; queued handlers put the signals in one event list on the test's thread, and
 * the waits run that thread's events until the list holds what is expected. A peer's behaviour is
 * set before the start it should affect. The time bounds follow from the timings given to the
 * tester, so the two change together. The last test talks to the peer alone, without the tester.
 */
#include "NetFixture.h"
#include "common/LogCapture.h"

#include "net/LoopSocket.h"
#include "net/SpeedTester.h"
#include "peers/Ndt7Peer.h"
#include "peers/TestCa.h"

#include "common/Wait.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QThreadPool>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Core::Net::SpeedTester;
using Peers::Ndt7Peer;
using TestEnv::LogCapture;
using TestEnv::settle;
using TestEnv::waitUntil;

// One recorded signal. The speed stays 0 for Failed and Finished, whose signals carry only the
// host, and atMs counts from the newTester call, not from start().
struct Event
{
    enum Kind { Ready, Failed, Sample, Finished } kind;
    QString host;
    float speed = 0;
    qint64 atMs = 0;
};

// Short limits for quick tests. The bounds elsewhere lean on them: the 650 ms minimum of the
// failure table sits just under the 700 ms duration, and the 350 ms early ends are half of it.
SpeedTester::Timings fastTimings()
{
    SpeedTester::Timings t;
    t.connectTimeoutMs = 400;
    t.preferredDurationMs = 400;
    t.durationMs = 700;
    t.reconnectFirstMs = 150;
    t.reconnectMostMs = 300;
    return t;
}

class SpeedTesterTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        NetTest::trustTestCa();
        // The static installs the filter once per process, even if the suite is set up again. A
        // second install would return enableTesterLog as the previous filter, and it would then
        // call itself without end.
        static const bool logged = [] {
            previousFilter() = QLoggingCategory::installFilter(&enableTesterLog);
            return true;
        }();
        (void)logged;
    }

    // The lines the tests look for must be logged whatever the program's rules say.
    static QLoggingCategory::CategoryFilter& previousFilter()
    {
        static QLoggingCategory::CategoryFilter f = nullptr;
        return f;
    }
    static void enableTesterLog(QLoggingCategory* category)
    {
        // Null while installFilter runs the new filter over the categories that already exist,
        // because the previous one is stored only after that call returns.
        if (previousFilter())
            previousFilter()(category);
        // Comes after the previous filter, so its rules cannot switch these levels off again.
        if (qstrcmp(category->categoryName(), "Net::SpeedTester") == 0) {
            category->setEnabled(QtInfoMsg, true);
            category->setEnabled(QtWarningMsg, true);
        }
    }

    void SetUp() override
    {
        peer = std::make_unique<Ndt7Peer>();
        // Must listen before newTester, which reads the peer's port.
        ASSERT_TRUE(peer->listen());
        newTester(fastTimings());
    }

    void TearDown() override
    {
        // The tester goes first, so running tests end while their server is still there.
        tester.reset();
        peer.reset();
    }

    // Replaces the tester and begins an empty record with a restarted clock. Port 0 stands for the
    // port of the fixture's peer; another value serves tests that share one port among several
    // peers or need a port where nobody listens. Connect any further handlers after this call, as
    // the old tester's connections go with it.
    void newTester(const SpeedTester::Timings& timings, quint16 port = 0)
    {
        tester.reset();
        events.clear();
        tester = std::make_unique<SpeedTester>();
        tester->setPort(port ? port : peer->port());
        tester->setTimings(timings);
        clock.start();
        // Builds a handler for the two signals that carry a speed; the kind is bound here because
        // the signal does not tell it.
        auto record = [this](Event::Kind kind) {
            return [this, kind](const QString& host, float speed) {
                events.push_back({kind, host, speed, clock.elapsed()});
            };
        };
        // Queued to context, the handlers run on the test's thread whichever thread emits, so the
        // event list needs no lock. The price is that an event shows up only once that thread runs
        // its event loop, as in waitUntil or settle.
        QObject::connect(tester.get(), &SpeedTester::hostReady, &context, record(Event::Ready), Qt::QueuedConnection);
        QObject::connect(tester.get(), &SpeedTester::sampleReady, &context, record(Event::Sample),
                         Qt::QueuedConnection);
        QObject::connect(
            tester.get(), &SpeedTester::hostFailed, &context,
            [this](const QString& host) {
                events.push_back({Event::Failed, host, 0, clock.elapsed()});
            },
            Qt::QueuedConnection);
        QObject::connect(
            tester.get(), &SpeedTester::finished, &context,
            [this](const QString& host) {
                events.push_back({Event::Finished, host, 0, clock.elapsed()});
            },
            Qt::QueuedConnection);
    }

    // An empty host counts the events of all hosts.
    int count(Event::Kind kind, const QString& host = QString()) const
    {
        int n = 0;
        for (const Event& e : events)
            n += e.kind == kind && (host.isEmpty() || e.host == host);
        return n;
    }

    // Returns null if there is no such event. The pointer leads into the vector, so use it before
    // the next wait, which may append and move the elements.
    const Event* first(Event::Kind kind, const QString& host = QString()) const
    {
        for (const Event& e : events) {
            if (e.kind == kind && (host.isEmpty() || e.host == host))
                return &e;
        }
        return nullptr;
    }

    const Event* last(Event::Kind kind) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->kind == kind)
                return &*it;
        }
        return nullptr;
    }

    // n counts the finished events since newTester, not since the latest start: a second start on
    // the same tester waits for 2. The tester must also be idle, so a test may read its results
    // right after.
    bool waitFinished(int n, int timeoutMs)
    {
        return waitUntil([&] { return count(Event::Finished) >= n && !tester->isTesting(); }, timeoutMs);
    }

    // The result event of a host comes before its finished event.
    void expectResultBeforeFinished(const QString& host) const
    {
        // Indexes of the host's first result and first finished event. With no finished event done
        // stays -1, so the comparison below fails then as well.
        int result = -1;
        int done = -1;
        for (int i = 0; i < int(events.size()); ++i) {
            const Event& e = events[i];
            if (e.host != host)
                continue;
            if ((e.kind == Event::Ready || e.kind == Event::Failed) && result < 0)
                result = i;
            if (e.kind == Event::Finished && done < 0)
                done = i;
        }
        EXPECT_GE(result, 0) << host.toStdString();
        EXPECT_LT(result, done) << host.toStdString();
    }

    QObject context;
    std::unique_ptr<Ndt7Peer> peer;
    std::unique_ptr<SpeedTester> tester;
    std::vector<Event> events;
    QElapsedTimer clock;
};

// Real time: the preferred gateway's 3 s test of a paced 20 Mbit/s download.
TEST_F(SpeedTesterTest, PreferredGatewayMeasuresPacedDownloadForThreeSeconds)
{
    Ndt7Peer::Download download;
    download.bitsPerSecond = 20'000'000;
    // With 0 the peer does not end the download itself; the tester's own limit does.
    download.durationMs = 0;
    download.measurementIntervalMs = 250;
    peer->setDownload(download);
    newTester(SpeedTester::Timings{});
    tester->setPreferredGW(true);

    tester->start(QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(tester->isTesting());
    ASSERT_TRUE(waitFinished(1, 6000));

    ASSERT_EQ(count(Event::Ready), 1);
    EXPECT_EQ(count(Event::Failed), 0);
    const float speed = first(Event::Ready)->speed;
    std::printf("measured %.0f bit/s against a paced 20000000 bit/s (%.2f %%)\n", double(speed),
                (double(speed) / 20e6 - 1.0) * 100.0);
    EXPECT_NEAR(speed, 20e6, 2e6);
    const qint64 endMs = first(Event::Finished)->atMs;
    // The clock started in newTester, so the handshake and the delivery of the event fall within
    // the 600 ms of slack above the 3 s limit.
    EXPECT_GE(endMs, 3000);
    EXPECT_LT(endMs, 3600);
    // A sample every 250 ms after the open; the later ones settle on the rate.
    EXPECT_GE(count(Event::Sample), 10);
    // 3000 ms at one sample per 250 ms makes 12 at most; the lower bound of 10 leaves room for the
    // time spent connecting.
    EXPECT_LE(count(Event::Sample), 12);
    EXPECT_NEAR(last(Event::Sample)->speed, 20e6, 2e6);
    expectResultBeforeFinished(QStringLiteral("127.0.0.1"));

    const auto speeds = tester->speeds();
    ASSERT_EQ(speeds.size(), 1);
    EXPECT_EQ(speeds[0].first, QStringLiteral("127.0.0.1"));
    // Compared without tolerance, as the list must hold the same float the signal carried.
    EXPECT_EQ(speeds[0].second, speed);
    EXPECT_FALSE(tester->isTesting());
}

// Real time: 5 s tests of three hosts at once; results listed by host text, not by speed.
TEST_F(SpeedTesterTest, ConcurrentHostsRunFiveSecondsAndListByHost)
{
    // The tester has a single port for its hosts, so the three peers share it and differ only in
    // address.
    const quint16 port = peer->port();
    Ndt7Peer second;
    Ndt7Peer third;
    ASSERT_TRUE(second.listen(QHostAddress(QStringLiteral("127.0.0.2")), port));
    ASSERT_TRUE(third.listen(QHostAddress(QStringLiteral("127.0.0.3")), port));
    // Rates of 4, 8 and 2 Mbit/s are neither rising nor falling, so a list sorted by speed in
    // either direction would fail the order check below.
    const struct
    {
        Ndt7Peer* peer;
        QString host;
        qint64 bits;
    } hosts[] = {
        {peer.get(), QStringLiteral("127.0.0.1"), 4'000'000},
        {&second, QStringLiteral("127.0.0.2"), 8'000'000},
        {&third, QStringLiteral("127.0.0.3"), 2'000'000},
    };
    newTester(SpeedTester::Timings{}, port);
    for (const auto& h : hosts) {
        Ndt7Peer::Download download;
        download.bitsPerSecond = h.bits;
        download.durationMs = 0;
        h.peer->setDownload(download);
        tester->start(h.host);
    }
    ASSERT_TRUE(waitFinished(3, 8000));

    const auto speeds = tester->speeds();
    ASSERT_EQ(speeds.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(hosts[i].host.toStdString());
        EXPECT_EQ(speeds[i].first, hosts[i].host);
        EXPECT_NEAR(speeds[i].second, double(hosts[i].bits), double(hosts[i].bits) * 0.1);
        const Event* done = first(Event::Finished, hosts[i].host);
        ASSERT_NE(done, nullptr);
        EXPECT_GE(done->atMs, 5000);
        // Holds for each host only if the tests overlap; run one after another, the third would
        // end after 15 s.
        EXPECT_LT(done->atMs, 5600);
        expectResultBeforeFinished(hosts[i].host);
    }
    EXPECT_TRUE(tester->hasSpeeds());
    tester->reset();
    EXPECT_FALSE(tester->hasSpeeds());
    EXPECT_TRUE(tester->speeds().isEmpty());
}

// What the request carries, whatever form the host text has.
TEST_F(SpeedTesterTest, ConnectsToTheHostOnTheNdt7PortWithTheSubprotocol)
{
    // The ports 1234 and 9, the path and the query in the text must not reach the request; the
    // port comes from setPort and the path is fixed.
    const struct
    {
        const char* text;
        const char* host; // the host the request goes to
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"https://127.0.0.1:1234", "127.0.0.1"},
        {"wss://localhost:9/somewhere?token=secret", "localhost"},
    };
    int seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        newTester(fastTimings());
        const QString text = QString::fromLatin1(c.text);
        // Capturing begins before start, so the log lines about the given text are covered by the
        // check for the token.
        LogCapture log;
        tester->start(text);
        ASSERT_TRUE(waitFinished(1, 3000));
        // Signals name the host by the full text passed to start, not by the part that was
        // connected to.
        EXPECT_EQ(count(Event::Ready, text), 1);
        // The peer outlives the testers of this loop, so its request list grows by one per row.
        ASSERT_EQ(peer->requests().size(), ++seen);
        const Ndt7Peer::Request request = peer->requests().last();
        EXPECT_EQ(request.status, 101);
        EXPECT_EQ(request.target, QByteArray("/ndt/v7/download"));
        EXPECT_EQ(request.header("Host"), QByteArray(c.host) + ':' + QByteArray::number(peer->port()));
        EXPECT_EQ(request.header("Sec-WebSocket-Protocol"), QByteArray(Ndt7Peer::cSubprotocol));
        EXPECT_FALSE(log.contains(QStringLiteral("secret")));
    }
}

TEST_F(SpeedTesterTest, FailuresReportNoSpeed)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    // Listening briefly yields a port number that refuses connections once the socket is closed.
    const quint16 closedPort = closed.serverPort();
    closed.close();

    const struct
    {
        const char* name;
        std::function<void(Ndt7Peer&)> setUp;
        QString host;
        bool closedPort;
        qint64 minMs, maxMs; // when finished arrives
    } cases[] = {
        // Connections that never open are tried again until the test's time is up.
        {"refused", [](Ndt7Peer&) {}, QStringLiteral("127.0.0.1"), true, 650, 2000},
        {"handshake never answered", [](Ndt7Peer& p) { p.setHandshake(Ndt7Peer::Handshake::NeverRespond); },
         QStringLiteral("127.0.0.1"), false, 650, 2000},
        {"certificate for another name",
         [](Ndt7Peer& p) { p.setIdentity(Peers::TestCa::instance().issue({QStringLiteral("other.example")}, {})); },
         QStringLiteral("127.0.0.1"), false, 650, 2000},
        {"nothing sent",
         [](Ndt7Peer& p) {
             Ndt7Peer::Download d;
             // The connection opens but carries no data, so the test runs to its limit and still
             // has nothing to report.
             d.bitsPerSecond = 0;
             d.durationMs = 0;
             p.setDownload(d);
         },
         QStringLiteral("127.0.0.1"), false, 650, 1100},
        {"closed without data",
         [](Ndt7Peer& p) {
             Ndt7Peer::Download d;
             d.bitsPerSecond = 0;
             // The peer closes almost at once. As the connection did open, this is final and not
             // retried, hence the maximum of 400 ms, well below the duration.
             d.durationMs = 1;
             p.setDownload(d);
         },
         QStringLiteral("127.0.0.1"), false, 0, 400},
        {"no host in the text", [](Ndt7Peer&) {}, QStringLiteral("127.0.0.1/ndt?x=1"), false, 0, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new peer per row keeps the handshake or certificate of one row out of the next.
        peer = std::make_unique<Ndt7Peer>();
        c.setUp(*peer);
        ASSERT_TRUE(peer->listen());
        newTester(fastTimings(), c.closedPort ? closedPort : peer->port());
        tester->start(c.host);
        ASSERT_TRUE(waitFinished(1, 3000));
        EXPECT_EQ(count(Event::Failed, c.host), 1);
        EXPECT_EQ(count(Event::Ready), 0);
        EXPECT_EQ(count(Event::Finished), 1);
        EXPECT_GE(first(Event::Finished)->atMs, c.minMs);
        EXPECT_LT(first(Event::Finished)->atMs, c.maxMs);
        expectResultBeforeFinished(c.host);
        EXPECT_FALSE(tester->hasSpeeds());
    }
}

// The gateway refuses the first connect and takes a later one: the test measures it.
TEST_F(SpeedTesterTest, ARefusedFirstConnectIsTriedAgainAndMeasures)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
    const quint16 port = probe.serverPort();
    probe.close();
    SpeedTester::Timings timings = fastTimings();
    timings.durationMs = 4000;
    timings.reconnectFirstMs = 500;
    timings.reconnectMostMs = 1000;
    // Replaces the fixture's listening peer with one that does not listen yet, so the first
    // connect to the probed port is refused.
    peer = std::make_unique<Ndt7Peer>();
    newTester(timings, port);
    LogCapture log;
    tester->start(QStringLiteral("127.0.0.1"));
    // The log line proves that the first attempt has failed. Listening any earlier could let it
    // succeed, and the retry would go untested.
    ASSERT_TRUE(waitUntil([&] { return log.contains(QStringLiteral("connection failed")); }, 3000));
    EXPECT_EQ(count(Event::Failed), 0) << "a refused connect is no result yet";
    ASSERT_TRUE(peer->listen(QHostAddress(QStringLiteral("127.0.0.1")), port));
    ASSERT_TRUE(waitFinished(1, 10000));
    EXPECT_EQ(count(Event::Ready), 1);
    EXPECT_EQ(count(Event::Failed), 0);
    EXPECT_GE(peer->handshakesCompleted(), 1);
    ASSERT_TRUE(tester->hasSpeeds());
    EXPECT_GT(tester->speeds().front().second, 0.0f);
    expectResultBeforeFinished(QStringLiteral("127.0.0.1"));
}

// The speed is what arrived divided by the time until the test ended. At 16 Mbit/s, 350 ms bring
// 5.6 Mbit: a close or drop at that point gives 5.6 / 0.35 = 16 Mbit/s, while a stall lasts until
// 700 ms and gives 5.6 / 0.7 = 8.
TEST_F(SpeedTesterTest, EarlyEndsGiveTheRateUpToTheEnd)
{
    const struct
    {
        const char* name;
        std::function<void(Ndt7Peer::Download&)> setUp;
        double fraction; // of the paced rate
    } cases[] = {
        {"server closes", [](Ndt7Peer::Download& d) { d.durationMs = 350; }, 1.0},
        {"connection dropped", [](Ndt7Peer::Download& d) { d.dropAfterMs = 350; }, 1.0},
        // Half the time streaming, half stalled until the test's limit.
        {"server stalls", [](Ndt7Peer::Download& d) { d.stallAfterMs = 350; }, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ndt7Peer::Download download;
        download.bitsPerSecond = 16'000'000;
        download.durationMs = 0;
        c.setUp(download);
        peer->setDownload(download);
        newTester(fastTimings());
        tester->start(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(waitFinished(1, 3000));
        ASSERT_EQ(count(Event::Ready), 1);
        EXPECT_NEAR(first(Event::Ready)->speed, 16e6 * c.fraction, 16e6 * c.fraction * 0.15);
    }
}

TEST_F(SpeedTesterTest, FailedTestKeepsTheEarlierResult)
{
    tester->start(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitFinished(1, 3000));
    ASSERT_EQ(count(Event::Ready), 1);
    const auto before = tester->speeds();

    // Affects the next connection only; the first test is already over.
    peer->setHandshake(Ndt7Peer::Handshake::NeverRespond);
    tester->start(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(waitFinished(2, 3000));
    EXPECT_EQ(count(Event::Failed), 1);
    EXPECT_EQ(tester->speeds(), before);
}

TEST_F(SpeedTesterTest, StopEndsEveryTestWithoutResult)
{
    SpeedTester::Timings timings = fastTimings();
    // Far longer than the waits below, so the tests can end early only through stop().
    timings.durationMs = 10'000;
    newTester(timings);
    LogCapture log;
    tester->start(QStringLiteral("127.0.0.1"));
    tester->start(QStringLiteral("localhost"));
    ASSERT_TRUE(peer->waitForHandshakes(2, 3000));
    // Lets data arrive after the handshakes, so there is a rate to measure that stop() must
    // discard.
    settle(300);
    tester->stop();
    const qint64 stoppedAt = clock.elapsed();
    ASSERT_TRUE(waitFinished(2, 1000));
    EXPECT_LT(last(Event::Finished)->atMs - stoppedAt, 200);
    EXPECT_EQ(count(Event::Ready), 0);
    EXPECT_EQ(count(Event::Failed), 0);
    EXPECT_EQ(count(Event::Finished, QStringLiteral("127.0.0.1")), 1);
    EXPECT_EQ(count(Event::Finished, QStringLiteral("localhost")), 1);
    EXPECT_FALSE(tester->hasSpeeds());
    EXPECT_TRUE(log.contains(QStringLiteral("Stopping speed tester, 2 host(s) in flight")));
    EXPECT_TRUE(peer->waitForNoOpenConnections(1000));
    EXPECT_EQ(peer->closesReceived(), 2);

    // Nothing of the stop is left for the next test.
    tester->setTimings(fastTimings());
    tester->start(QStringLiteral("127.0.0.1"));
    // Two finished events come from the stopped tests and one from this run.
    ASSERT_TRUE(waitFinished(3, 3000));
    EXPECT_EQ(count(Event::Ready), 1);
    EXPECT_EQ(count(Event::Finished), 3);
}

TEST_F(SpeedTesterTest, CancelTestStopsOneTestOfTheHost)
{
    // The same host twice is two tests; a cancel takes one of them, a cancel of a host
    // not under test none.
    tester->start(QStringLiteral("127.0.0.1"));
    tester->start(QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(peer->waitForHandshakes(2, 3000));
    tester->cancelTest(QStringLiteral("localhost"));
    tester->cancelTest(QStringLiteral("127.0.0.1"));
    // The 300 ms wait is over before the 700 ms duration, so this finished event is due to the
    // cancel.
    ASSERT_TRUE(waitUntil([&] { return count(Event::Finished) >= 1; }, 300));
    EXPECT_EQ(count(Event::Ready), 0);
    EXPECT_TRUE(tester->isTesting());
    ASSERT_TRUE(waitFinished(2, 3000));
    EXPECT_EQ(count(Event::Ready), 1);
    EXPECT_EQ(count(Event::Failed), 0);
    EXPECT_TRUE(tester->hasSpeeds());
}

TEST_F(SpeedTesterTest, DestroyingTheTesterEndsRunningTests)
{
    SpeedTester::Timings timings = fastTimings();
    timings.durationMs = 10'000;
    // Covers destruction right after start, when connections may still be opening, and destruction
    // with four open downloads.
    for (bool afterOpen : {false, true}) {
        SCOPED_TRACE(afterOpen ? "streaming" : "connecting");
        newTester(timings);
        for (int i = 0; i < 4; ++i)
            tester->start(QStringLiteral("127.0.0.1"));
        if (afterOpen) {
            ASSERT_TRUE(peer->waitForHandshakes(4, 3000));
        }
        QElapsedTimer timer;
        timer.start();
        tester.reset();
        // Neither the 10 s duration nor the destructor's 3 s wait may be used up.
        EXPECT_LT(timer.elapsed(), 1000);
        // Gives signals already queued to context a chance to arrive before they are counted.
        settle(100);
        EXPECT_EQ(count(Event::Ready) + count(Event::Failed), 0);
        EXPECT_TRUE(peer->waitForNoOpenConnections(1500));
        // waitForHandshakes counts over the peer's life, so handshakes left from the first pass
        // could satisfy the wait of the second.
        peer = std::make_unique<Ndt7Peer>();
        ASSERT_TRUE(peer->listen());
    }
}

// Real time: a test that cannot end within the 3 s wait finishes later without the tester.
TEST_F(SpeedTesterTest, TestOutlivingTheTesterTouchesNothingOfIt)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // Work left in the shared pool would otherwise hold the single thread and upset the timing.
    ASSERT_TRUE(pool->waitForDone(5000));
    pool->setMaxThreadCount(1);
    std::atomic<bool> release{false};
    // Occupies the only thread, so the speed test stays queued and cannot react to the stop. The
    // 10 s cap keeps a failing run from hanging.
    pool->start([&release] {
        QElapsedTimer t;
        t.start();
        while (!release && t.elapsed() < 10'000)
            QThread::msleep(1);
    });
    newTester(SpeedTester::Timings{});
    tester->start(QStringLiteral("127.0.0.1"));

    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    tester.reset();
    const qint64 waited = timer.elapsed();
    release = true;
    // The task refers to the local flag, so it must end before this function returns.
    const bool drained = pool->waitForDone(5000);
    // The pool belongs to the whole process; later tests need its threads back.
    pool->setMaxThreadCount(threads);

    EXPECT_GE(waited, 3000);
    EXPECT_LT(waited, 3500);
    EXPECT_TRUE(log.contains(QStringLiteral("Speed test still running at teardown after 3s; 1 host(s) did not stop")));
    EXPECT_TRUE(drained);
    settle(50);
    // Not even a finished event may come from the test that outlived its tester.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(peer->connectionsAccepted(), 0) << "a stopped test does not connect";
}

// Made and started on a thread that runs no event loop, the tester still reports and ends.
TEST_F(SpeedTesterTest, MadeOnAThreadWithoutAnEventLoopItStillFinishes)
{
    std::unique_ptr<SpeedTester> made;
    // Atomic because the handlers below have no context object and so run on whichever thread
    // emits.
    std::atomic<int> ready{0};
    std::atomic<int> done{0};
    std::thread maker([&] {
        made = std::make_unique<SpeedTester>();
        made->setPort(peer->port());
        made->setTimings(fastTimings());
        QObject::connect(made.get(), &SpeedTester::hostReady, [&] { ++ready; });
        QObject::connect(made.get(), &SpeedTester::finished, [&] { ++done; });
        made->start(QStringLiteral("127.0.0.1"));
    });
    // From here on the thread that made the tester is gone, and the signals must arrive without
    // it.
    maker.join();
    ASSERT_TRUE(waitUntil([&] { return done == 1; }, 3000));
    // Can be checked at once, as the result is signalled before the finish.
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(made->hasSpeeds());
    made.reset();
}

// The peer itself: the subprotocol gate and the upload path's measurements.
TEST_F(SpeedTesterTest, PeerGatesOnSubprotocolAndServesUploadMeasurements)
{
    Ndt7Peer::Upload upload;
    upload.messages = Ndt7Peer::minRttMessages({15000, 9000});
    upload.intervalMs = 20;
    // Closing after the second message ends the accepted connection, which the wait for
    // disconnected below relies on.
    upload.closeAfterLast = true;
    peer->setUpload(upload);

    const struct
    {
        const char* path;
        bool offer;
        int status;
    } cases[] = {
        {"/ndt/v7/upload", false, 400},
        {"/ndt/v7/upload", true, 101},
        {"/ndt/v7/elsewhere", true, 404},
    };
    int seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QWebSocket ws;
        ws.setSslConfiguration(Peers::TestCa::instance().clientConfiguration());
        QStringList texts;
        bool closed = false;
        QObject::connect(&ws, &QWebSocket::textMessageReceived, &ws, [&](const QString& t) { texts << t; });
        QObject::connect(&ws, &QWebSocket::disconnected, &ws, [&] { closed = true; });
        QNetworkRequest request(QUrl(QStringLiteral("wss://127.0.0.1:%1%2").arg(peer->port()).arg(c.path)));
        if (c.offer) {
            request.setRawHeader("Sec-WebSocket-Protocol", Ndt7Peer::cSubprotocol);
        }
        ws.open(request);
        ASSERT_TRUE(peer->waitForRequests(++seen, 3000));
        EXPECT_EQ(peer->requests().last().status, c.status);
        // A refused handshake ends in disconnected too, so one wait serves all rows; for the
        // accepted one it also means both messages are in.
        ASSERT_TRUE(waitUntil([&] { return closed; }, 3000));
        if (c.status != 101) {
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        ASSERT_EQ(texts.size(), 2);
        const QJsonObject m = QJsonDocument::fromJson(texts[0].toUtf8()).object();
        EXPECT_EQ(m.value(QStringLiteral("TCPInfo")).toObject().value(QStringLiteral("MinRTT")).toInt(), 15000);
        EXPECT_EQ(m.value(QStringLiteral("Test")).toString(), QStringLiteral("upload"));
        EXPECT_EQ(QJsonDocument::fromJson(texts[1].toUtf8())["TCPInfo"]["MinRTT"].toInt(), 9000);
    }
}

} // namespace
