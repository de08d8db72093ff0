#pragma once

#include "controllers/QueueReconnectPolicy.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(queueController)

class QTimer;

namespace Cloud::Messages {
class Sender;
}
namespace Core {
class User;
}
namespace Global {
class IController;
}
namespace VtrlUI {
class QueueModel;
} // namespace VtrlUI

namespace Controllers {

class AudioController;
class StreamingController;

// The game-queue flow ("queueCtrl"): the queue socket's keep-alive and reconnect policy,
// the queue's messages turned into the queue dialog, and the start with the queue's one-time
// token. The controller, its timers and the dialog live on the GUI thread; the REST work runs
// on Qt's global pool.
class QueueController : public QObject
{
    Q_OBJECT
public:
    // Every interval of the flow; tests shorten them. port: the queue socket's.
    struct Timings
    {
        int addedMs = 15000;
        int stateMs = 70000;
        int pingMs = 5000;
        int pingTimeoutRetryMs = 500;
        int closeRetryMs = 300;
        int unauthenticatedRetryMs = 3000;
        int dequeueFinishMs = 1000;
        int machineFoundAlertMs = 60000;
        int focusOutLimitS = 3600;
        std::string port = "443";
    };

    // What the flow reaches above the controllers' folder; the application controller fills it.
    struct Links
    {
        StreamingController* streaming = nullptr;
        AudioController* audio = nullptr;
        Core::User* user = nullptr;
        std::function<bool()> mainWindowActive;
        // The service refused the session for good.
        std::function<void()> signOut;
    };

    QueueController(Global::IController* controller, Cloud::Messages::Sender* sender, QObject* parent = nullptr,
                    QueueReconnectPolicy::Clock clock = &std::chrono::steady_clock::now);
    ~QueueController() override;

    void setLinks(const Links& links) { _links = links; }
    void setTimings(const Timings& timings);
    const Timings& timings() const { return _timings; }

    // Listens to the queue socket's messages.
    void init();
    // Normal close, before the socket is stopped: nothing reconnects any more.
    void shutdown();

    // Opens the queue socket under the reconnect policy; force starts the policy over.
    Q_INVOKABLE void startQueueWS(bool force);
    // final also turns reconnection off until a forced start.
    void stopQueueWS(bool final);
    // Blocking (pool threads): 1 in line, 0 or 2 a subscription is needed, 3 blocked, 4
    // maintenance, 5 no waiting needed.
    int enqueue(unsigned gameId);
    // The start with the queue's one-time token, on the global pool; once per token and enqueue.
    void startStreaming(const std::string& token, int gameId);
    // Blocking: the game's "data", null on failure.
    nlohmann::json getGameInfo(int gameId);
    void dequeueFinish();

    Q_INVOKABLE void dequeue();
    Q_INVOKABLE void startPressed();
    Q_INVOKABLE void showVMFound();
    Q_INVOKABLE void playVMFound();

    // For the session's own checks.
    bool noReconnect() const { return _noReconnect.load(); }
    bool isPinging() const;
    const QueueReconnectPolicy& policy() const { return _policy; }

signals:
    void startAddedTimeoutTimer();
    void stopAddedTimeoutTimer();
    void startReconnectTimer(int delay);
    void stopReconnectTimer();
    // The start with the token was refused: the generic dialog's ready-made notices show it.
    void subscriptionNeeded();
    void userBlocked();

private:
    void onMessage(const QString& text);
    void _onSocketClosed(bool force, int code, const QString& reason);
    void _onPingTick();
    void _onAddedTimeout();
    void _onStateTimeout();
    void onFocusIn();
    void _onFocusOut();
    void _onServerClosed(const nlohmann::json& message);
    void _onQueueState(const nlohmann::json& message);
    void _onMachineReady(const nlohmann::json& message);
    void _recoverUnauthenticated();
    void _startV2(const std::string& token, int gameId);
    bool _tokenUsed(const std::string& token) const;
    void _later(int ms, std::function<void()> work);
    void _runTask(std::function<void()> task);

    VtrlUI::QueueModel* _queueModel() const;
    void _listenToQueueModel();
    void _hideGameQueue();
    // Shows the dialog with every state cleared; null without a model.
    VtrlUI::QueueModel* _showQueueDialog();
    void _resetStates(VtrlUI::QueueModel* model);
    void _showOops(const QString& reason);
    void _showOopsAdmin(const QString& reason);
    void _showMachineFound();
    void _showLaunchedElsewhere();
    void showAlert(const QString& type, const QString& description);
    void _checkAddedTimeoutTimer();
    void _setStreamStartingV2(bool on);
    bool _isStreamStartingV2() const;
    void _spinner(bool on);

    Global::IController* _controller;
    Cloud::Messages::Sender* _sender;
    Links _links;
    Timings _timings;
    QueueReconnectPolicy _policy;

    QTimer* _stateTimer;
    QTimer* _addedTimer;
    QTimer* _reconnectTimer;
    QTimer* _pingTimer;
    QueueReconnectPolicy::Clock _clock;
    QPointer<VtrlUI::QueueModel> _listenedModel;

    // Written by the enqueue on a pool thread.
    std::atomic<unsigned> _gameId{0};
    std::string _token;
    // The token whose start was sent, and the enqueue it belongs to: within that wait a
    // repeated "start" or a second press sends it once.
    std::string _startedToken;
    unsigned _startedIn = 0;
    // Counted by the enqueue on a pool thread.
    std::atomic<unsigned> _enqueues{0};
    // The start flow's spinner waits for the queue's first report: counted down once.
    std::atomic<bool> _waitHoldsSpinner{false};
    bool _spinnerShown = false;
    std::atomic<bool> _noReconnect{false};
    std::atomic<bool> _focused{true};
    std::chrono::steady_clock::time_point _focusLost;
    // Since the last "added"; unset before the first.
    std::optional<std::chrono::steady_clock::time_point> _inLineSince;
    std::atomic<bool> _pong{false};
    int _missedPongs = 0;
    // Consecutive "Unauthenticated" notices; each doubles the wait before the next try.
    int _unauthenticated = 0;

    QMetaObject::Connection _closedConnection;
    QMetaObject::Connection _reconnectConnection;
    QMetaObject::Connection _pingConnection;
    QMetaObject::Connection _messageConnection;
};

} // namespace Controllers
