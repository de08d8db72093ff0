#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(tracert)

namespace Core::Net {

// Runs the system traceroute towards the stream host on a worker thread and keeps the
// hops it printed. One run at a time: a new start cancels the run in progress.
class Tracert : public QObject
{
    Q_OBJECT

public:
    // One parsed output line.
    struct Hop
    {
        // Line position after the header; lines that give no hop still count.
        std::int32_t number = 0;
        std::string address;
        std::string name;
        // Mean of the line's three round trips, in milliseconds.
        float rtt = 0.0f;
    };

    static constexpr const char* cDefaultProgram = "/usr/sbin/traceroute";
    // traceroute itself may wait minutes on a path that drops probes.
    static constexpr int cDefaultTimeLimitMs = 60000;

    explicit Tracert(QObject* parent = nullptr);
    ~Tracert() override;

    // Cancels a run in progress and starts a new one, unless stopped. A host that is not
    // a plain host name or IP address is refused: the run ends with no hops.
    void start(const std::string& host);
    // Cancels a run in progress; no run starts from then on.
    void stop();
    // Cancels a run in progress; a later start runs again.
    void cancel();

    // The hops of the last finished or cancelled run.
    std::vector<Hop> hops() const;

    // Both apply from the next start.
    void setProgram(const QString& path);
    QString program() const;
    void setTimeLimitMs(int ms);
    int timeLimitMs() const;

signals:
    // From the worker thread, after a run that was not cancelled.
    void traceDone();

private:
    void run(const std::string& target, const QString& path, int limitMs);
    void storeHops(std::vector<Hop> list);

    std::atomic<bool> running{false};
    std::atomic<bool> stopped{false};
    std::string host;
    std::thread worker;
    std::vector<Hop> hopList;
    QString programPath = QString::fromLatin1(cDefaultProgram);
    int limitMs = cDefaultTimeLimitMs;
    mutable std::mutex startLock;
    mutable std::mutex hopsLock;
};

} // namespace Core::Net
