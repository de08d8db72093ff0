#include "net/SpeedTester.h"

#include "net/LoopSocket.h"

#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(speedTesterLog, "Net::SpeedTester")

namespace Core::Net {

namespace {

constexpr char cSubprotocol[] = "net.measurementlab.ndt.v7";
constexpr char cDownloadPath[] = "/ndt/v7/download";
constexpr std::int64_t cSampleIntervalNs = 250'000'000;
// A server that does not answer our close frame in this time gets its connection aborted.
constexpr int cCloseGraceMs = 500;

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Where the download is fetched from: the host of a URL, or the text itself, always on
// the ndt7 port. Invalid when the text names no usable host.
QUrl downloadUrl(const QString& text, quint16 port)
{
    // Only a scheme makes the text a URL: host names may well contain "http".
    const QString host = text.contains(QLatin1String("://")) ? QUrl(text).host(QUrl::FullyDecoded) : text;
    if (host.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("wss"));
    url.setHost(host, QUrl::DecodedMode);
    url.setPort(port);
    url.setPath(QLatin1String(cDownloadPath));
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

// Gateway addresses may carry credentials or a query; neither belongs in the log.
QString loggable(const QString& text)
{
    if (!text.contains(QLatin1String("://")))
        return text;
    return QUrl(text).toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// One test, shared by the task with the socket's handlers, which it outlives.
struct TestState
{
    std::atomic<std::int64_t> openNs{0};
    std::atomic<std::int64_t> startNs{0};
    std::atomic<std::uint64_t> bytes{0};
    // The loop's last tick and what had arrived by then, read together by the close handler.
    std::mutex tickLock;
    std::int64_t lastTickNs = 0;
    std::uint64_t bytesAtTick = 0;
    std::atomic<bool> running{true};
    std::atomic<bool> cancelled{false};
    // The close handler has run: the result is out.
    std::mutex endLock;
    std::condition_variable endChanged;
    bool ended = false;
    // Attempts that never opened, the next one's time (0: none waits) and the loop's end,
    // after which none is made.
    std::mutex retryLock;
    int failedAttempts = 0;
    std::int64_t retryAtNs = 0;
    bool over = false;

    // The close handler's: false once the loop is over.
    bool scheduleRetry(std::int64_t now, const SpeedTester::Timings& timings)
    {
        std::lock_guard<std::mutex> guard(retryLock);
        if (over)
            return false;
        const int shift = std::min(failedAttempts++, 16);
        retryAtNs =
            now + std::int64_t(std::min(timings.reconnectFirstMs << shift, timings.reconnectMostMs)) * 1'000'000;
        return true;
    }
    bool retryDue(std::int64_t now)
    {
        std::lock_guard<std::mutex> guard(retryLock);
        if (retryAtNs == 0 || now < retryAtNs)
            return false;
        retryAtNs = 0;
        return true;
    }
    // Whether the loop ended between two attempts: then no close handler is to come.
    bool finishAttempts()
    {
        std::lock_guard<std::mutex> guard(retryLock);
        over = true;
        return retryAtNs != 0;
    }

    bool waitEnded(int ms)
    {
        std::unique_lock<std::mutex> guard(endLock);
        return endChanged.wait_for(guard, std::chrono::milliseconds(ms), [this] { return ended; });
    }
};

} // namespace

struct SpeedTester::Shared
{
    struct Test
    {
        QString host;
        std::uint64_t id = 0;
        bool cancel = false;
    };

    struct Config
    {
        quint16 port = cDefaultPort;
        Timings timings;
    };

    mutable std::mutex lock;
    std::condition_variable finished;
    std::map<std::string, float> speeds; // by UTF-8 host, so the order is byte-wise
    std::vector<Test> running;           // a host appears once per running test
    std::uint64_t nextId = 1;
    Config config;
    std::atomic<bool> preferred{false};

    // Signals go out only while the tester lives; the destructor clears it.
    std::shared_mutex ownerLock;
    SpeedTester* owner = nullptr;

    template <typename F>
    void withOwner(F&& f)
    {
        std::shared_lock<std::shared_mutex> guard(ownerLock);
        if (owner)
            f(owner);
    }

    bool cancelRequested(std::uint64_t id) const
    {
        std::lock_guard<std::mutex> guard(lock);
        for (const Test& test : running) {
            if (test.id == id)
                return test.cancel;
        }
        return false;
    }

    void storeSpeed(const QString& host, float speed)
    {
        std::lock_guard<std::mutex> guard(lock);
        speeds[host.toUtf8().toStdString()] = speed;
    }

    void endTest(std::uint64_t id)
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = std::find_if(running.begin(), running.end(), [id](const Test& test) { return test.id == id; });
        if (it != running.end())
            running.erase(it);
        finished.notify_all();
    }
};

SpeedTester::SpeedTester(QObject* parent)
    : QObject(parent),
      _shared(std::make_shared<Shared>())
{
    _shared->owner = this;
}

SpeedTester::~SpeedTester()
{
    stop();
    {
        std::unique_lock<std::mutex> guard(_shared->lock);
        const auto wait = std::chrono::milliseconds(_shared->config.timings.teardownWaitMs);
        _shared->finished.wait_for(guard, wait, [this] { return _shared->running.empty(); });
        if (!_shared->running.empty()) {
            qCWarning(speedTesterLog).noquote() << "Speed test still running at teardown after 3s;"
                                                << _shared->running.size() << "host(s) did not stop";
        }
    }
    std::unique_lock<std::shared_mutex> guard(_shared->ownerLock);
    _shared->owner = nullptr;
}

void SpeedTester::start(const QString& host)
{
    _test_host(host);
}

void SpeedTester::_test_host(const QString& host)
{
    std::uint64_t id;
    Shared::Config config;
    {
        std::lock_guard<std::mutex> guard(_shared->lock);
        id = _shared->nextId++;
        _shared->running.push_back({host, id, false});
        config = _shared->config;
    }
    std::shared_ptr<Shared> shared = _shared;
    QThreadPool::globalInstance()->start(
        [shared, host, id, config] { _runTest(shared, host, id, config.port, config.timings); });
}

void SpeedTester::stop()
{
    std::lock_guard<std::mutex> guard(_shared->lock);
    if (_shared->running.empty())
        return;
    qCInfo(speedTesterLog).noquote() << "Stopping speed tester," << _shared->running.size() << "host(s) in flight";
    for (Shared::Test& test : _shared->running)
        test.cancel = true;
}

void SpeedTester::cancelTest(const QString& host)
{
    std::lock_guard<std::mutex> guard(_shared->lock);
    for (Shared::Test& test : _shared->running) {
        if (test.host == host && !test.cancel) {
            test.cancel = true;
            return;
        }
    }
}

void SpeedTester::reset()
{
    qCInfo(speedTesterLog) << "Resetting cached speeds";
    std::lock_guard<std::mutex> guard(_shared->lock);
    _shared->speeds.clear();
}

QList<QPair<QString, float>> SpeedTester::speeds() const
{
    std::lock_guard<std::mutex> guard(_shared->lock);
    QList<QPair<QString, float>> out;
    for (const auto& [host, speed] : _shared->speeds)
        out.append({QString::fromStdString(host), speed});
    return out;
}

bool SpeedTester::hasSpeeds() const
{
    std::lock_guard<std::mutex> guard(_shared->lock);
    return !_shared->speeds.empty();
}

bool SpeedTester::isTesting() const
{
    std::lock_guard<std::mutex> guard(_shared->lock);
    return !_shared->running.empty();
}

void SpeedTester::setPreferredGW(bool preferred)
{
    _shared->preferred = preferred;
}

void SpeedTester::setPort(quint16 port)
{
    std::lock_guard<std::mutex> guard(_shared->lock);
    _shared->config.port = port;
}

void SpeedTester::setTimings(const Timings& timings)
{
    std::lock_guard<std::mutex> guard(_shared->lock);
    _shared->config.timings = timings;
}

void SpeedTester::_runTest(const std::shared_ptr<Shared>& shared, const QString& host, std::uint64_t id, quint16 port,
                           Timings timings)
{
    const QString shown = loggable(host);
    qCDebug(speedTesterLog).noquote().nospace() << "Testing: " << shown;
    const auto end = [&] {
        shared->withOwner([&](SpeedTester* owner) { emit owner->finished(host); });
        shared->endTest(id);
    };
    // Stopped while it waited for a pool thread: nothing to measure.
    if (shared->cancelRequested(id)) {
        end();
        return;
    }
    const QUrl url = downloadUrl(host, port);
    if (!url.isValid()) {
        qCWarning(speedTesterLog).noquote() << "No usable host in" << shown;
        shared->withOwner([&](SpeedTester* owner) { emit owner->hostFailed(host); });
        end();
        return;
    }
    const QString address = url.toString();
    qCDebug(speedTesterLog).noquote() << "  Using" << address;

    TestState state;
    {
        // The result, once: from the close handler, or from the loop when its time ran out
        // between two attempts.
        const auto report = [&state, &shared, &host] {
            std::int64_t tick;
            std::uint64_t bytes;
            {
                std::lock_guard<std::mutex> guard(state.tickLock);
                tick = state.lastTickNs;
                bytes = state.bytesAtTick;
            }
            const std::int64_t open = state.openNs;
            std::uint64_t finalSpeed = 0;
            if (state.bytes.load() == 0) {
                qCDebug(speedTesterLog) << "We have not received data";
            } else if (open == 0 || tick <= open || bytes == 0) {
                // Closed before the loop looked at it: no time span to divide by.
                qCDebug(speedTesterLog) << "Closed before the first measurement, no speed";
            } else {
                const double elapsed = double(tick - open) / 1e9;
                finalSpeed = std::uint64_t(double(bytes) * 8.0 / elapsed);
                qCDebug(speedTesterLog).nospace()
                    << "ElapsedTime: " << elapsed << " NumBytes: " << bytes << " Speed: " << finalSpeed;
            }
            if (!state.cancelled) {
                if (finalSpeed > 0) {
                    const float speed = float(finalSpeed);
                    shared->storeSpeed(host, speed);
                    shared->withOwner([&](SpeedTester* owner) { emit owner->hostReady(host, speed); });
                } else {
                    shared->withOwner([&](SpeedTester* owner) { emit owner->hostFailed(host); });
                }
            }
            state.running = false;
            {
                std::lock_guard<std::mutex> guard(state.endLock);
                state.ended = true;
            }
            state.endChanged.notify_all();
        };
        Websocket::LoopSocket::Handlers handlers;
        handlers.open = [&state, &address] {
            qCDebug(speedTesterLog).noquote().nospace() << address << " connection opened";
            const std::int64_t now = nowNs();
            state.openNs = now;
            state.startNs = now;
        };
        handlers.data = [&state](qint64 bytes) {
            state.bytes.fetch_add(std::uint64_t(bytes), std::memory_order_relaxed);
        };
        handlers.close = [&state, &address, &report, &timings](int, const QString&) {
            qCDebug(speedTesterLog).noquote().nospace() << address << " connection closed";
            if (!state.running)
                return;
            // No download began: the gateway may answer the next attempt.
            if (state.openNs == 0 && !state.cancelled && state.scheduleRetry(nowNs(), timings))
                return;
            report();
        };

        Websocket::LoopSocket socket(QStringLiteral("ndt7"), {}, cSubprotocol);
        socket.setHandlers(std::move(handlers));
        Websocket::LoopSocket::Timing timing;
        timing.connectTimeoutMs = timings.connectTimeoutMs;
        // A measurement of the download alone: nothing goes up, not even a ping.
        timing.keepAliveMs = 0;
        state.startNs = nowNs();
        socket.open(url.toEncoded(), timing);

        const int limitMs = shared->preferred ? timings.preferredDurationMs : timings.durationMs;
        const std::int64_t limitNs = std::int64_t(limitMs) * 1'000'000;
        std::int64_t nextSampleNs = 0;
        while (state.running) {
            if (shared->cancelRequested(id)) {
                state.cancelled = true;
                break;
            }
            const std::int64_t now = nowNs();
            const std::uint64_t total = state.bytes.load();
            {
                std::lock_guard<std::mutex> guard(state.tickLock);
                state.lastTickNs = now;
                state.bytesAtTick = total;
            }
            const bool limitPassed = now - state.startNs.load() > limitNs;
            const std::int64_t open = state.openNs;
            if (open != 0) {
                if (nextSampleNs == 0)
                    nextSampleNs = open + cSampleIntervalNs;
                if (now >= nextSampleNs) {
                    const std::int64_t elapsedNs = now - open;
                    const double speed = elapsedNs > 0 ? double(total) * 8.0 / (double(elapsedNs) / 1e9) : 0.0;
                    qCDebug(speedTesterLog).noquote().nospace()
                        << "sample host=" << shown << " t=" << elapsedNs / 1'000'000 << "ms"
                        << " total=" << total << " speed=" << qint64(speed);
                    if (speed > 0)
                        shared->withOwner([&](SpeedTester* owner) { emit owner->sampleReady(host, float(speed)); });
                    nextSampleNs = now + cSampleIntervalNs;
                }
            }
            if (limitPassed)
                break;
            if (state.retryDue(now)) {
                qCDebug(speedTesterLog).noquote() << "  Connecting again to" << address;
                socket.open(url.toEncoded(), timing);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        if (state.finishAttempts()) {
            report();
        } else {
            // The server answers the close frame, or the connection is cut; either way the
            // result goes out before the test's end.
            socket.close();
            if (!state.waitEnded(cCloseGraceMs)) {
                socket.abort();
                state.waitEnded(cCloseGraceMs);
            }
        }
    }
    end();
}

} // namespace Core::Net
