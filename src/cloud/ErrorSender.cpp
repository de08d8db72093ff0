/*
 * Turns error codes into short messages and writes them to the streaming log, either on the
 * caller's thread or through a bounded queue. A report to be queued must pass the enabled switch,
 * its allowance's queue limit and a token bucket. An accepted report starts a drain task on the
 * sender's pool unless one is already running, and that task works until the queue is empty. One
 * mutex guards the queue, allowances and flags, and is released while a request is in flight.
 */
#include "cloud/ErrorSender.h"

#include "cloud/actions/LogSafe.h"
#include "cloud/actions/streaming/Log.h"
#include "cloud/messages/Sender.h"

#include <QString>

#include <algorithm>

Q_LOGGING_CATEGORY(lcSender, "ErrorSender")

const char* const ErrorSender::cMessages[13] = {
    "ping procedure error",
    "empty SG list error",
    "connection to SG error",
    "connection to media error",
    "cannot connect to audio UDP",
    "cannot connect to video UDP",
    "video stream decoding error",
    "audio stream decoding error",
    "no_res",
    "no_apps",
    "normal close",
    "cloud error ",
    "other error",
};

ErrorSender::ErrorSender(Cloud::Messages::Sender* sender)
    : _sender(sender)
{
    _refill(_requests);
    _refill(_session);
}

ErrorSender::~ErrorSender()
{
    std::unique_lock<std::mutex> lock(_lock);
    // Set under the lock, so post refuses new reports and the drain loop ends after its current
    // one. The wait below is needed because the pool task uses this object.
    _closing = true;
    _queue.clear();
    _requests.queued = 0;
    _session.queued = 0;
    _idle.wait(lock, [this] { return !_draining; });
}

std::string ErrorSender::_message(Error error, const std::string& detail)
{
    // The code indexes the table unchecked, so it must be 0 to 12. No separator is added:
    // CloudError with "503" gives "cloud error 503".
    return std::string(cMessages[error]) + detail;
}

void ErrorSender::send(const std::string& sessionId, Error error)
{
    send(sessionId, error, std::string());
}

void ErrorSender::send(const std::string& sessionId, Error error, const std::string& detail)
{
    const std::string message = _message(error, detail);
    if (!_enabled.load()) {
        qCDebug(lcSender).noquote() << "ErrorSender is disabled:" << QString::fromStdString(message);
        return;
    }
    _deliver({sessionId, message, nullptr});
}

void ErrorSender::_deliver(const Report& report)
{
    Cloud::Actions::Streaming::Log log(report.sessionId, report.message);
    log.setReportErrors(false);
    qCInfo(lcSender).noquote() << "Sending:" << QString::fromStdString(report.message);
    if (!log.execute(_sender))
        qCWarning(lcSender).noquote() << " Failed!"
                                      << QString::fromStdString(Cloud::Actions::LogSafe::reply(log.response().body));
}

void ErrorSender::post(const std::string& sessionId, Error error, const std::string& detail)
{
    const std::string message = _message(error, detail);
    if (!_enabled.load()) {
        qCDebug(lcSender).noquote() << "ErrorSender is disabled:" << QString::fromStdString(message);
        return;
    }
    std::lock_guard<std::mutex> guard(_lock);
    if (_closing)
        return;
    Allowance& allowance = error == CloudError ? _requests : _session;
    // The capacity test comes first, so a report refused for a full queue does not spend a token.
    if (allowance.queued >= _limits.queueCapacity || !_takeToken(allowance)) {
        qCDebug(lcSender).noquote() << "Too many reports, dropped:" << QString::fromStdString(message);
        return;
    }
    ++allowance.queued;
    _queue.push_back({sessionId, message, &allowance});
    if (!_draining && _sender) {
        _draining = true;
        _sender->pool().start([this] { _drain(); });
    }
}

// A token bucket: burst reports at once, then one per refill period.
bool ErrorSender::_takeToken(Allowance& allowance)
{
    const auto now = std::chrono::steady_clock::now();
    const double periods =
        std::chrono::duration<double>(now - allowance.refilled) / std::chrono::duration<double>(_limits.refill);
    // With the default 12 s refill, an empty bucket asked after 6 s holds 0.5 and refuses, but
    // keeps the fraction; 6 s later it reaches 1 and lets a report through. The cap stops a long
    // quiet time from saving up more than one burst.
    allowance.tokens = std::min<double>(_limits.burst, allowance.tokens + periods);
    allowance.refilled = now;
    if (allowance.tokens < 1.0)
        return false;
    allowance.tokens -= 1.0;
    return true;
}

void ErrorSender::_refill(Allowance& allowance)
{
    allowance.tokens = _limits.burst;
    allowance.refilled = std::chrono::steady_clock::now();
}

// One report at a time on the REST pool, so reports never take more than one of its threads.
void ErrorSender::_drain()
{
    std::unique_lock<std::mutex> lock(_lock);
    while (!_queue.empty() && !_closing) {
        const Report report = std::move(_queue.front());
        _queue.pop_front();
        --report.allowance->queued;
        lock.unlock();
        // Reporting may have been switched off while the report waited; it is then discarded
        // unsent.
        if (_enabled.load())
            _deliver(report);
        lock.lock();
    }
    _draining = false;
    // Notified with the lock still held, so a destructor waiting on _idle cannot finish and
    // destroy the condition variable during this call.
    _idle.notify_all();
}

void ErrorSender::setEnabled(bool on)
{
    _enabled.store(on);
}

void ErrorSender::setLimits(const Limits& limits)
{
    std::lock_guard<std::mutex> guard(_lock);
    // Both buckets start full under the new burst; reports already queued stay, even beyond a
    // smaller capacity.
    _limits = limits;
    _refill(_requests);
    _refill(_session);
}

bool ErrorSender::waitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(_lock);
    return _idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return _queue.empty() && !_draining; });
}
