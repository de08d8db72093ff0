/*
 * Starts the session's network parts one after another and checks that their threads show the
 * expected names in /proc. A table pairs names with the function that starts their owner. Peers
 * that never answer and a program that only sleeps keep short-lived threads around long enough to
 * be seen.
 */
#include "MediaFixture.h"
#include "NetFixture.h"

#include "net/SpeedTester.h"
#include "net/Streamer.h"
#include "net/Tracert.h"
#include "net/WSPinger.h"
#include "peers/Ndt7Peer.h"
#include "peers/UdpMediaPeer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace NetTest;

namespace {

// The operating system's names of this process's threads, as debuggers and profilers show them.
QStringList threadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        // A thread can end between the listing and this open; it is then left out.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

class ThreadNames : public SessionTest
{
protected:
    bool running(const QStringList& expected)
    {
        // Polls because a new thread may not have its name yet. All expected names must appear in
        // the same snapshot.
        return waitUntil(
            [&] {
                const QStringList names = threadNames();
                for (const QString& name : expected) {
                    if (!names.contains(name))
                        return false;
                }
                return true;
            },
            3000);
    }
};

// Each of the session's threads says what it is.
TEST_F(ThreadNames, EveryNetThreadHasItsName)
{
    Peers::Ndt7Peer ndt;
    ASSERT_TRUE(ndt.listen());
    Peers::WsPeer silent;
    // The handshake stays pending, so the pinger's threads are still there when the names are
    // read.
    silent.setHandshakeMode(Peers::WsPeer::NeverRespond);
    ASSERT_TRUE(silent.listen());
    Peers::UdpMediaPeer media;
    ASSERT_TRUE(media.ok());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString slowProgram = dir.filePath(QStringLiteral("traceroute"));
    QFile program(slowProgram);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // Sleeps 5 seconds, longer than the 3 seconds running() may take.
    program.write("#!/bin/sh\nexec sleep 5\n");
    // Closed before it is run: Linux refuses to execute a file that is open for writing.
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    std::unique_ptr<Core::Net::WSPinger> pinger;
    std::unique_ptr<Core::Net::SpeedTester> tester;
    std::unique_ptr<Core::Net::Streaming::Streamer> streamer;
    std::unique_ptr<Core::Net::Tracert> tracert;
    MediaTest::ClientState clientState;
    struct Row
    {
        QStringList names;
        std::function<void()> start;
    };
    // The kernel keeps at most 15 bytes of a thread name, and "vtrl-ws-control" uses all 15. The
    // second row runs on the client that the first has connected.
    const std::vector<Row> rows = {
        {{"vtrl-ws-control"}, [&] { ASSERT_TRUE(connectClient()); }},
        {{"vtrl-ws-queue"},
         [&] { ASSERT_TRUE(client->startQueueConnection("127.0.0.1", portText().toStdString(), "1", "t")); }},
        {{"vtrl-ping", "vtrl-ws-ping"},
         [&] {
             pinger = std::make_unique<Core::Net::WSPinger>();
             pinger->start({QStringLiteral("https://127.0.0.1:%1").arg(silent.port())}, QStringLiteral("q"), 1);
         }},
        {{"vtrl-ping", "vtrl-ws-ndt7"},
         [&] {
             pinger = std::make_unique<Core::Net::WSPinger>();
             Core::Net::WSPinger::Timings timings;
             // Points the speed test at the silent peer, so its thread waits in the handshake.
             timings.ndtPort = silent.port();
             pinger->setTimings(timings);
             pinger->useNdt = true;
             pinger->start({QStringLiteral("https://127.0.0.1:1")}, QStringLiteral("q"), 1);
         }},
        {{"vtrl-ws-ndt7"},
         [&] {
             tester = std::make_unique<Core::Net::SpeedTester>();
             tester->setPort(ndt.port());
             tester->start(QStringLiteral("127.0.0.1"));
         }},
        {{"vtrl-udp-audio", "vtrl-udp-video"},
         [&] {
             streamer = std::make_unique<Core::Net::Streaming::Streamer>(&clientState);
             streamer->init("127.0.0.1", media.audioPort(), media.videoPort());
             streamer->start();
         }},
        {{"vtrl-tracert"},
         [&] {
             tracert = std::make_unique<Core::Net::Tracert>();
             tracert->setProgram(slowProgram);
             tracert->start("127.0.0.1");
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.names.join(QLatin1Char(' ')).toStdString());
        row.start();
        EXPECT_TRUE(running(row.names)) << threadNames().join(QLatin1Char(' ')).toStdString();
        // Dropped before the next row, because rows share the names vtrl-ping and vtrl-ws-ndt7 and
        // an old thread could otherwise satisfy a later check.
        pinger.reset();
        tester.reset();
    }
    tracert.reset();
    // The streamer has a pointer to clientState, which is declared later and so destroyed earlier;
    // it must end here and not at the closing brace.
    streamer.reset();
}

} // namespace
