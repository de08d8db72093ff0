/*
 * Checks when the output of a traceroute run reaches the host of a session as a control message.
 * Each case writes a shell script that takes the place of traceroute, runs a session with it, and
 * searches the control frames the service's first gateway received for one with a route. The
 * script's pause decides whether the trace ends during the session or after its stop.
 */
#include "SessionFixture.h"

#include "net/Tracert.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using TestEnv::waitUntil;

class TracerouteReportTest : public SessionFixture
{
protected:
    // The system's traceroute stands in by a script that prints these lines after a pause.
    QString tracerouteScript(const QByteArray& lines, double pauseSeconds)
    {
        QFile trace(tools.filePath(QStringLiteral("traceroute")));
        EXPECT_TRUE(trace.open(QIODevice::WriteOnly));
        trace.write("#!/bin/sh\nsleep " + QByteArray::number(pauseSeconds) +
                    "\necho 'traceroute to host (10.9.9.9), 30 hops max, 60 byte packets'\n" + lines);
        // Linux refuses to execute a file that is still open for writing, so the script is closed
        // before its path is handed out.
        trace.close();
        trace.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return trace.fileName();
    }

    // Gives the first matching payload, or an empty one while none has come, so callers can poll
    // it.
    QByteArray route() const
    {
        for (const auto& frame : service->gateway(0).control().frames())
            if (frame.payload.contains(R"("route")"))
                return frame.payload;
        return {};
    }

    QTemporaryDir tools;
};

// The route of a running session reaches its host, an empty one too; a session that ended
// before its traceroute did sends nothing.
TEST_F(TracerouteReportTest, OnlyARunningSessionReportsItsRoute)
{
    struct Case
    {
        const char* name;
        QByteArray lines;
        double pauseSeconds;
        bool stopFirst;
        QByteArray expected;
    };
    // The hop's three times, 4.0, 5.0 and 6.0 ms, come back as one, 5.000 ms (their mean), and hop
    // 1 gets the key "0".
    const Case cases[] = {
        {"no hops", "", 0, false, R"("value":{"route":[]})"},
        {"one hop", "echo ' 1  edge (192.0.2.9)  4.0 ms  5.0 ms  6.0 ms'\n", 0, false,
         R"("value":{"route":[{"0":"edge (192.0.2.9) 5.000 ms"}]})"},
        {"session over first", "echo ' 1  edge (192.0.2.9)  4.0 ms  5.0 ms  6.0 ms'\n", 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startService(Peers::LocalService::defaultScript(1), 1.0);
        controller->tracert()->setProgram(tracerouteScript(c.lines, c.pauseSeconds));
        ASSERT_TRUE(startSession());
        ASSERT_TRUE(waitUntil([&] { return controller->sessionActive(); }, 20000));
        if (c.stopFirst) {
            controller->stop(true);
            // Past the traceroute's own end.
            TestEnv::settle(int(c.pauseSeconds * 1000) + 1500);
            EXPECT_TRUE(route().isEmpty()) << route().toStdString();
        } else {
            ASSERT_TRUE(waitUntil([&] { return !route().isEmpty(); }, 10000)) << "no traceroute report";
            EXPECT_TRUE(route().contains(c.expected)) << route().toStdString();
        }
        // Ends this round's session before the next one starts; GoogleTest calls it once more
        // after the loop.
        TearDown();
    }
}

} // namespace
