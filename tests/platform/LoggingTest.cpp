#include "platform/Logging.h"
#include "common/TestMain.h"
#include "platform/Common.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThread>

#include <spdlog/logger.h>

#include <gtest/gtest.h>

Q_LOGGING_CATEGORY(lcTestShort, "UI.Page")
Q_LOGGING_CATEGORY(lcTestExact, "Twenty.Chars.Exactly")
Q_LOGGING_CATEGORY(lcTestLong, "A.Category.Longer.Than.Twenty")

namespace {

QString logPath()
{
    return static_cast<Platform::Common*>(TestEnv::platform())->logFilePath();
}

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
        if (auto file = Platform::Log::fileLogger())
            file->flush();
        const QByteArray text = logText();
        const int at = text.indexOf(marker);
        if (at >= 0) {
            const int start = text.lastIndexOf('\n', at) + 1;
            const int end = text.indexOf('\n', at);
            return text.mid(start, end < 0 ? -1 : end - start);
        }
        QThread::msleep(20);
    }
    return {};
}

TEST(Logging, FileLiesInTheCompanyFolderOfTheDataLocation)
{
    EXPECT_EQ(logPath(), TestEnv::home() + QStringLiteral("/data/Vantrelium Games/vtrl_client.log"));
    qInfo() << "log-location-probe";
    ASSERT_FALSE(lineWith("log-location-probe").isEmpty());
    EXPECT_FALSE(logText().contains("Start logging to the"));
}

TEST(Logging, RoutesEachLevelAndKeepsDebugOffTheFile)
{
    qDebug() << "route-debug-1";
    qInfo() << "route-info-1";
    qWarning() << "route-warning-1";
    qCritical() << "route-critical-1";

    const QRegularExpression layout(QStringLiteral(
        R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] \[file_logger\] \[(\w+)\] \[ {13}default\]: (.*)$)"));
    struct Row
    {
        const char* marker;
        const char* level;
    };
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
    EXPECT_TRUE(lineWith("align-short").endsWith("[             UI.Page]: align-short"));
    EXPECT_TRUE(lineWith("align-exact").endsWith("[Twenty.Chars.Exactly]: align-exact"));
    EXPECT_TRUE(lineWith("align-long").endsWith("[A.Category.Longer.Than.Twenty]: align-long"));
}

TEST(Logging, CriticalLineIsOnDiskWhenTheCallReturns)
{
    for (int i = 0; i < 2000; ++i)
        qInfo() << "backlog" << i;
    qCritical() << "critical-now-7781";
    EXPECT_TRUE(logText().contains("critical-now-7781"));
}

TEST(LoggingDeathTest, FatalLineOutlivesTheProcess)
{
    // A fresh process for the child: forking a process with running threads (the X
    // connection's among them) can leave it stuck on a lock another thread held.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    qputenv("VTRL_TEST_HOME", TestEnv::home().toLocal8Bit());
    EXPECT_DEATH(
        {
            for (int i = 0; i < 2000; ++i)
                qInfo() << "fatal-backlog" << i;
            qFatal("fatal-last-words-5521");
        },
        "");
    qunsetenv("VTRL_TEST_HOME");
    EXPECT_TRUE(logText().contains("fatal-last-words-5521"));
}

// Runs last in this file: it fills four files.
TEST(Logging, RotatesAtFifteenMebibytesKeepingThree)
{
    const QString base = QFileInfo(logPath()).absolutePath() + QStringLiteral("/vtrl_client.");
    const QString filler(8000, QLatin1Char('x'));
    const int linesPerFile = static_cast<int>(Platform::Log::cMaxFileSize / 8000);
    qInfo() << "rotation-first-line";
    ASSERT_FALSE(lineWith("rotation-first-line").isEmpty());
    for (int i = 0; i < linesPerFile * 4 + 50; ++i)
        qInfo().noquote() << filler;
    qInfo() << "rotation-last-line";
    ASSERT_FALSE(lineWith("rotation-last-line", 30000).isEmpty());

    for (int n = 1; n <= 3; ++n) {
        const QFileInfo rotated(base + QString::number(n) + QStringLiteral(".log"));
        ASSERT_TRUE(rotated.exists()) << n;
        EXPECT_LE(rotated.size(), static_cast<qint64>(Platform::Log::cMaxFileSize));
        EXPECT_GT(rotated.size(), static_cast<qint64>(Platform::Log::cMaxFileSize) - 20000);
    }
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("4.log")));
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(logText(base + QString::number(n) + QStringLiteral(".log")).contains("rotation-first-line"));
}

} // namespace
