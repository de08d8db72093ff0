/*
 * Checks the log file by writing lines through Qt's logging calls and reading the file back from
 * disk. All tests share the one log of the running process, so each line carries a marker of its
 * own and no test may assume an empty file. Other threads do the writing, so tests poll for a
 * marker before they judge the content. The rotation test pushes earlier lines out of the kept
 * files, and the gate test swaps the shared logger's formatter and puts a plain one back.
 */
#include "platform/Logging.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "platform/Common.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThread>

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The three names are 7, 20 and 29 characters long: shorter than the category column, exactly as
// wide, and wider.
Q_LOGGING_CATEGORY(lcTestShort, "UI.Page")
Q_LOGGING_CATEGORY(lcTestExact, "Twenty.Chars.Exactly")
Q_LOGGING_CATEGORY(lcTestLong, "A.Category.Longer.Than.Twenty")

namespace {

QString logPath()
{
    // The cast is unchecked: it relies on the test main having registered a platform that derives
    // from Common.
    return static_cast<Platform::Common*>(TestEnv::platform())->logFilePath();
}

// The default path is looked up anew on each call. A file that cannot be opened reads as empty, so
// a check that some text is absent means something only once the file is known to be there.
QByteArray logText(const QString& path = logPath())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Records are written by the logging threads; wait until the marker's line is there.
QByteArray lineWith(const QByteArray& marker, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Flushing pushes out what the logger still buffers. The logger is looked up on every
        // round because there may be none.
        if (auto file = Platform::Log::fileLogger())
            file->flush();
        const QByteArray text = logText();
        const int at = text.indexOf(marker);
        if (at >= 0) {
            // On the file's first line no newline is found, and -1 + 1 gives 0, the start of the
            // text.
            const int start = text.lastIndexOf('\n', at) + 1;
            const int end = text.indexOf('\n', at);
            // A last line without its newline yet is returned up to the end of the text.
            return text.mid(start, end < 0 ? -1 : end - start);
        }
        QThread::msleep(20);
    }
    // An empty result means the time ran out, which callers turn into a failure.
    return {};
}

TEST(Logging, FileLiesInTheCompanyFolderOfTheDataLocation)
{
    EXPECT_EQ(logPath(), TestEnv::home() + QStringLiteral("/data/Vantrelium Games/vtrl_client.log"));
    qInfo() << "log-location-probe";
    // Seeing the probe proves the file is being written, so the absence checked next is not that
    // of an empty file.
    ASSERT_FALSE(lineWith("log-location-probe").isEmpty());
    EXPECT_FALSE(logText().contains("Start logging to the"));
}

TEST(Logging, RoutesEachLevelAndKeepsDebugOffTheFile)
{
    // The debug line goes first: once the later lines are in the file, it would have to be there
    // too.
    qDebug() << "route-debug-1";
    qInfo() << "route-info-1";
    qWarning() << "route-warning-1";
    qCritical() << "route-critical-1";

    // "default", Qt's category for plain calls, has 7 letters, so 13 spaces fill the 20 columns.
    // Group 1 is the level, group 2 the message.
    const QRegularExpression layout(QStringLiteral(
        R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[file_logger\] \[(\w+)\] \[ {13}default\]: (.*)$)"));
    struct Row
    {
        const char* marker;
        const char* level;
    };
    // Qt's critical level appears in the file under spdlog's name "error".
    for (const Row& row :
         {Row{"route-info-1", "info"}, Row{"route-warning-1", "warning"}, Row{"route-critical-1", "error"}}) {
        const QString line = QString::fromUtf8(lineWith(row.marker));
        const auto match = layout.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        EXPECT_EQ(match.captured(1), QLatin1String(row.level));
        EXPECT_EQ(match.captured(2), QLatin1String(row.marker));
    }
    EXPECT_FALSE(logText().contains("route-debug-1"));
}

TEST(Logging, CategoryIsRightAlignedInTwentyColumns)
{
    qCInfo(lcTestShort) << "align-short";
    qCInfo(lcTestExact) << "align-exact";
    qCInfo(lcTestLong) << "align-long";
    // 20 columns less the 7 letters of "UI.Page" leave 13 spaces. The longest name is neither cut
    // nor padded.
    EXPECT_TRUE(lineWith("align-short").endsWith("[             UI.Page]: align-short"));
    EXPECT_TRUE(lineWith("align-exact").endsWith("[Twenty.Chars.Exactly]: align-exact"));
    EXPECT_TRUE(lineWith("align-long").endsWith("[A.Category.Longer.Than.Twenty]: align-long"));
}

// Formats the file's lines as usual, noting who formats which, and holds the writers at a
// gate while it is closed.
class GateFormatter : public spdlog::formatter
{
public:
    // Shared by the test and every clone of the formatter, so one gate holds all writers and one
    // list collects what they format. The lock guards both open and seen.
    struct State
    {
        std::mutex lock;
        std::condition_variable changed;
        bool open = true;
        std::vector<std::pair<std::string, std::thread::id>> seen;
    };

    explicit GateFormatter(std::shared_ptr<State> state)
        : _state(std::move(state))
    {
    }
    void format(const spdlog::details::log_msg& message, spdlog::memory_buf_t& out) override
    {
        {
            std::unique_lock<std::mutex> lock(_state->lock);
            // Noted before the wait, so the test can see a line that is still held. The text is
            // copied because the payload is only a view.
            _state->seen.emplace_back(std::string(message.payload.data(), message.payload.size()),
                                      std::this_thread::get_id());
            _state->changed.notify_all();
            // Waiting gives up the lock, so the test can read the list and open the gate
            // meanwhile. With the gate open this returns at once.
            _state->changed.wait(lock, [this] { return _state->open; });
        }
        _inner.format(message, out);
    }
    // spdlog may clone a formatter for its sinks; a clone gets its own inner formatter but the
    // same gate.
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<GateFormatter>(_state); }

private:
    std::shared_ptr<State> _state;
    spdlog::pattern_formatter _inner;
};

// Any thread may log a critical line, the UDP receive thread too: it waits neither for the
// disk nor for the lines queued before it, which the file's writers put down first.
TEST(Logging, ACriticalLineQueuesBehindTheOthersAndNeverHoldsItsCaller)
{
    const auto file = Platform::Log::fileLogger();
    ASSERT_TRUE(file);
    const auto state = std::make_shared<GateFormatter::State>();
    // Closed before the formatter goes in, so the first line to reach it is already held.
    state->open = false;
    file->set_formatter(std::make_unique<GateFormatter>(state));
    // Gives the thread that formatted the first line containing the marker, or nothing. It takes
    // the lock, so it must not be called with the lock held.
    const auto seen = [&](const char* marker) {
        std::lock_guard<std::mutex> lock(state->lock);
        for (const auto& [text, thread] : state->seen)
            if (text.find(marker) != std::string::npos)
                return std::optional<std::thread::id>(thread);
        return std::optional<std::thread::id>();
    };
    qInfo() << "held-at-the-gate-7780";
    // The critical line may only be logged once a writer really stands at the gate; otherwise it
    // could pass without meeting any hold-up.
    ASSERT_TRUE(TestEnv::waitUntil([&] { return seen("held-at-the-gate-7780").has_value(); }, 5000));

    std::atomic<bool> returned{false};
    std::thread::id caller;
    // Logged from a thread of its own, so a call that blocks shows up as a time-out here instead
    // of hanging the test.
    std::thread logging([&] {
        caller = std::this_thread::get_id();
        qCritical() << "critical-queued-7781";
        returned = true;
    });
    const bool didReturn = TestEnv::waitUntil([&] { return returned.load(); }, 10000);
    {
        // The gate opens even when the caller did not return, or the join below would wait
        // forever.
        std::lock_guard<std::mutex> lock(state->lock);
        state->open = true;
        state->changed.notify_all();
    }
    logging.join();
    EXPECT_TRUE(didReturn) << "the critical line waited for the file's writers";

    const QByteArray critical = lineWith("critical-queued-7781");
    ASSERT_FALSE(critical.isEmpty());
    EXPECT_TRUE(critical.contains("[error]"));
    const QByteArray text = logText();
    EXPECT_LT(text.indexOf("held-at-the-gate-7780"), text.indexOf("critical-queued-7781"));
    ASSERT_TRUE(seen("critical-queued-7781").has_value());
    // The caller's id is read only after the join. The line must have been formatted by a thread
    // that is neither the caller nor this one.
    EXPECT_NE(*seen("critical-queued-7781"), caller);
    EXPECT_NE(*seen("critical-queued-7781"), std::this_thread::get_id());
    file->set_formatter(std::make_unique<spdlog::pattern_formatter>());
}

TEST(LoggingDeathTest, FatalLineOutlivesTheProcess)
{
    // A fresh process for the child: forking a process with running threads (the X
    // connection's among them) can leave it stuck on a lock another thread held.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The threadsafe style starts this program anew, and the variable leads the child to the same
    // home and so the same log file.
    qputenv("VTRL_TEST_HOME", TestEnv::home().toLocal8Bit());
    EXPECT_DEATH(
        {
            for (int i = 0; i < 2000; ++i)
                qInfo() << "fatal-backlog" << i;
            qFatal("fatal-last-words-5521");
        },
        "");
    qunsetenv("VTRL_TEST_HOME");
    // No polling is needed: the child has ended, so whatever it did not write by then is lost.
    EXPECT_TRUE(logText().contains("fatal-last-words-5521"));
}

// Runs last in this file: it fills four files.
TEST(Logging, RotatesAtFifteenMebibytesKeepingThree)
{
    const QString base = QFileInfo(logPath()).absolutePath() + QStringLiteral("/vtrl_client.");
    const QString filler(8000, QLatin1Char('x'));
    // With a limit of 15 MiB this is 15,728,640 / 8000 = 1966. The time, level and category in
    // front make each line longer than 8000 bytes, so this many lines more than fill a file.
    const int linesPerFile = static_cast<int>(Platform::Log::cMaxFileSize / 8000);
    qInfo() << "rotation-first-line";
    ASSERT_FALSE(lineWith("rotation-first-line").isEmpty());
    // 1966 * 4 + 50 = 7914 lines, over 63 million bytes, force at least four rotations. The fourth
    // drops the file holding the first line.
    for (int i = 0; i < linesPerFile * 4 + 50; ++i)
        qInfo().noquote() << filler;
    qInfo() << "rotation-last-line";
    // The whole backlog has to reach the disk before this line, hence the longer wait.
    ASSERT_FALSE(lineWith("rotation-last-line", 30000).isEmpty());

    for (int n = 1; n <= 3; ++n) {
        const QFileInfo rotated(base + QString::number(n) + QStringLiteral(".log"));
        ASSERT_TRUE(rotated.exists()) << n;
        EXPECT_LE(rotated.size(), static_cast<qint64>(Platform::Log::cMaxFileSize));
        // A line takes little more than 8000 bytes, so a file that was rotated only when full lies
        // well within 20000 bytes of the limit.
        EXPECT_GT(rotated.size(), static_cast<qint64>(Platform::Log::cMaxFileSize) - 20000);
    }
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("4.log")));
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(logText(base + QString::number(n) + QStringLiteral(".log")).contains("rotation-first-line"));
}

} // namespace
