#include "net/SpeedTester.h"

#include "net/LoopSocket.h"

#include <QMetaObject>
#include <QNetworkRequest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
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
constexpr int cReconnectFirstMs = 1000;
constexpr int cReconnectMaxMs = 6000;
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

// A TLS websocket client that offers the ndt7 subprotocol, on an event loop of its own.
// The handlers run on that loop's thread; the close handler runs once per attempt.
class Ndt7Socket
{
public:
    struct Handlers
    {
        std::function<void()> open;
        std::function<void(qint64 bytes)> data;
        std::function<void()> close;
    };

    Ndt7Socket(Handlers handlers, int connectTimeoutMs)
        : _handlers(std::move(handlers)),
          _connectTimeoutMs(connectTimeoutMs)
    {
        _thread.setObjectName(QStringLiteral("SpeedTest"));
        _context = new QObject;
        _context->moveToThread(&_thread);
        _thread.start();
        _run([this] { _setUp(); }, Qt::BlockingQueuedConnection);
    }

    // Ends what is left of the connection; the close handler has run when this returns.
    ~Ndt7Socket()
    {
        _run(
            [this] {
                _reconnect = false;
                _reconnectTimer->stop();
                if (_attemptLive) {
                    _ws->abort();
                    _attemptEnded();
                }
                QObject::disconnect(_ws, nullptr, _context, nullptr);
                delete _context;
                _context = nullptr;
            },
            Qt::BlockingQueuedConnection);
        _thread.quit();
        _thread.wait();
    }

    Ndt7Socket(const Ndt7Socket&) = delete;
    Ndt7Socket& operator=(const Ndt7Socket&) = delete;

    void open(const QUrl& url)
    {
        _run(
            [this, url] {
                _url = url;
                _delayMs = cReconnectFirstMs;
                _attempt();
            },
            Qt::QueuedConnection);
    }

    void setReconnect(bool on)
    {
        _run(
            [this, on] {
                _reconnect = on;
                if (!on)
                    _reconnectTimer->stop();
            },
            Qt::BlockingQueuedConnection);
    }

    // Sends a close frame and waits, bounded, for the server's answer.
    void close()
    {
        _run(
            [this] {
                if (!_attemptLive)
                    return;
                if (_ws->state() == QAbstractSocket::ConnectedState) {
                    _ws->close(QWebSocketProtocol::CloseCodeNormal);
                } else {
                    _ws->abort();
                    _attemptEnded();
                }
            },
            Qt::BlockingQueuedConnection);
        std::unique_lock<std::mutex> guard(_liveLock);
        _liveChanged.wait_for(guard, std::chrono::milliseconds(cCloseGraceMs), [this] { return !_live; });
    }

private:
    void _run(std::function<void()> task, Qt::ConnectionType type)
    {
        QMetaObject::invokeMethod(_context, std::move(task), type);
    }

    void _setUp()
    {
        _ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, _context);
        _ws->setSslConfiguration(Websocket::LoopSocket::sslConfiguration());
        _connectTimer = new QTimer(_context);
        _connectTimer->setSingleShot(true);
        _connectTimer->setTimerType(Qt::PreciseTimer);
        _reconnectTimer = new QTimer(_context);
        _reconnectTimer->setSingleShot(true);

        QObject::connect(_ws, &QWebSocket::connected, _context, [this] {
            _connectTimer->stop();
            _opened = true;
            if (_handlers.open)
                _handlers.open();
        });
        QObject::connect(_ws, &QWebSocket::disconnected, _context, [this] { _attemptEnded(); });
        QObject::connect(_ws, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), _context,
                         [this](QAbstractSocket::SocketError) {
                             // Once open, the end is reported by the disconnect that follows.
                             if (!_opened)
                                 _attemptEnded();
                         });
        // Counted per frame, so a long message adds up while it arrives.
        QObject::connect(_ws, &QWebSocket::binaryFrameReceived, _context,
                         [this](const QByteArray& frame, bool) { _handlers.data(frame.size()); });
        QObject::connect(_ws, &QWebSocket::textFrameReceived, _context,
                         [this](const QString& frame, bool) { _handlers.data(frame.toUtf8().size()); });
        QObject::connect(_connectTimer, &QTimer::timeout, _context, [this] {
            if (!_opened) {
                _ws->abort();
                _attemptEnded();
            }
        });
        QObject::connect(_reconnectTimer, &QTimer::timeout, _context, [this] { _attempt(); });
    }

    void _attempt()
    {
        _attemptLive = true;
        _opened = false;
        {
            std::lock_guard<std::mutex> guard(_liveLock);
            _live = true;
        }
        QNetworkRequest request(_url);
        request.setRawHeader("Sec-Websocket-Protocol", cSubprotocol);
        _connectTimer->start(_connectTimeoutMs);
        _ws->open(request);
    }

    void _attemptEnded()
    {
        if (!_attemptLive)
            return;
        _attemptLive = false;
        _opened = false;
        _connectTimer->stop();
        {
            std::lock_guard<std::mutex> guard(_liveLock);
            _live = false;
        }
        _liveChanged.notify_all();
        if (_handlers.close)
            _handlers.close();
        if (_reconnect) {
            _reconnectTimer->start(_delayMs);
            _delayMs = std::min(_delayMs * 2, cReconnectMaxMs);
        }
    }

    const Handlers _handlers;
    const int _connectTimeoutMs;
    QThread _thread;
    QObject* _context = nullptr; // lives on _thread; parent of the socket and timers

    // Loop-thread state.
    QWebSocket* _ws = nullptr;
    QTimer* _connectTimer = nullptr;
    QTimer* _reconnectTimer = nullptr;
    QUrl _url;
    bool _reconnect = true;
    bool _attemptLive = false;
    bool _opened = false;
    int _delayMs = cReconnectFirstMs;

    // Whether an attempt is under way, for close() on the caller's thread.
    std::mutex _liveLock;
    std::condition_variable _liveChanged;
    bool _live = false;
};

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
        Ndt7Socket::Handlers handlers;
        handlers.open = [&state, &address] {
            qCDebug(speedTesterLog).noquote().nospace() << address << " connection opened";
            const std::int64_t now = nowNs();
            state.openNs = now;
            state.startNs = now;
        };
        handlers.data = [&state](qint64 bytes) {
            state.bytes.fetch_add(std::uint64_t(bytes), std::memory_order_relaxed);
        };
        handlers.close = [&state, &address, &shared, &host] {
            qCDebug(speedTesterLog).noquote().nospace() << address << " connection closed";
            if (!state.running)
                return;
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
        };

        Ndt7Socket socket(std::move(handlers), timings.connectTimeoutMs);
        state.startNs = nowNs();
        socket.open(url);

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
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        socket.setReconnect(false);
        socket.close();
    }
    end();
}

} // namespace Core::Net
