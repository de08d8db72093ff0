// The tests' log capture, which many checks of exact log lines rely on.
#include "common/LogCapture.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using TestEnv::LogCapture;

Q_LOGGING_CATEGORY(first, "LogCapture first")
Q_LOGGING_CATEGORY(second, "LogCapture second")

std::atomic<int> gPassedOn{0};
void countPassedOn(QtMsgType, const QMessageLogContext& context, const QString&)
{
    if (context.category && QByteArray(context.category).startsWith("LogCapture "))
        ++gPassedOn;
}

// Captures may nest; each keeps the lines of its own categories and types, from any thread.
TEST(LogCapture, EachKeepsItsCategoriesAndTypes)
{
    LogCapture all;
    LogCapture firstOnly({"LogCapture first"});
    LogCapture warnings({}, {QtWarningMsg});
    std::thread([] {
        qCDebug(first) << "one";
        qCWarning(second) << "two";
        qCCritical(first) << "three";
    }).join();
    EXPECT_EQ(all.matching(QStringLiteral("LogCapture ")),
              (QStringList{QStringLiteral("LogCapture first: one"), QStringLiteral("LogCapture second: two"),
                           QStringLiteral("LogCapture first: three")}));
    EXPECT_EQ(firstOnly.lines(),
              (QStringList{QStringLiteral("LogCapture first: one"), QStringLiteral("LogCapture first: three")}));
    EXPECT_EQ(warnings.matching(QStringLiteral("LogCapture ")), QStringList{QStringLiteral("LogCapture second: two")});
    EXPECT_EQ(all.countPrefix(QStringLiteral("LogCapture first: ")), 2);
    EXPECT_FALSE(all.hasPrefix(QStringLiteral("first: ")));
    EXPECT_TRUE(all.has(QStringLiteral("LogCapture second: two")));
    EXPECT_FALSE(all.has(QStringLiteral("LogCapture second: tw")));
}

// A category the rules switch off is on while a capture of it lives, and off again after; the
// lines still reach the handler before, which is back when the last capture ends.
TEST(LogCapture, SwitchesItsCategoriesOnWhileItLivesAndPassesLinesOn)
{
    QLoggingCategory::setFilterRules(QStringLiteral("LogCapture first.debug=false"));
    const QtMessageHandler before = qInstallMessageHandler(&countPassedOn);
    gPassedOn = 0;
    {
        LogCapture outer({"LogCapture second"});
        EXPECT_FALSE(first().isDebugEnabled());
        {
            LogCapture inner({"LogCapture first"});
            EXPECT_TRUE(first().isDebugEnabled());
            qCDebug(first) << "on";
            EXPECT_EQ(inner.lines(), QStringList{QStringLiteral("LogCapture first: on")});
            EXPECT_TRUE(outer.lines().isEmpty());
        }
        EXPECT_FALSE(first().isDebugEnabled());
        EXPECT_EQ(gPassedOn, 1);
    }
    EXPECT_FALSE(first().isDebugEnabled());
    qCWarning(second) << "after";
    EXPECT_EQ(gPassedOn, 2);
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());
}

} // namespace
