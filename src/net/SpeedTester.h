#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPair>
#include <QString>

#include <cstdint>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(speedTesterLog)

namespace Core::Net {

// Download bandwidth to gateways by the download phase of ndt7: one task of the global
// thread pool per tested host, each with a TLS websocket on its own event-loop thread.
// sampleReady and finished come from the pool thread, hostReady and hostFailed from the
// socket's thread: receivers connect with queued connections. Speeds are bits per second.
class SpeedTester : public QObject
{
    Q_OBJECT
public:
    // Waits that tests shorten; the defaults are the protocol's.
    struct Timings
    {
        int connectTimeoutMs = 2000;
        int preferredDurationMs = 3000; // with setPreferredGW(true)
        int durationMs = 5000;
        int teardownWaitMs = 3000; // how long the destructor waits for running tests
        // A connection that never opened is tried again after this, doubling up to the most,
        // while the test's time lasts.
        int reconnectFirstMs = 1000;
        int reconnectMostMs = 6000;
    };

    static constexpr quint16 cDefaultPort = 4443;

    explicit SpeedTester(QObject* parent = nullptr);
    // Stops every test and waits for them; a test still running after the wait finishes
    // on its own later without touching this object.
    ~SpeedTester() override;

    void start(const QString& host);
    void stop();
    void cancelTest(const QString& host);
    void reset();
    // The last result of each host, sorted by the host's UTF-8 bytes.
    QList<QPair<QString, float>> speeds() const;
    bool hasSpeeds() const;
    bool isTesting() const;
    void setPreferredGW(bool preferred);

    // Take effect for tests started afterwards.
    void setPort(quint16 port);
    void setTimings(const Timings& timings);

signals:
    void hostReady(QString host, float speed);
    void hostFailed(QString host);
    void sampleReady(QString host, float speed);
    void finished(QString host);

private:
    struct Shared;

    void _test_host(const QString& host);
    static void _runTest(const std::shared_ptr<Shared>& shared, const QString& host, std::uint64_t id, quint16 port,
                         Timings timings);

    // Owned jointly with the running tasks, so a task that outlives the tester still has
    // its lock and containers.
    std::shared_ptr<Shared> _shared;
};

} // namespace Core::Net
