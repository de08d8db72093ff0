#pragma once

#include <QLoggingCategory>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcSender)

namespace Cloud::Messages {
class Sender;
}

// Writes the client's errors into the service's log of streaming sessions, one short
// message per error under the session's id. Off until a sign-in switches it on.
class ErrorSender
{
public:
    enum Error : int {
        PingError = 0,
        EmptyGatewayList = 1,
        GatewayConnection = 2,
        MediaConnection = 3,
        AudioUdp = 4,
        VideoUdp = 5,
        VideoDecoding = 6,
        AudioDecoding = 7,
        NoResources = 8,
        NoApps = 9,
        NormalClose = 10,
        CloudError = 11,
        OtherError = 12,
    };
    static const char* const cMessages[13];

    // How many queued reports wait at most, and how many may start in a burst and then
    // one per refill period: failures of a whole outage never double the load on the
    // service or pile up in memory. The failed requests' reports and the session's own
    // stage reports have an allowance each, so the one never crowds out the other.
    struct Limits
    {
        int queueCapacity = 16;
        int burst = 5;
        std::chrono::milliseconds refill{12000};
    };

    explicit ErrorSender(Cloud::Messages::Sender* sender);
    // Drops what is queued and waits for the report being sent.
    ~ErrorSender();
    ErrorSender(const ErrorSender&) = delete;
    ErrorSender& operator=(const ErrorSender&) = delete;

    // Blocks for one request when reporting is on.
    void send(const std::string& sessionId, Error error);
    void send(const std::string& sessionId, Error error, const std::string& detail);
    // Queues the report for the REST pool and returns at once; what the limits do not let
    // through is dropped with a debug line.
    void post(const std::string& sessionId, Error error, const std::string& detail);
    void setEnabled(bool on);
    void setLimits(const Limits& limits);
    // Until the queue is empty and no report is being sent.
    bool waitIdle(int timeoutMs);

private:
    // A token bucket with the reports it has waiting.
    struct Allowance
    {
        double tokens = 0;
        std::chrono::steady_clock::time_point refilled;
        int queued = 0;
    };

    struct Report
    {
        std::string sessionId;
        std::string message;
        // Null for a report sent at once.
        Allowance* allowance;
    };

    static std::string _message(Error error, const std::string& detail);
    void _deliver(const Report& report);
    void _drain();
    bool _takeToken(Allowance& allowance);
    void _refill(Allowance& allowance);

    Cloud::Messages::Sender* _sender;
    std::atomic<bool> _enabled{false};

    std::mutex _lock;
    std::condition_variable _idle;
    std::deque<Report> _queue;
    bool _draining = false;
    bool _closing = false;
    Limits _limits;
    Allowance _requests;
    Allowance _session;
};
