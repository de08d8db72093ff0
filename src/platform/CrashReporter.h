#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <string>

namespace Platform {

// Crash reporting without a third-party agent. Fatal signals and uncaught exceptions leave
// a small record in the "db" folder of the per-user data location; the next start sends the
// pending records (and its own messages) to the crash-report collector over verified TLS and
// removes what the collector accepted. Everything that could identify the user (e-mail,
// address, log file, module paths) is sent only when the user agreed, both when the record
// was written and when it is sent.
class CrashReporter
{
public:
    struct Settings
    {
        // "https://<public key>@<host>[:port]/<project>"; empty: records are kept, nothing sent.
        QString dsn;
        // Attached (its tail) only with consent.
        QString logFilePath;
        // "<bundle id>@<version>"; empty: the application name and version.
        QString release;
        // PEM certificates trusted besides the system's; verification is never turned off.
        QByteArray extraCaPem;
        int connectTimeoutMs = 5000;
        int transferTimeoutMs = 15000;
    };

    // Starts or restarts crash reporting with the user's answer. The handlers are installed
    // by the first call only; every call sends what is pending on a worker thread.
    static void start(bool consent, const Settings& settings);
    // Kept for crash records written from now on, and sent only with consent.
    static void setUserEmail(const std::string& email);
    // Waits (bounded) for the sending started by the last start.
    static void endSession();
    // Ends the session and restores the signal handlers that were there before.
    static void close();

    // True when the last sending finished within the time; for shut-down and tests.
    static bool waitIdle(int timeoutMs);
    // How long a start waits for the sending of the one before, and close for the last
    // sending, at most. Tests shorten it.
    static void setWaitLimit(int ms);

    // The "db" folder under the application data location, as it is now.
    static QString databasePath();
    // "host[:port], project N" of a DSN, without its key.
    static QString describeDsn(const QString& dsn);

    // Installed as the process's terminate handler; never returns.
    [[noreturn]] static void terminateHandler();
    static const char* signalName(int signal);

    static constexpr int cWaitLimitMs = 3000;
    // Records beyond these are removed at every start, sent or not.
    static constexpr int cMaxPendingRecords = 50;
    static constexpr int cMaxRecordAgeDays = 30;
    static constexpr qint64 cMaxLogAttachment = 1 << 20;
};

} // namespace Platform
