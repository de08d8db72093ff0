#include "net/WSPinger.h"

#include "base/CrossThread.h"
#include "base/ThreadName.h"
#include "net/LoopSocket.h"
#include "net/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <system_error>

Q_LOGGING_CATEGORY(wsPingerLog, "WS Pinger")

namespace Core::Net {

namespace {

using nlohmann::json;
using Websocket::LoopSocket;

// wss without a port means the TLS default.
constexpr int cDefaultGatewayPort = 443;
constexpr int cCloseGraceMs = 500;
constexpr int cNdtMinRttLimitUs = 5000000;
const QByteArray cNdtProtocol = "net.measurementlab.ndt.v7";

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The host as it goes back into an address: IPv6 literals need their brackets.
QString addressHost(const QUrl& url)
{
    const QString host = url.host(QUrl::FullyDecoded);
    return host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
}

QString textOf(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string dumpOf(const json& value)
{
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Whether the calling thread delivers what is posted to it: the application's thread does once
// its loop runs; any other only while it is inside a loop (a pool task or a plain thread never
// is). Only the thread itself can tell.
bool deliversPosted()
{
    QThread* current = QThread::currentThread();
    const QCoreApplication* app = QCoreApplication::instance();
    return (app && current == app->thread()) || current->loopLevel() > 0;
}

// State of one echo run, shared by the host thread and the socket's handlers. It outlives
// the socket, so no handler can reach it once freed.
struct EchoRun
{
    std::mutex lock;
    json message = json::object({{"action", "ping"}, {"type", "settings"}, {"value", std::uint64_t(0)}});
    std::uint64_t lastSend = 0;
    std::uint32_t replies = 0;
    float mean = 0.0f;

    std::atomic<bool> running{true};
    std::atomic<bool> opened{false};
    std::atomic<bool> closed{false};
    std::atomic<bool> attemptFailed{false};
};

// MinRTT in microseconds from one ndt7 measurement message; -1 when it carries none that
// is usable.
std::int64_t ndtMinRtt(const QString& text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return -1;
    const json message = json::parse(text.toStdString(), nullptr, false);
    if (!message.is_object())
        return -1;
    const auto info = message.find("TCPInfo");
    if (info == message.end() || !info->is_object())
        return -1;
    const auto rtt = info->find("MinRTT");
    if (rtt == info->end() || !rtt->is_number())
        return -1;
    std::int64_t value = -1;
    if (rtt->is_number_float()) {
        const double d = rtt->get<double>();
        // Range first: converting an out-of-range double is undefined.
        if (!(d >= 1.0 && d < double(cNdtMinRttLimitUs)))
            return -1;
        value = std::int64_t(d);
    } else if (rtt->is_number_unsigned()) {
        const std::uint64_t u = rtt->get<std::uint64_t>();
        if (u >= std::uint64_t(cNdtMinRttLimitUs))
            return -1;
        value = std::int64_t(u);
    } else {
        value = rtt->get<std::int64_t>();
    }
    return value >= 1 && value < cNdtMinRttLimitUs ? value : -1;
}

} // namespace

WSPinger::WSPinger(QObject* parent)
    : QObject(parent),
      _homeDelivers(deliversPosted())
{
}

WSPinger::~WSPinger()
{
    // Nobody can read this run's results any more: end it now rather than wait it out.
    stop();
    std::lock_guard<std::mutex> guard(_runLock);
    _reset();
}

void WSPinger::setTimings(const Timings& timings)
{
    std::lock_guard<std::mutex> guard(_lock);
    _timings = timings;
}

WSPinger::Timings WSPinger::timings() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _timings;
}

void WSPinger::start(const QStringList& hosts, const QString& query, std::uint32_t pingsPerHost)
{
    if (QThread::currentThread() == thread())
        _homeDelivers = deliversPosted();
    RunParams params;
    {
        std::lock_guard<std::mutex> runGuard(_runLock);
        _reset();
        {
            std::lock_guard<std::mutex> guard(_lock);
            _hosts = hosts;
            _query = query;
            _pingsPerHost = pingsPerHost;
            _hostsLeft = std::uint32_t(hosts.size());
            params.run = _run;
            params.query = query;
            params.pingsPerHost = pingsPerHost;
            params.timings = _timings;
        }
        _stopped = false;
        for (const QString& host : hosts)
            _pingHost(host, params);
    }
    // Nothing to wait for: the run is over at once, and says so as any other does.
    if (hosts.isEmpty())
        _scheduleDone(params.run, false);
}

void WSPinger::_pingHost(const QString& host, const RunParams& params)
{
    try {
        _threads.emplace_back([this, host, params] {
            setCurrentThreadName("vtrl-ping");
            if (useNdt)
                _pingHostNdt(host, params);
            else
                _pingHostEcho(host, params);
        });
    } catch (const std::system_error& error) {
        // Out of threads: this host fails, the others still run and the run completes.
        qCWarning(wsPingerLog).noquote() << "Cannot start ping thread:" << error.what();
        _finishHost(params.run, host, -1.0f, false);
        emit hostReady();
        _scheduleDone(params.run, true);
    }
}

void WSPinger::_pingHostEcho(const QString& address, const RunParams& params)
{
    if (_stopped)
        return;

    const QUrl parsed(address);
    const QString base = QStringLiteral("wss://") + addressHost(parsed) + QLatin1Char(':') +
                         QString::number(parsed.port(cDefaultGatewayPort));
    // The query is opaque and already encoded: it goes out byte for byte, past any URL parser.
    const QByteArray url = (base + QStringLiteral("/?") + params.query + QStringLiteral("&ping=1")).toUtf8();
    qCDebug(wsPingerLog).noquote() << "  Using" << base;

    const Timings& t = params.timings;
    // One reply only ends the run, so a single ping is also its own mean.
    const std::uint32_t pings = std::max<std::uint32_t>(params.pingsPerHost, 1);

    EchoRun run;
    auto socket = std::make_unique<LoopSocket>(QStringLiteral("ping"));
    LoopSocket* s = socket.get();
    EchoRun* r = &run;

    LoopSocket::Handlers handlers;
    handlers.open = [r, s, base] {
        qCDebug(wsPingerLog).noquote() << base << "connection opened";
        std::string text;
        {
            std::lock_guard<std::mutex> guard(r->lock);
            r->opened = true;
            r->closed = false;
            r->lastSend = std::uint64_t(Websocket::timeSample());
            r->message["value"] = r->lastSend;
            text = Websocket::toWire(r->message);
        }
        qCDebug(wsPingerLog).noquote() << "Sending:" << textOf(text);
        s->sendText(text);
    };
    handlers.close = [r, base](int, const QString&) {
        qCDebug(wsPingerLog).noquote() << base << "connection closed";
        // A connection that was up and went away ends the run; a failed attempt is retried.
        if (r->opened)
            r->running = false;
        else
            r->attemptFailed = true;
        r->closed = true;
    };
    handlers.message = [r, s, base, pings](const std::string& text) {
        const json reply = json::parse(text, nullptr, false);
        std::unique_lock<std::mutex> guard(r->lock);
        if (reply.is_discarded()) {
            qCDebug(wsPingerLog).noquote() << "Non-json Message:" << textOf(text);
            s->sendText(Websocket::toWire(r->message));
            return;
        }
        qCDebug(wsPingerLog).noquote() << "got json:" << textOf(dumpOf(reply));
        if (!reply.is_object() || !reply.contains("action") || !reply.contains("value") ||
            !reply["value"].is_number_unsigned()) {
            qCWarning(wsPingerLog).noquote() << base << "Weird response received:" << textOf(text);
            s->sendText(Websocket::toWire(r->message));
            return;
        }
        if (reply["value"].get<std::uint64_t>() != r->lastSend)
            return;
        const std::uint64_t now = std::uint64_t(Websocket::timeSample());
        const float roundTrip = float(now - r->lastSend) / 1000.0f / 1000.0f;
        r->lastSend = now;
        r->message["value"] = now;
        ++r->replies;
        qCInfo(wsPingerLog).noquote() << "Pong host" << r->replies << base << ":" << roundTrip;
        if (r->replies < pings) {
            s->sendText(Websocket::toWire(r->message));
            r->mean += (roundTrip - r->mean) / float(r->replies);
        } else {
            if (r->replies == 1)
                r->mean = roundTrip;
            r->running = false;
        }
    };
    s->setHandlers(std::move(handlers));

    LoopSocket::Timing timing;
    timing.connectTimeoutMs = t.echoConnectTimeoutMs;

    qCInfo(wsPingerLog).noquote() << "Starting ping of" << base;
    emit hostStarted();

    QElapsedTimer clock;
    clock.start();
    if (!s->open(url, timing))
        run.attemptFailed = true;

    int retryDelayMs = std::max(t.reconnectFirstMs, 0);
    qint64 retryAtMs = -1;
    while (run.running && !_stopped && clock.elapsed() < t.echoWaitMs) {
        if (retryAtMs >= 0) {
            if (clock.elapsed() >= retryAtMs) {
                retryAtMs = -1;
                if (!s->open(url, timing))
                    run.attemptFailed = true;
            }
        } else if (run.attemptFailed.exchange(false)) {
            retryAtMs = clock.elapsed() + retryDelayMs;
            retryDelayMs = std::min(std::max(retryDelayMs, 1) * 2, std::max(t.reconnectMaxMs, 0));
        }
        sleepMs(1);
    }

    if (_stopped)
        return; // the socket goes with this scope, before the state its handlers use

    if (run.opened && !run.closed) {
        s->close();
        QElapsedTimer grace;
        grace.start();
        while (!run.closed && !_stopped && grace.elapsed() < cCloseGraceMs)
            sleepMs(1);
    }
    s->clearHandlers();
    float mean;
    {
        std::lock_guard<std::mutex> guard(run.lock);
        mean = run.mean;
    }
    if (_stopped)
        return;

    const bool measured = mean > 0.0f;
    if (measured)
        qCInfo(wsPingerLog).noquote() << "Finished pings:" << base << mean;
    else
        qCWarning(wsPingerLog).noquote() << "Error happens, skip host:" << base;
    socket.reset();
    _finishHost(params.run, address, measured ? mean : -1.0f, measured);
    emit hostReady();
    _scheduleDone(params.run, true);
}

void WSPinger::_pingHostNdt(const QString& address, const RunParams& params)
{
    if (_stopped)
        return;
    for (;;) {
        if (_ndtInFlight.fetch_add(1) < cMaxNdtInFlight)
            break;
        --_ndtInFlight;
        if (_stopped)
            return;
        sleepMs(5);
    }

    const Timings& t = params.timings;
    const QUrl parsed(address);
    const QString host = parsed.host(QUrl::FullyDecoded);
    const QString target = QStringLiteral("wss://") + addressHost(parsed) + QLatin1Char(':') +
                           QString::number(t.ndtPort) + QStringLiteral("/ndt/v7/upload");
    qCInfo(wsPingerLog).noquote() << "NDT ping of" << target;
    emit hostStarted();

    std::atomic<std::int64_t> minRtt{-1};
    std::atomic<bool> closed{false};
    {
        // A silent, read-only measurement: no keep-alive pings either.
        LoopSocket socket(QStringLiteral("ndt7"), {}, cNdtProtocol);
        LoopSocket::Handlers handlers;
        handlers.message = [&minRtt](const std::string& text) {
            const std::int64_t value = ndtMinRtt(textOf(text));
            if (value < 1)
                return;
            std::int64_t current = minRtt.load();
            while ((current < 0 || value < current) && !minRtt.compare_exchange_weak(current, value)) {
            }
        };
        handlers.close = [&closed](int, const QString&) { closed = true; };
        socket.setHandlers(std::move(handlers));
        LoopSocket::Timing timing;
        timing.connectTimeoutMs = t.ndtConnectTimeoutMs;
        timing.keepAliveMs = 0;
        if (!socket.open(target.toUtf8(), timing))
            closed = true;
        QElapsedTimer clock;
        clock.start();
        while (!closed && minRtt <= 0 && clock.elapsed() < t.ndtWaitMs && !_stopped)
            sleepMs(1);
        if (!closed && !_stopped) {
            // The slot is free only once the server has seen the socket go.
            socket.close();
            QElapsedTimer grace;
            grace.start();
            while (!closed && !_stopped && grace.elapsed() < cCloseGraceMs)
                sleepMs(1);
        }
    }
    --_ndtInFlight;
    if (_stopped)
        return;

    const std::int64_t rtt = minRtt;
    const bool measured = rtt >= 1;
    const float ms = measured ? float(rtt) / 1000.0f : -1.0f;
    if (measured)
        qCInfo(wsPingerLog).noquote() << "NDT MinRTT" << host << ms << "ms";
    else
        qCWarning(wsPingerLog).noquote() << "NDT ping failed:" << host;
    _finishHost(params.run, address, ms, measured);
    emit hostPingReady(address, ms);
    emit hostReady();
    _scheduleDone(params.run, true);
}

void WSPinger::_scheduleDone(std::uint64_t run, bool hostFinished)
{
    // The notice goes through the pinger's own loop, where a start in between makes it stale.
    // A pinger whose thread runs no loop (a pool task's, a plain thread's, or one that ended)
    // would never hear it: there the run is completed where the notice arises.
    if (_homeDelivers && thread()->isRunning())
        CrossThread::post(this, [this, run, hostFinished] { _onDone(run, hostFinished); });
    else
        _onDone(run, hostFinished);
}

void WSPinger::_finishHost(std::uint64_t run, const QString& address, float ms, bool measured)
{
    std::lock_guard<std::mutex> guard(_lock);
    if (run != _run)
        return;
    _results.append({address, ms});
    if (measured)
        ++_successCount;
    else
        _error = true;
}

void WSPinger::_onDone(std::uint64_t run, bool hostFinished)
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        if (run != _run || (hostFinished && _hostsLeft == 0))
            return;
        if (hostFinished && --_hostsLeft != 0)
            return;
        const auto failed =
            std::stable_partition(_results.begin(), _results.end(), [](const Result& r) { return r.second >= 0.0f; });
        std::stable_sort(_results.begin(), failed,
                         [](const Result& a, const Result& b) { return a.second < b.second; });
    }
    emit pingsReady();
}

void WSPinger::_joinThreads()
{
    for (std::thread& thread : _threads) {
        if (thread.joinable())
            thread.join();
    }
    _threads.clear();
}

void WSPinger::_reset()
{
    _joinThreads();
    std::lock_guard<std::mutex> guard(_lock);
    _hosts.clear();
    _results.clear();
    _query.clear();
    _error = false;
    _pingsPerHost = 0;
    _hostsLeft = 0;
    _cursor = 0;
    _successCount = 0;
    ++_run;
}

void WSPinger::stop()
{
    _stopped = true;
}

WSPinger::Results WSPinger::averages() const
{
    std::lock_guard<std::mutex> guard(_lock);
    // Nodes of its own, copied under the lock: a list sharing the pinger's would still be
    // read by the caller while a finishing host sorts them in place.
    Results copy = _results;
    copy.detach();
    return copy;
}

std::optional<QString> WSPinger::nextBestHost()
{
    std::lock_guard<std::mutex> guard(_lock);
    if (_cursor < std::uint32_t(_results.size()) && _results[int(_cursor)].second >= 0.0f)
        return _results[int(_cursor++)].first;
    return std::nullopt;
}

bool WSPinger::hasNextHost() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _cursor < std::uint32_t(_results.size()) && _results[int(_cursor)].second >= 0.0f;
}

std::optional<QString> WSPinger::currentHost() const
{
    std::lock_guard<std::mutex> guard(_lock);
    if (_cursor < std::uint32_t(_results.size()) && _results[int(_cursor)].second >= 0.0f)
        return _results[int(_cursor)].first;
    return std::nullopt;
}

std::optional<float> WSPinger::currentHostPing() const
{
    std::lock_guard<std::mutex> guard(_lock);
    if (_cursor == 0)
        return _results.isEmpty() ? std::nullopt : std::optional<float>(_results.first().second);
    if (_cursor - 1 < std::uint32_t(_results.size()))
        return _results[int(_cursor - 1)].second;
    return std::nullopt;
}

void WSPinger::resetNextHost()
{
    std::lock_guard<std::mutex> guard(_lock);
    _cursor = 0;
}

void WSPinger::addPreferredGW(const QString& address)
{
    std::lock_guard<std::mutex> guard(_lock);
    for (const Result& r : qAsConst(_results)) {
        if (r.first == address)
            return;
    }
    // Ahead of the failed entries, or the walk of nextBestHost would stop before it.
    const auto firstFailed =
        std::find_if(_results.begin(), _results.end(), [](const Result& r) { return r.second < 0.0f; });
    _results.insert(firstFailed, {address, 0.0f});
}

bool WSPinger::haveErrors() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _error;
}

int WSPinger::numPings() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _successCount;
}

void WSPinger::setSessionID(const QString& id)
{
    std::lock_guard<std::mutex> guard(_lock);
    _sessionId = id;
}

} // namespace Core::Net
