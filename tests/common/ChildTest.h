#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace TestEnv {

// Runs one disabled test of this program in a process of its own and waits at most
// timeoutMs for it: work that could hang for good fails the parent instead, and the
// parent's threads stay clean. Passes only when the child ran that one test and it passed.
inline testing::AssertionResult runChildTest(const QString& disabledTest, int timeoutMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + disabledTest});
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished(5000);
        return testing::AssertionFailure()
               << disabledTest.toStdString() << " did not finish within " << timeoutMs << " ms:\n"
               << child.readAll().toStdString();
    }
    const QByteArray output = child.readAll();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !output.contains("[  PASSED  ] 1 test."))
        return testing::AssertionFailure() << disabledTest.toStdString() << " failed:\n" << output.toStdString();
    return testing::AssertionSuccess();
}

} // namespace TestEnv
