#pragma once

#include "common/TiedProcess.h"
#include <QMap>

#include <QProcess>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>

// The real client as a user starts it, under the test's display and private home, with
// its output gathered as it comes.
class ClientProcess
{
public:
    explicit ClientProcess(const QStringList& arguments = {}, const QMap<QString, QString>& environment = {});
    // Another executable of the client, such as an installed one.
    ClientProcess(const QString& program, const QStringList& arguments, const QMap<QString, QString>& environment);
    ~ClientProcess();

    // Bounded waits; false on timeout.
    bool waitForOutput(const QString& text, int timeoutMs = 30000);
    bool waitForExit(int timeoutMs = 30000);
    // The client's viewable top-level window once it is at least this wide (past the splash);
    // 0 on timeout.
    unsigned long waitForWindow(int minWidth, int timeoutMs = 30000);
    // Closes the main window the way the window manager's close button does.
    bool closeMainWindow(int timeoutMs = 10000);

    // The same for any process of the client on the display, such as one another started.
    static unsigned long waitForWindowOf(qint64 pid, const QString& display, int minWidth, int timeoutMs = 30000);
    static bool closeWindowOf(qint64 pid, const QString& display, int timeoutMs = 10000);

    // The user's store for the clients a test starts, emptied: the tests' certificate
    // authority trusted ("Network/extraCaFile") and a user already asked about crash reports.
    static std::unique_ptr<QSettings> freshStore();

    QString output();
    int exitCode() const;
    qint64 pid() const { return _process.processId(); }

private:
    TestEnv::TiedProcess _process;
    QString _output;
};
