/*
 * Checks how a Tracert runs its program, turns the output into hops and ends a run. SetUp writes a
 * shell script in place of traceroute, and files named after the host tell that script what to
 * print and whether to linger. A test prepares those files, calls start, waits for the traceDone
 * count and then reads the hops, the recorded arguments and the log. Runs that are stopped,
 * replaced or destroyed must leave no process behind and send no traceDone.
 */
#include "net/Tracert.h"

#include "common/LogCapture.h"
#include "common/Wait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

using Core::Net::Tracert;
using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

// Signal 0 delivers nothing and only tests whether the process exists. An error other than ESRCH,
// such as missing permission, still means it does. An ended child that its parent has not yet
// collected counts as alive too.
bool alive(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

const QByteArray cHeader = "traceroute to host (10.9.9.9), 30 hops max, 60 byte packets\n";

// A stand-in for traceroute: it records its arguments, prints what the test left for its
// host on standard output and standard error, then exits or, for a slow host, sleeps on
// with its own pid so the test can watch it die.
class TracertTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The argument count and each argument go on lines of their own. Both record files are
        // written under a temporary name and then moved, so a polling test never reads half a
        // file. The pid comes after the output, so its presence means everything was printed. The
        // exit code 2 shows that hops are taken even from a run that reports failure.
        const QByteArray script = "#!/bin/sh\n"
                                  "d='" +
                                  dir.path().toUtf8() +
                                  "'\n"
                                  "printf '%s\\n' \"$#\" \"$@\" > \"$d/args.tmp\" && mv \"$d/args.tmp\" \"$d/args\"\n"
                                  "[ -f \"$d/out.$1\" ] && cat \"$d/out.$1\"\n"
                                  "[ -f \"$d/err.$1\" ] && cat \"$d/err.$1\" >&2\n"
                                  "if [ -f \"$d/slow.$1\" ]; then\n"
                                  "  echo $$ > \"$d/pid.tmp\" && mv \"$d/pid.tmp\" \"$d/pid\"\n"
                                  "  exec sleep 30\n"
                                  "fi\n"
                                  "exit 2\n";
        QFile file(path("traceroute"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script);
        // Must be closed before the first start, as Linux does not execute a file that is open for
        // writing.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        makeTracert();
    }

    // Ends any run while the directory holding its script still exists.
    void TearDown() override { tracert.reset(); }

    void makeTracert()
    {
        tracert = std::make_unique<Tracert>();
        tracert->setProgram(path("traceroute"));
        // A new object begins its count at 0, so tests can compare done with the number of their
        // own starts.
        done = 0;
        QObject::connect(tracert.get(), &Tracert::traceDone, &context, [this] { ++done; });
    }

    QString path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Must be called before start with the same host. The slow mark is an empty file, because the
    // script only tests whether it exists.
    void script(const std::string& host, const QByteArray& out, bool slow = false)
    {
        writeFile(QStringLiteral("out.") + QString::fromStdString(host), out);
        if (slow)
            writeFile(QStringLiteral("slow.") + QString::fromStdString(host), "");
    }

    // The stand-in's argument count and arguments, empty when it never ran.
    QStringList recordedArgs() const
    {
        QFile file(path("args"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The closing newline leaves an empty last piece: "1\nhost\n" splits into "1", "host" and
        // "", and the last is removed.
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }

    // The pid of a slow stand-in once it has printed everything, or 0.
    qint64 slowPid(int timeoutMs)
    {
        qint64 pid = 0;
        // A timeout is not reported separately: pid then stays 0, which callers check for.
        waitUntil(
            [&] {
                QFile file(path("pid"));
                if (file.open(QIODevice::ReadOnly))
                    pid = file.readAll().trimmed().toLongLong();
                return pid > 0;
            },
            timeoutMs);
        return pid;
    }

    bool gone(qint64 pid, int timeoutMs)
    {
        return waitUntil([pid] { return !alive(pid); }, timeoutMs);
    }

    TestEnv::LogCapture traceLog{{"TraceRoute"}};
    QTemporaryDir dir;
    QObject context;
    std::unique_ptr<Tracert> tracert;
    int done = 0;
};

// The number is the zero-based position of the line after the header, not the one traceroute
// prints, and rtt is the mean of three times in milliseconds.
struct ExpectedHop
{
    int number;
    const char* name;
    const char* address;
    float rtt;
};

struct ParseCase
{
    const char* label;
    QByteArray output;
    std::vector<ExpectedHop> hops;
};

// Needs a working traceroute on the machine, unlike the tests that use the script.
TEST_F(TracertTest, RealTracerouteToLoopbackGivesOneHop)
{
    tracert->setProgram(QString::fromLatin1(Tracert::cDefaultProgram));
    tracert->start("127.0.0.1");
    ASSERT_TRUE(waitUntil([this] { return done == 1; }, 10000));
    const auto hops = tracert->hops();
    ASSERT_EQ(hops.size(), 1u);
    EXPECT_EQ(hops[0].number, 0);
    EXPECT_EQ(hops[0].address, "127.0.0.1");
    // The name for loopback depends on the machine's setup, so only its presence is checked.
    EXPECT_FALSE(hops[0].name.empty());
    EXPECT_GE(hops[0].rtt, 0.0f);
    EXPECT_LT(hops[0].rtt, 1000.0f);
    EXPECT_EQ(traceLog.count(QStringLiteral("Trace route to")), 1);
    EXPECT_EQ(traceLog.count(QStringLiteral("Traceroute give: traceroute to 127.0.0.1")), 1);
}

TEST_F(TracertTest, OutputLinesBecomeHops)
{
    const std::vector<ParseCase> cases = {
        {"one and two digit hops",
         cHeader + " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n10  b (10.0.0.2)  4 ms  5 ms  6 ms\n",
         {{0, "a", "10.0.0.1", 2.0f}, {1, "b", "10.0.0.2", 5.0f}}},
        {"silent and odd lines still count",
         cHeader + " 1  gw.lan (192.168.1.1)  0.5 ms  0.7 ms  0.9 ms\n 2  * * *\n"
                   " 3  r3 (10.0.0.3)  1.0 ms *  2.0 ms\n"
                   " 4  r4 (10.0.0.4)  1.0 ms r4b (10.0.0.44)  2.0 ms  3.0 ms\n"
                   " 5  core-5.example.net (203.0.113.5)  10.25 ms  10.5 ms  10.75 ms\n",
         {{0, "gw.lan", "192.168.1.1", (0.5f + 0.7f + 0.9f) / 3.0f}, {4, "core-5.example.net", "203.0.113.5", 10.5f}}},
        {"addresses as names and IPv6",
         cHeader + " 1  ::1 (::1)  0.034 ms  0.008 ms  0.009 ms\n",
         {{0, "::1", "::1", (0.034f + 0.008f + 0.009f) / 3.0f}}},
        {"a time that is no number reads as 0",
         cHeader + " 1  a (10.0.0.1)  x ms  3 ms  3 ms\n",
         {{0, "a", "10.0.0.1", 2.0f}}},
        {"text after a NUL byte is ignored",
         cHeader + " 1  a (10.0.0.1)  1 ms  1 ms  1 ms\n" + QByteArray("\0", 1) +
             " 2  b (10.0.0.2)  2 ms  2 ms  2 ms\n",
         {{0, "a", "10.0.0.1", 1.0f}}},
        {"only the header", cHeader, {}},
        {"a hop line in place of the header", " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n", {}},
        {"nothing at all", "", {}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case has its own host, since the output files of earlier cases stay in the
        // directory.
        const std::string host = "case" + std::to_string(++run) + ".test";
        script(host, c.output);
        tracert->start(host);
        // Each start reports exactly once, so after the nth case done must equal n.
        ASSERT_TRUE(waitUntil([&] { return done == run; }, 5000));
        // The host is the only argument: a count of 1, then the host itself.
        EXPECT_EQ(recordedArgs(), (QStringList{QStringLiteral("1"), QString::fromStdString(host)}));
        const auto hops = tracert->hops();
        // Stops here on a different size, so the loop never reads past the expected hops.
        ASSERT_EQ(hops.size(), c.hops.size());
        for (size_t i = 0; i < hops.size(); ++i) {
            EXPECT_EQ(hops[i].number, c.hops[i].number);
            EXPECT_EQ(hops[i].name, c.hops[i].name);
            EXPECT_EQ(hops[i].address, c.hops[i].address);
            EXPECT_FLOAT_EQ(hops[i].rtt, c.hops[i].rtt);
        }
    }
}

// Nothing on standard output, so what went to standard error gives no hop.
TEST_F(TracertTest, FailuresEndWithNoHopsAndStillReport)
{
    // Well-formed hop lines, so the run would yield a hop if standard error were read.
    writeFile(QStringLiteral("err.nowhere.test"), cHeader + " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n");
    script("known.test", cHeader + " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n");
    tracert->start("known.test");
    ASSERT_TRUE(waitUntil([this] { return done == 1; }, 5000));
    // The hop found here makes the next check meaningful: the later run must clear it.
    ASSERT_EQ(tracert->hops().size(), 1u);

    tracert->start("nowhere.test");
    ASSERT_TRUE(waitUntil([this] { return done == 2; }, 5000));
    EXPECT_TRUE(tracert->hops().empty());

    // A program that cannot be started still reports through traceDone, so a caller waiting for it
    // does not hang.
    tracert->setProgram(path("missing-traceroute"));
    tracert->start("known.test");
    ASSERT_TRUE(waitUntil([this] { return done == 3; }, 5000));
    EXPECT_TRUE(tracert->hops().empty());
    EXPECT_EQ(traceLog.count(QStringLiteral("Traceroute failed to start:")), 1);
}

TEST_F(TracertTest, OnlyPlainHostsReachTheCommandLine)
{
    script("known.test", cHeader + " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n");
    tracert->start("known.test");
    ASSERT_TRUE(waitUntil([this] { return done == 1; }, 5000));
    ASSERT_EQ(tracert->hops().size(), 1u);
    // Removes the record of the good run, so that empty arguments below prove the program was not
    // started.
    QFile::remove(path("args"));

    // Covers leading dashes that would read as options, shell characters, blanks, line breaks and
    // zero bytes, paths, empty or badly dashed labels, underscores, a scope suffix, a port and
    // letters outside ASCII.
    const std::vector<std::string> hostile = {"-f",
                                              "a b",
                                              "--help",
                                              "",
                                              "x;rm",
                                              "-",
                                              "-6",
                                              "$(id)",
                                              "`id`",
                                              "a\nb",
                                              std::string("a\0b", 3),
                                              " 127.0.0.1",
                                              "127.0.0.1 ",
                                              "host/../x",
                                              "a..b",
                                              ".",
                                              "-a.example.net",
                                              "a-.example.net",
                                              "x_y.example.net",
                                              "fe80::1%eth0",
                                              "::g",
                                              "10.0.0.1:80",
                                              "h\xc3\xa9.example.net",
                                              [] { // well formed, but longer than any host name
                                                  std::string name;
                                                  // 127 times two characters makes 254, with every
                                                  // label in valid form, so only the length can get it
                                                  // refused.
                                                  for (int i = 0; i < 127; ++i)
                                                      name += "a.";
                                                  return name;
                                              }()};
    int expected = 1;
    for (const auto& host : hostile) {
        // The explicit size keeps the bytes after a zero byte in the trace text.
        SCOPED_TRACE(QString::fromLatin1(host.data(), static_cast<int>(host.size())).toStdString());
        tracert->start(host);
        // A refused host reports traceDone like a finished run, and its hops are empty although
        // the run before the list had one.
        ASSERT_TRUE(waitUntil([&] { return done == expected + 1; }, 5000));
        ++expected;
        EXPECT_TRUE(tracert->hops().empty());
        EXPECT_TRUE(recordedArgs().isEmpty());
    }
    EXPECT_EQ(traceLog.count(QStringLiteral("Traceroute refused host:")), static_cast<int>(hostile.size()));

    const std::vector<std::string> plain = {
        "127.0.0.1", "::1", "2001:db8::5", "::ffff:10.0.0.1", "stream-1.eu.example.net", "gw7.", "A1"};
    for (const auto& host : plain) {
        SCOPED_TRACE(host);
        // No output file exists for these hosts, so the script prints nothing and only its
        // arguments matter. The record of the previous host is still there, but it names another
        // host and could not pass.
        tracert->start(host);
        ASSERT_TRUE(waitUntil([&] { return done == expected + 1; }, 5000));
        ++expected;
        EXPECT_EQ(recordedArgs(), (QStringList{QStringLiteral("1"), QString::fromStdString(host)}));
    }
}

TEST_F(TracertTest, StopKillsTheRunAndKeepsWhatItPrinted)
{
    script("slow.test", cHeader + " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n 2  * * *\n", true);
    tracert->start("slow.test");
    // Once the pid is known both lines have been printed, so the stop below comes after the
    // output.
    const qint64 pid = slowPid(5000);
    ASSERT_GT(pid, 0);

    QElapsedTimer clock;
    clock.start();
    tracert->stop();
    ASSERT_TRUE(gone(pid, 2000));
    // The time covers stop() and the process's end together, far below the 30 seconds it would
    // sleep.
    EXPECT_LT(clock.elapsed(), 400);
    // The hop of the stopped run may appear only after stop() has returned, hence the wait.
    ASSERT_TRUE(waitUntil([this] { return tracert->hops().size() == 1; }, 2000));
    EXPECT_EQ(tracert->hops()[0].address, "10.0.0.1");
    settle(200);
    // A cancelled run keeps its hops but never sends traceDone.
    EXPECT_EQ(done, 0);
    EXPECT_EQ(traceLog.count(QStringLiteral("Traceroute cancelled")), 1);

    // Stopped for good: nothing runs again.
    QFile::remove(path("pid"));
    // Without this the arguments of the first run would look like a new one.
    QFile::remove(path("args"));
    tracert->start("slow.test");
    settle(300);
    EXPECT_TRUE(recordedArgs().isEmpty());
    EXPECT_EQ(done, 0);
    // Still 1 from the first run: a start after stop() is ignored before it is even logged.
    EXPECT_EQ(traceLog.count(QStringLiteral("Trace route to")), 1);
}

TEST_F(TracertTest, NewStartCancelsTheRunInProgress)
{
    script("slow.test", cHeader + " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n", true);
    script("fast.test", cHeader + " 1  b (10.0.0.2)  4 ms  5 ms  6 ms\n 2  c (10.0.0.3)  7 ms  8 ms  9 ms\n");
    tracert->start("slow.test");
    const qint64 pid = slowPid(5000);
    ASSERT_GT(pid, 0);

    tracert->start("fast.test");
    // Checked without waiting: start() returns only once the old process has ended.
    EXPECT_FALSE(alive(pid));
    ASSERT_TRUE(waitUntil([this] { return done == 1; }, 5000));
    settle(200);
    // The cancelled run does not report, so the single traceDone belongs to the new run, and the
    // hops hold nothing of the old one's "a".
    EXPECT_EQ(done, 1);
    const auto hops = tracert->hops();
    ASSERT_EQ(hops.size(), 2u);
    EXPECT_EQ(hops[0].name, "b");
    EXPECT_EQ(hops[1].name, "c");
    EXPECT_EQ(traceLog.count(QStringLiteral("Traceroute cancelled")), 1);
}

TEST_F(TracertTest, TimeLimitKillsTheProgramAndReportsItsHops)
{
    EXPECT_EQ(tracert->timeLimitMs(), Tracert::cDefaultTimeLimitMs);
    // Set before start so that it applies to this run.
    tracert->setTimeLimitMs(300);
    script("slow.test", cHeader + " 1  a (10.0.0.1)  1 ms  2 ms  3 ms\n 2  * * *\n", true);
    QElapsedTimer clock;
    clock.start();
    tracert->start("slow.test");
    const qint64 pid = slowPid(5000);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitUntil([this] { return done == 1; }, 5000));
    // The clock began before the start, so the full 300 milliseconds must have passed; the upper
    // bound shows that the 30-second sleep was cut short.
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_FALSE(alive(pid));
    const auto hops = tracert->hops();
    // Unlike a cancelled run, one that hits the limit reports, with the hops printed until then.
    // The line of stars gives none, which leaves one hop with (1 + 2 + 3) / 3 = 2.
    ASSERT_EQ(hops.size(), 1u);
    EXPECT_FLOAT_EQ(hops[0].rtt, 2.0f);
    EXPECT_EQ(traceLog.count(QStringLiteral("Traceroute time limit passed:")), 1);
    EXPECT_EQ(traceLog.count(QStringLiteral("Traceroute cancelled")), 0);
}

TEST_F(TracertTest, DestructionEndsTheRunPromptly)
{
    script("slow.test", cHeader, true);
    tracert->start("slow.test");
    const qint64 pid = slowPid(5000);
    ASSERT_GT(pid, 0);

    QElapsedTimer clock;
    clock.start();
    // The destructor ends the process before it returns, so the check on the pid needs no wait.
    tracert.reset();
    EXPECT_LT(clock.elapsed(), 400);
    EXPECT_FALSE(alive(pid));
    settle(200);
    // A run cut off by destruction sends no traceDone, not even later from the event queue.
    EXPECT_EQ(done, 0);
}

} // namespace
