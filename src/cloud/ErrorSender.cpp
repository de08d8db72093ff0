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
    : _sender(sender),
      _tokens(_limits.burst),
      _refilled(std::chrono::steady_clock::now())
{
}

ErrorSender::~ErrorSender()
{
    std::unique_lock<std::mutex> lock(_lock);
    _closing = true;
    _queue.clear();
    _idle.wait(lock, [this] { return !_draining; });
}

std::string ErrorSender::_message(Error error, const std::string& detail)
{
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
    _deliver({sessionId, message});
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
    if (int(_queue.size()) >= _limits.queueCapacity || !_takeToken()) {
        qCDebug(lcSender).noquote() << "Too many reports, dropped:" << QString::fromStdString(message);
        return;
    }
    _queue.push_back({sessionId, message});
    if (!_draining && _sender) {
        _draining = true;
        _sender->pool().start([this] { _drain(); });
    }
}

// A token bucket: burst reports at once, then one per refill period.
bool ErrorSender::_takeToken()
{
    const auto now = std::chrono::steady_clock::now();
    const double periods =
        std::chrono::duration<double>(now - _refilled) / std::chrono::duration<double>(_limits.refill);
    _tokens = std::min<double>(_limits.burst, _tokens + periods);
    _refilled = now;
    if (_tokens < 1.0)
        return false;
    _tokens -= 1.0;
    return true;
}

// One report at a time on the REST pool, so reports never take more than one of its threads.
void ErrorSender::_drain()
{
    std::unique_lock<std::mutex> lock(_lock);
    while (!_queue.empty() && !_closing) {
        const Report report = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        if (_enabled.load())
            _deliver(report);
        lock.lock();
    }
    _draining = false;
    _idle.notify_all();
}

void ErrorSender::setEnabled(bool on)
{
    _enabled.store(on);
}

void ErrorSender::setLimits(const Limits& limits)
{
    std::lock_guard<std::mutex> guard(_lock);
    _limits = limits;
    _tokens = limits.burst;
    _refilled = std::chrono::steady_clock::now();
}

bool ErrorSender::waitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(_lock);
    return _idle.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return _queue.empty() && !_draining; });
}
