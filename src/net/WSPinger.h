#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(wsPingerLog)

namespace Core::Net {

// Measures the round trip to each gateway, one thread per gateway, and ranks them.
// May be made and started on any thread; pingsReady comes on the pinger's own thread when
// that thread runs an event loop and on the last host thread when it does not (a pool task's
// or a plain thread's), the other signals on the host threads. A run without hosts is over at
// once: its pingsReady comes as any other's.
class WSPinger : public QObject
{
    Q_OBJECT
public:
    // (address, milliseconds): -1 a failed host, 0 an entry from addPreferredGW.
    using Result = QPair<QString, float>;
    using Results = QList<Result>;

    // The protocol's waits; tests shorten them.
    struct Timings
    {
        int echoWaitMs = 10000; // whole echo run, counted from the first open
        int echoConnectTimeoutMs = 2000;
        int reconnectFirstMs = 1000; // doubles after every failed attempt
        int reconnectMaxMs = 6000;
        int ndtWaitMs = 5000;
        int ndtConnectTimeoutMs = 3000;
        std::uint16_t ndtPort = 4443;
    };

    // At most this many ndt7 sockets of one pinger are open at once.
    static constexpr int cMaxNdtInFlight = 8;

    explicit WSPinger(QObject* parent = nullptr);
    // Stops the run and waits for its threads; no signal comes from them afterwards.
    ~WSPinger() override;

    void setTimings(const Timings& timings);
    Timings timings() const;

    // Blocks while the threads of the previous run end.
    void start(const QStringList& hosts, const QString& query, std::uint32_t pingsPerHost);
    void stop();

    Results averages() const;
    std::optional<QString> nextBestHost();
    bool hasNextHost() const;
    std::optional<QString> currentHost() const;
    std::optional<float> currentHostPing() const;
    void resetNextHost();
    void addPreferredGW(const QString& address);
    bool haveErrors() const;
    int numPings() const;
    void setSessionID(const QString& id);

    // Selects the ndt7 round trip instead of the echo pings; read by the host threads.
    std::atomic<bool> useNdt{false};

signals:
    void pingsReady();
    void hostStarted();
    void hostReady();
    void hostPingReady(QString address, float ping);

private:
    struct RunParams
    {
        std::uint64_t run = 0;
        QString query;
        std::uint32_t pingsPerHost = 0;
        Timings timings;
    };

    void _pingHost(const QString& host, const RunParams& params);
    void _pingHostEcho(const QString& host, const RunParams& params);
    void _pingHostNdt(const QString& host, const RunParams& params);
    void _reset();
    void _joinThreads();
    // Appends one host's outcome.
    void _finishHost(std::uint64_t run, const QString& address, float ms, bool measured);
    // The completion notice of one host of the run (hostFinished), or of a run without hosts,
    // on the pinger's thread when it delivers posted calls.
    void _scheduleDone(std::uint64_t run, bool hostFinished);
    void _onDone(std::uint64_t run, bool hostFinished);

    // Serialises start, _reset and destruction: the thread list is theirs alone.
    std::mutex _runLock;
    std::vector<std::thread> _threads;

    // Guards everything below it.
    mutable std::mutex _lock;
    QStringList _hosts;
    Results _results;
    QString _query;
    std::uint32_t _pingsPerHost = 0;
    std::uint32_t _hostsLeft = 0;
    std::uint32_t _cursor = 0;
    int _successCount = 0;
    QString _sessionId;
    bool _error = false;
    std::uint64_t _run = 0; // ties each completion notice to the run that produced it
    Timings _timings;

    std::atomic<int> _ndtInFlight{0};
    std::atomic<bool> _stopped{false};
    // The pinger's thread delivers posted calls: known where it was made, and again at each
    // start made on it.
    std::atomic<bool> _homeDelivers{false};
};

} // namespace Core::Net
