/*
 * Keeps the user's place in the game queue: it holds a websocket to the queue service open, turns
 * the service's messages into states of the queue dialog, and starts the stream once a machine is
 * ready. After init() has connected the socket's signals, each text goes through onMessage(),
 * which picks a handler by type and action. The start and dequeue requests run on a thread pool,
 * and the start's result is posted back to the GUI thread, where dialogs and timers are handled. A
 * lost socket is reopened through startQueueWS(), paced by the reconnect policy and blocked by
 * _noReconnect until a forced start. Two deadlines, one for being added and one for the next
 * state, end a wait that has gone silent.
 */
#include "controllers/QueueController.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "cloud/actions/streaming/Dequeue.h"
#include "cloud/actions/streaming/Enqueue.h"
#include "cloud/actions/streaming/StartStreamingV2.h"
#include "cloud/actions/vanstore/GameInfo.h"
#include "cloud/messages/Sender.h"
#include "controllers/AudioController.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "controllers/UserController.h"
#include "net/Client.h"
#include "platform/IPlatform.h"
#include "view/AlertModel.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

Q_LOGGING_CATEGORY(queueController, "Queue Controller")

namespace Controllers {

namespace {

// Compared letter for letter with a message's "type" and "action"; a spelling changed here makes
// the matching messages fall through unhandled.
const char* const cMsgType_Pong = "pong";
const char* const cMsgType_Queues = "queues";
const char* const cMsgType_Session = "session";
const char* const cMsgType_Games = "games";
const char* const cMsgType_Platforms = "platforms";
const char* const cMsgType_Sharing = "sharing";
const char* const cMsgType_Message = "message";
const char* const cMsgType_Subscription = "subscription";
const char* const cMsgType_Websocket = "websocket";
const char* const cMsgAction_Added = "added";
const char* const cMsgAction_State = "state";
const char* const cMsgAction_Removed = "removed";
const char* const cMsgAction_Start = "start";
const char* const cMsgAction_Canceled = "canceled";
const char* const cMsgAction_Unavailable = "unavailable";
const char* const cMsgAction_Created = "created";
const char* const cMsgAction_Started = "started";
const char* const cMsgAction_Ended = "ended";
const char* const cMsgAction_Maintanence = "maintanence";
const char* const cMsgAction_Synchronization = "synchronization";
const char* const cMsgAction_Account = "account";
const char* const cMsgAction_Finished = "finished";
const char* const cMsgAction_Notification = "notification";
const char* const cMsgAction_Warning = "warning";
const char* const cMsgAction_Error = "error";
const char* const cMsgAction_Updated = "updated";
const char* const cMsgAction_Closed = "closed";
// Close reasons, matched as whole texts. The first calls for a token refresh, while the other two
// leave the retry to _onSocketClosed().
const char* const cWsClosed_Unauthenticated = "Unauthenticated";
const char* const cWsClosed_AuthTimeout = "Authorization timeout";
const char* const cWsClosed_ShuttingDown = "Server is shutting down";

// The REST host without the port a deployment may give it: the queue socket has its own port.
std::string hostName(const std::string& host)
{
    // Only a suffix made of digits is cut: "host:8443" gives "host", and "[::1]:8443" gives
    // "[::1]". In "[::1]" alone a bracket follows the last colon, so that colon is part of the
    // address and the text is returned whole.
    const auto colon = host.rfind(':');
    if (colon == std::string::npos || host.find(']', colon) != std::string::npos ||
        host.find_first_not_of("0123456789", colon + 1) != std::string::npos)
        return host;
    return host.substr(0, colon);
}

// Messages logged only, by type.
const std::map<std::string, std::vector<std::string>> cLoggedOnly = {
    {cMsgType_Games, {cMsgAction_Maintanence, cMsgAction_Added, cMsgAction_Removed}},
    {cMsgType_Platforms, {cMsgAction_Synchronization, cMsgAction_Added, cMsgAction_Removed}},
    {cMsgType_Sharing, {cMsgAction_Account, cMsgAction_Started, cMsgAction_Finished}},
    {cMsgType_Message, {cMsgAction_Notification, cMsgAction_Warning, cMsgAction_Error}},
    {cMsgType_Subscription, {cMsgAction_Updated}},
};

// Enqueue's error codes from 340001 on, and what each means to the start flow.
constexpr int cFirstEnqueueError = 340001;
// Indexed by the code minus cFirstEnqueueError: 340001 gives 2, 340004 gives 4 and 340006 gives 5.
// A 0 equals the result for an unlisted code, and 1 is missing because enqueue() returns it for
// success.
constexpr int cEnqueueResults[] = {2, 0, 3, 4, 0, 5};

// Codes that _startV2() answers with a reaction of their own. The numbers overlap with the enqueue
// table but are read separately: 340005 gives 0 there, while here it brings up the
// launched-elsewhere dialog.
constexpr int cSubscriptionNeeded = 340001;
constexpr int cUserBlocked = 340003;
constexpr int cMaintenance = 340004;
constexpr int cLaunchedElsewhere = 340005;

QString caption(GTexts::TextIDs id)
{
    // Before the shared table exists, a local one is built on first use, so a caption can be asked
    // for at any time.
    if (TextsManager::_gTexts)
        return TextsManager::_gTexts->get(id);
    static const GTexts table;
    return table.get(id);
}

// Tokens stay out of the log, wherever they sit in a message.
void maskTokens(nlohmann::json& value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            // The whole value is replaced whatever its type, so a token wrapped in an object or
            // array is hidden too. Other values are searched to any depth.
            if (it.key() == "token" || it.key() == "sessionToken")
                it.value() = "<hidden>";
            else
                maskTokens(it.value());
        }
    } else if (value.is_array()) {
        for (nlohmann::json& item : value)
            maskTokens(item);
    }
}

QString logSafe(const nlohmann::json& message)
{
    // Masking overwrites values, and the caller still needs the real token, so it works on a copy.
    nlohmann::json copy = message;
    maskTokens(copy);
    // A bare text where an object belongs may be a token too; only the close notice's is a reason.
    if (copy.is_object() && copy.contains("value") && copy["value"].is_string() &&
        copy.value("type", nlohmann::json()) != cMsgType_Websocket)
        copy["value"] = "<hidden>";
    // With the default handler, dump() throws on invalid UTF-8. Replacing the bad bytes keeps a
    // malformed message from turning a log line into an exception.
    return QString::fromStdString(copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool isCount(const nlohmann::json& value)
{
    // The parser stores non-negative integers as unsigned; the second test also admits a signed
    // value that is not negative. -1, 3.0 and "3" are all refused, so a caller may read the number
    // as unsigned afterwards.
    return value.is_number_unsigned() || (value.is_number_integer() && value.get<long long>() >= 0);
}

// The reply's "error_code", when the body was JSON and has one.
std::optional<int> errorCode(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto it = reply.find("error_code");
    // A code sent as text counts as none, so get<int>() below meets integers only.
    if (it == reply.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<int>();
}

} // namespace

QueueController::QueueController(Global::IController* controller, Cloud::Messages::Sender* sender, QObject* parent,
                                 QueueReconnectPolicy::Clock clock)
    : QObject(parent),
      _controller(controller),
      _sender(sender),
      _policy(clock),
      _stateTimer(new QTimer(this)),
      _addedTimer(new QTimer(this)),
      _reconnectTimer(new QTimer(this)),
      _pingTimer(new QTimer(this)),
      _clock(std::move(clock))
{
    // Gives the focus limit in startQueueWS() a starting point before any focus-out has been seen.
    _focusLost = _clock();
    _stateTimer->setSingleShot(true);
    _addedTimer->setSingleShot(true);
    _reconnectTimer->setSingleShot(true);
    connect(_stateTimer, &QTimer::timeout, this, &QueueController::_onStateTimeout);
    connect(_addedTimer, &QTimer::timeout, this, &QueueController::_onAddedTimeout);
    // The timers are the GUI thread's: whoever decides, these signals start and stop them.
    connect(this, &QueueController::startAddedTimeoutTimer, this, [this] { _addedTimer->start(_timings.addedMs); });
    // A signal emitted on another thread is queued to the timer's own, so the timer may still be
    // active when emit returns there. On the GUI thread the stop takes effect at once.
    connect(this, &QueueController::stopAddedTimeoutTimer, _addedTimer, &QTimer::stop);
    connect(this, &QueueController::startReconnectTimer, this, [this](int delay) { _reconnectTimer->start(delay); });
    connect(this, &QueueController::stopReconnectTimer, _reconnectTimer, &QTimer::stop);
    // Unforced, so that a retry set earlier still respects _noReconnect and the focus limit when
    // it fires. The handle is kept for shutdown() to cut.
    _reconnectConnection = connect(_reconnectTimer, &QTimer::timeout, this, [this] { startQueueWS(false); });
    _pingConnection = connect(_pingTimer, &QTimer::timeout, this, &QueueController::_onPingTick);
}

QueueController::~QueueController()
{
    // No wait for the tasks still running: they never touch this object (their answers
    // reach it through a QPointer on the GUI thread), and what they use is the application
    // controller's, which waits for the request sender's pool before any of it goes.
    shutdown();
}

void QueueController::setTimings(const Timings& timings)
{
    // Only a running ping timer is restarted, with a full new interval. The others read their new
    // length at their next start, and a deadline already running keeps its old one.
    _timings = timings;
    if (_pingTimer->isActive())
        _pingTimer->start(_timings.pingMs);
}

void QueueController::init()
{
    // Queued, so the handlers run on this object's thread, after the client's emitting code has
    // moved on, and not from inside it.
    if (Core::Net::Websocket::Client* client = _controller->wsClient()) {
        _messageConnection = connect(client, &Core::Net::Websocket::Client::queueMessage, this,
                                     &QueueController::onMessage, Qt::QueuedConnection);
        _closedConnection = connect(client, &Core::Net::Websocket::Client::queueSocketClosed, this,
                                    &QueueController::_onSocketClosed, Qt::QueuedConnection);
    }
    // The queue model can be replaced later, so its change signal is followed as well as the
    // present model connected.
    if (VtrlUI::UIModel* model = _controller->uiModel()) {
        connect(model, &VtrlUI::UIModel::queueModelChanged, this, &QueueController::_listenToQueueModel);
        _listenToQueueModel();
    }
}

void QueueController::_listenToQueueModel()
{
    // The same model announced twice must not be connected twice: a single request to leave would
    // then send two dequeues.
    VtrlUI::QueueModel* model = _queueModel();
    if (!model || model == _listenedModel)
        return;
    // Cuts every connection from the old model to this object, so only the current one can dequeue
    // or change the focus state.
    if (_listenedModel)
        disconnect(_listenedModel, nullptr, this, nullptr);
    _listenedModel = model;
    connect(model, &VtrlUI::QueueModel::requestDequeue, this, &QueueController::dequeue);
    connect(model, &VtrlUI::QueueModel::focusIn, this, &QueueController::onFocusIn);
    connect(model, &VtrlUI::QueueModel::focusOut, this, &QueueController::_onFocusOut);
}

void QueueController::shutdown()
{
    // The close signal goes first: a socket that closes during teardown can then plan no further
    // retry. A repeated call changes nothing, as cut handles and stopped timers stay as they are.
    disconnect(_closedConnection);
    disconnect(_reconnectConnection);
    disconnect(_pingConnection);
    _pingTimer->stop();
    _reconnectTimer->stop();
}

bool QueueController::isPinging() const
{
    return _pingTimer->isActive();
}

void QueueController::startQueueWS(bool force)
{
    // A forced start lifts the block, drops a pending retry and clears the policy's pacing. An
    // unforced one must pass the block and the focus limit first.
    if (force) {
        _noReconnect.store(false);
        emit stopReconnectTimer();
        _policy.reset();
    } else {
        if (_noReconnect.load())
            return;
        const VtrlUI::QueueModel* model = _queueModel();
        const bool looking = model && model->looking();
        // All three must hold: no focus, nobody waiting in line, and the limit exceeded. A user in
        // the queue keeps reconnecting however long the window is away. No timer is set on this
        // way out; onFocusIn() makes the next start.
        if (!_focused.load() && !looking && _clock() - _focusLost > std::chrono::seconds(_timings.focusOutLimitS)) {
            qCInfo(queueController) << "\tFocus out more than 60 minutes! We will connect when focus returns.";
            return;
        }
    }
    const std::string host = _sender ? hostName(_sender->getRemote()) : std::string();
    const UserController* user = _controller->userCtrl();
    const std::string uid = user ? user->userID() : std::string();
    // The session's token: a sign-in without "Remember me" keeps none in the store.
    const std::string token = _sender ? _sender->accessToken() : std::string();
    // Nobody to connect for: no attempt, and none later; a sign-in's forced start comes.
    if (host.empty() || uid.empty() || token.empty()) {
        qCInfo(queueController) << "\t\t\tid or at Empty";
        return;
    }
    // Asked only after the identity checks, so a call without a signed-in user takes no decision
    // from the policy. deferMs is the wait when this attempt comes too early, delayMs the wait
    // after an attempt that fails.
    const QueueReconnectPolicy::Decision decision = _policy.next();
    if (!decision.attempt) {
        emit startReconnectTimer(decision.deferMs);
        qCInfo(queueController) << "\tThe waiting time is not up yet, " << decision.deferMs;
        return;
    }
    Core::Net::Websocket::Client* client = _controller->wsClient();
    if (!client)
        return;
    // Without internet the attempt counts as failed: what is left of the old socket is stopped,
    // and the retry waits the policy's delay.
    if (Platform::IPlatform* platform = _controller->platform(); platform && !platform->checkInternetConnection()) {
        client->stopQueue();
        emit startReconnectTimer(decision.delayMs);
        return;
    }
    // The pong count starts afresh with each connection. Misses carried over from the previous one
    // would make the new one time out early.
    if (client->startQueueConnection(host, _timings.port, uid, token)) {
        _missedPongs = 0;
        _pong.store(false);
        _pingTimer->start(_timings.pingMs);
    } else {
        client->stopQueue();
        emit startReconnectTimer(decision.delayMs);
    }
}

void QueueController::stopQueueWS(bool final)
{
    // Final sets the block, so a retry already queued does nothing when it arrives; only a forced
    // start lifts it. The other way ends the wait through dequeueFinish(), which also stops the
    // two deadlines.
    if (final) {
        _noReconnect.store(true);
        _stateTimer->stop();
        _addedTimer->stop();
        _reconnectTimer->stop();
    } else {
        // Signed out: the wait is over, nothing of it may show over the login page.
        dequeueFinish();
    }
    // A closed socket answers no pings: counting them would only reopen it with nobody signed in.
    _pingTimer->stop();
    if (Core::Net::Websocket::Client* client = _controller->wsClient())
        client->stopQueue();
}

void QueueController::_onPingTick()
{
    // While a stream runs, no ping is sent and no miss is counted, so the queue socket cannot time
    // out in that period.
    const VtrlUI::UIModel* model = _controller->uiModel();
    if (model && model->streamModel() && model->streamModel()->streamStarted())
        return;
    Core::Net::Websocket::Client* client = _controller->wsClient();
    if (!client)
        return;
    client->sendQueuePing();
    // The flag was cleared at the end of the last tick, so it tells whether a pong came since
    // then, not whether the ping just sent was answered. In a new silent connection the count goes
    // 1, 2, 3 on the first three ticks, and the fourth finds 3 and gives up. One pong sets it back
    // to 0.
    if (_pong.load()) {
        _missedPongs = 0;
    } else if (_missedPongs++ >= 3) {
        _missedPongs = 0;
        qCWarning(queueController) << "Queue ping timeout!";
        _pingTimer->stop();
        client->stopQueue();
        // A retry still pending would make a second start beside the forced one planned here.
        emit stopReconnectTimer();
        _later(_timings.pingTimeoutRetryMs, [this] { startQueueWS(true); });
    }
    _pong.store(false);
}

void QueueController::_onSocketClosed(bool, int code, const QString& reason)
{
    _missedPongs = 0;
    _pingTimer->stop();
    // These two codes end the automatic retries: the block stays until a forced start, such as the
    // one made when focus returns to a disconnected window.
    if (code == 4400 || code == 4402) {
        qCWarning(queueController) << "Queue socket rejected with code" << code << reason
                                   << "- not retrying, a reconnect would fail the same way";
        _noReconnect.store(true);
        return;
    }
    // Unforced on purpose: after an "Unauthenticated" notice the block is set, so this retry
    // returns early and leaves the reconnect to _recoverUnauthenticated(), which first refreshes
    // the user. For other closes the policy decides whether the attempt is due.
    emit stopReconnectTimer();
    _later(_timings.closeRetryMs, [this] { startQueueWS(false); });
}

void QueueController::onMessage(const QString& text)
{
    // The false turns exceptions off: bad text gives a discarded value to test for. Valid JSON
    // that is no object, such as a list, is dropped below without a log line.
    const nlohmann::json message = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (message.is_discarded()) {
        // Its text may hold a token: the size alone.
        qCWarning(queueController) << "Failed parse incoming queue: " << text.size() << "characters";
        return;
    }
    if (!message.is_object())
        return;
    const auto type = message.find("type");
    if (type == message.end() || !type->is_string()) {
        qCWarning(queueController) << "Queue message without a text type:" << logSafe(message);
        return;
    }
    if (*type == cMsgType_Pong) {
        _pong.store(true);
        // An answered ping shows that the connection is working, so the next refusal starts again
        // from the shortest delay.
        _unauthenticated = 0;
        return;
    }
    const auto actionIt = message.find("action");
    if (actionIt == message.end())
        return;
    if (!actionIt->is_string()) {
        qCWarning(queueController) << "Queue message without a text action:" << logSafe(message);
        return;
    }
    const std::string kind = type->get<std::string>();
    const std::string action = actionIt->get<std::string>();
    const auto value = message.find("value");
    const bool hasValue = value != message.end();
    // The reason of "removed" and "unavailable"; empty when it is missing.
    const auto reason = [&]() -> QString {
        if (!hasValue) {
            qCWarning(queueController) << "Message dont have [value] field : " << logSafe(message);
            return QString();
        }
        if (!value->is_object() || !value->contains("reason") || !(*value)["reason"].is_string()) {
            qCWarning(queueController) << "[value] field dont have [reason] field : " << logSafe(message);
            return QString();
        }
        return QString::fromStdString((*value)["reason"].get<std::string>());
    };

    if (kind == cMsgType_Queues) {
        if (action == cMsgAction_Added) {
            // Starts the deadline anew: unless a usable state, a start or an end of the wait stops
            // it in time, _onAddedTimeout() declares the queue inactive.
            emit startAddedTimeoutTimer();
            showAlert(QStringLiteral("Done"), caption(GTexts::Txt_Cpp_YouGotInLine));
            // Remembered for _onMachineReady(), which sounds the alert only after a wait of some
            // length.
            _inLineSince = _clock();
        } else if (action == cMsgAction_State) {
            _onQueueState(message);
        } else if (action == cMsgAction_Removed) {
            const QString why = reason();
            _showOopsAdmin(why);
            _setStreamStartingV2(false);
            _stateTimer->stop();
            _checkAddedTimeoutTimer();
        } else if (action == cMsgAction_Start) {
            _onMachineReady(message);
        } else if (action == cMsgAction_Canceled) {
            dequeueFinish();
        } else if (action == cMsgAction_Unavailable) {
            const QString why = reason();
            _setStreamStartingV2(false);
            _showOops(why);
            _stateTimer->stop();
            _checkAddedTimeoutTimer();
        }
        return;
    }
    if (kind == cMsgType_Session) {
        if (action == cMsgAction_Created) {
            const VtrlUI::QueueModel* model = _queueModel();
            // A session created while the queue dialog is up is taken as one launched on another
            // device or client; without that dialog only the deadlines are stopped.
            if (model && model->gameQueueVisible())
                _showLaunchedElsewhere();
            _stateTimer->stop();
            _checkAddedTimeoutTimer();
        } else if (action == cMsgAction_Started) {
            const VtrlUI::QueueModel* model = _queueModel();
            // The launched-elsewhere notice put up by "created" stays when the session then
            // starts; any other face of the dialog is closed.
            if (!model || !model->launchedElsewhere())
                _hideGameQueue();
            _setStreamStartingV2(false);
            _stateTimer->stop();
            _checkAddedTimeoutTimer();
            if (SysTrayController* tray = _controller->sysTrayCtrl())
                tray->getHistory();
        } else if (action == cMsgAction_Ended) {
            if (SysTrayController* tray = _controller->sysTrayCtrl())
                tray->getHistory();
        }
        return;
    }
    if (kind == cMsgType_Websocket) {
        // This is the service's notice in a message, handled apart from the socket's own close
        // signal. The notice decides about blocking, the signal plans the retry.
        if (action == cMsgAction_Closed)
            _onServerClosed(message);
        return;
    }
    const auto logged = cLoggedOnly.find(kind);
    // Other types and actions are dropped in silence, so a kind of message this code does not know
    // has no effect.
    if (logged != cLoggedOnly.end() &&
        std::find(logged->second.begin(), logged->second.end(), action) != logged->second.end())
        qCInfo(queueController) << "Queue message:" << QString::fromStdString(kind) << QString::fromStdString(action);
}

void QueueController::_onQueueState(const nlohmann::json& message)
{
    const auto value = message.find("value");
    if (value == message.end()) {
        qCWarning(queueController) << "Message dont have [value] field : " << logSafe(message);
        return;
    }
    // Checked before any timer is touched: a malformed state does not count as a sign of life, and
    // the deadlines run on.
    if (!value->is_object() || !value->contains("position") || !value->contains("eta") ||
        !isCount((*value)["position"]) || !isCount((*value)["eta"])) {
        qCWarning(queueController) << "[value] field dont have [position] or [eta] field : " << logSafe(message);
        return;
    }
    _checkAddedTimeoutTimer();
    VtrlUI::QueueModel* model = _queueModel();
    if (!model)
        return;
    // The dialog is showing something a state must not replace: a machine found, a game launched
    // elsewhere or a removal notice. An ordinary failure does give way, since a fresh state shows
    // that the queue is alive after all.
    if (model->gameQueueVisible() && !model->oops() && !model->looking())
        return;
    // Each state that gets this far pushes the deadline back; a silence longer than stateMs ends
    // in _onStateTimeout().
    _stateTimer->start(_timings.stateMs);
    // A number above INT_MAX is shown as INT_MAX; a plain cast could turn it negative.
    const auto clampToInt = [](unsigned long long n) {
        return static_cast<int>(std::min<unsigned long long>(n, static_cast<unsigned long long>(INT_MAX)));
    };
    const unsigned long long eta = (*value)["eta"].get<unsigned long long>();
    // Whole hours, not a time of day: a wait of a day and more shows as such.
    model->setNumberInQueue(clampToInt((*value)["position"].get<unsigned long long>()));
    // An eta of 93784 gives 26 hours with 184 left over, which is 3 minutes; the last 4 seconds
    // are dropped.
    model->setWaitTimeHours(clampToInt(eta / 3600));
    model->setWaitTimeMinutes(static_cast<int>((eta % 3600) / 60));
    // A dialog already showing the wait has its numbers updated in place. One that is hidden or
    // showing a failure is set up again below; the reset there leaves the numbers just written
    // alone.
    if (model->gameQueueVisible() && !model->oops())
        return;
    _showQueueDialog();
    model->setLooking(true);
}

void QueueController::_onMachineReady(const nlohmann::json& message)
{
    const auto value = message.find("value");
    if (value == message.end()) {
        qCWarning(queueController) << "Message dont have [value] field : " << logSafe(message);
        return;
    }
    // Both fields are checked before use, since get() throws on a wrong type. A start without them
    // changes nothing and leaves the deadlines running.
    if (!value->is_object() || !value->contains("token") || !value->contains("appId") ||
        !(*value)["token"].is_string() || !isCount((*value)["appId"])) {
        qCWarning(queueController) << "[value] field dont have [token] or [appId] field : " << logSafe(message);
        return;
    }
    const std::string token = (*value)["token"].get<std::string>();
    const unsigned appId = (*value)["appId"].get<unsigned>();
    // The queue repeats a start already sent: the wait goes on, and so do its time-outs.
    if (_tokenUsed(token)) {
        qCInfo(queueController) << "The start with this token was sent already";
        return;
    }
    // When the start flow is still on and the machine is for the game it asked for, the stream
    // starts without a question. Otherwise token and game are stored and the dialog asks;
    // startPressed() later sends exactly this pair.
    if (_isStreamStartingV2() && appId == _gameId.load()) {
        startStreaming(token, static_cast<int>(appId));
    } else {
        _token = token;
        _gameId.store(appId);
        _stateTimer->stop();
        _showMachineFound();
    }
    // Without a callback the window counts as active, so no alert sounds. The alert also needs an
    // "added" message seen earlier and a wait longer than machineFoundAlertMs: a machine found at
    // once disturbs nobody.
    const bool active = !_links.mainWindowActive || _links.mainWindowActive();
    if (!active && _inLineSince && _clock() - *_inLineSince > std::chrono::milliseconds(_timings.machineFoundAlertMs)) {
        qCInfo(queueController) << "Machine found while the window is away: sound and tray pop-up";
        showVMFound();
    }
    qCInfo(queueController) << "Stop both timers";
    _checkAddedTimeoutTimer();
    _stateTimer->stop();
}

void QueueController::_onServerClosed(const nlohmann::json& message)
{
    const auto value = message.find("value");
    if (value == message.end() || !value->is_string()) {
        qCWarning(queueController) << "Message dont have [value] field : " << logSafe(message);
        return;
    }
    const std::string why = value->get<std::string>();
    if (why == cWsClosed_Unauthenticated) {
        qCInfo(queueController) << "Queue socket closed by server: Unauthenticated"
                                << "- refreshing the token before reconnecting";
        // Set before the refresh, so that the ordinary retry after the close cannot reconnect with
        // the refused token meanwhile.
        _noReconnect.store(true);
        _recoverUnauthenticated();
    } else if (why == cWsClosed_AuthTimeout || why == cWsClosed_ShuttingDown) {
        qCInfo(queueController) << "Queue socket closed by server:" << QString::fromStdString(why)
                                << "- reconnecting with backoff";
    } else {
        // An unknown reason is treated like the two known harmless ones: only logged here, with
        // the retry left to _onSocketClosed().
        qCWarning(queueController) << "Queue socket closed, unrecognised reason:" << QString::fromStdString(why)
                                   << "- reconnecting with backoff";
    }
}

void QueueController::_recoverUnauthenticated()
{
    ++_unauthenticated;
    // The same refusal again and again would otherwise hammer the service every 3 s.
    const int shift = std::min(_unauthenticated - 1, 5);
    // The delay doubles with each refusal in a row: from a base of 3000 ms the first waits 3000,
    // the second 6000, the fourth 24000. The shift stops at 5, or 32 times the base, which also
    // keeps it from overflowing; cMaxDelayMs caps the result.
    const int delay = std::min(_timings.unauthenticatedRetryMs << shift, QueueReconnectPolicy::cMaxDelayMs);
    UserController* user = _controller->userCtrl();
    // The task may outlive this object, so it carries a guarded pointer and plain copies, never
    // "this".
    QPointer<QueueController> self(this);
    _runTask([self, user, delay] {
        UserController::Result result;
        const bool refreshed = user && user->updateInfo(&result);
        const int status = result.status;
        // Posted to the application object, which outlasts this one; the pointer is tested on the
        // GUI thread, right before use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, refreshed, status, delay] {
                if (!self)
                    return;
                // Only the service's refusal ends the session; a network fault is waited out.
                if (!refreshed && (status == 401 || status == 403)) {
                    qCWarning(queueController) << "The session was refused, signing out";
                    if (self->_links.signOut)
                        self->_links.signOut();
                    // The block is left on, so nothing reconnects until a forced start, such as
                    // that of a new sign-in.
                    return;
                }
                if (!refreshed)
                    qCWarning(queueController)
                        << "Refreshing the user failed with status" << status << "- trying the queue again later";
                // Reached after a successful refresh and after a network fault alike. The forced
                // start lifts the block; if the service refuses again, its notice leads back here
                // with a longer delay.
                emit self->stopReconnectTimer();
                self->_later(delay, [self] {
                    if (self)
                        self->startQueueWS(true);
                });
            },
            Qt::QueuedConnection);
    });
}

int QueueController::enqueue(unsigned gameId)
{
    // Runs the request on the calling thread and blocks it until the answer, hence the timers are
    // driven by signals. Returns 1 when the game is in line, otherwise a value from
    // cEnqueueResults, with 0 for a failure that has no listed code.
    qCInfo(queueController) << "enqueue: starting Added timer";
    // A new wait: a token the service hands out again is this wait's own.
    _enqueues.fetch_add(1);
    // Started before the request, because the queue's messages can overtake the reply: started
    // afterwards, it could set again a deadline those messages had already met.
    emit startAddedTimeoutTimer();
    Cloud::Actions::Streaming::Enqueue request(gameId);
    request.setApiVersion("v2");
    if (_sender && request.execute(_sender)) {
        // _onMachineReady() compares this with the message's appId to decide whether to start
        // without asking.
        _gameId.store(gameId);
        // The start flow leaves its spinner counted up for the wait.
        _waitHoldsSpinner.store(true);
        return 1;
    }
    qCInfo(queueController) << "enqueue: stop Added timer";
    emit stopAddedTimeoutTimer();
    const nlohmann::json reply = request.jsonResp();
    if (reply.is_null()) {
        qCWarning(queueController) << "   Json was not accepted!";
        return 0;
    }
    qCWarning(queueController) << "   Json error: " << logSafe(reply);
    const std::optional<int> code = errorCode(reply);
    // The upper bound follows the table's length: with six entries, 340006 is the last code
    // accepted and 340007 gives 0. An entry added to the table widens the range by itself.
    if (!code || *code < cFirstEnqueueError || *code >= cFirstEnqueueError + int(std::size(cEnqueueResults)))
        return 0;
    return cEnqueueResults[*code - cFirstEnqueueError];
}

void QueueController::startStreaming(const std::string& token, int gameId)
{
    // The one gate to a start, for the automatic way and the button alike. The empty test covers a
    // press before any machine was offered; the other drops a second press or a repeated message.
    if (token.empty() || _tokenUsed(token)) {
        qCInfo(queueController) << "The start with this token was sent already";
        return;
    }
    // Noted before the request goes out, since the queue may repeat its message while the request
    // is still running.
    _startedToken = token;
    _startedIn = _enqueues.load();
    _startV2(token, gameId);
}

bool QueueController::_tokenUsed(const std::string& token) const
{
    // A token counts as used only within the wait it was sent in: sent when the count was 1, it is
    // refused while the count is 1 and accepted again once enqueue() makes it 2.
    return token == _startedToken && _startedIn == _enqueues.load();
}

void QueueController::_startV2(const std::string& token, int gameId)
{
    // Everything the task needs is copied here, on the caller's thread, so the task itself never
    // reads a member of this object.
    QPointer<QueueController> self(this);
    Cloud::Messages::Sender* sender = _sender;
    StreamingController* streaming = _links.streaming;
    Core::User* user = _links.user;
    VtrlUI::UIModel* model = _controller->uiModel();
    _runTask([self, sender, streaming, user, model, token, gameId] {
        qCInfo(queueController) << "Starting streaming v2... : " << gameId;
        if (streaming)
            streaming->setStreamStartingV2(true);
        Cloud::Actions::Streaming::StartStreamingV2 start(token);
        start.setApiVersion("v2");
        const bool ok = sender && start.execute(sender);
        const nlohmann::json reply = start.jsonResp();
        // Every step that touches the dialogs or the models is the GUI thread's.
        const auto onGui = [self](std::function<void(QueueController*)> work) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, work = std::move(work)] {
                    if (self)
                        work(self.data());
                },
                Qt::QueuedConnection);
        };
        // Null when the reply has no "data"; the test below then fails before anything is read
        // through it.
        const nlohmann::json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
        if (ok && data && data->is_object() && data->contains("sessionId") && (*data)["sessionId"].is_string() &&
            !(*data)["sessionId"].get<std::string>().empty()) {
            const std::string sessionId = (*data)["sessionId"].get<std::string>();
            qCInfo(queueController) << "Got the game session ID: " << QString::fromStdString(sessionId);
            // Session and gateways are stored before the start is posted to the GUI thread, so its
            // handlers find both in place. The starting flag stays on here and is cleared by the
            // "started" message.
            if (user)
                user->setStreamInfo(std::string(), sessionId);
            // The session's gateways come with the start; the session start fetches none then.
            if (streaming && data->contains("gateways") && (*data)["gateways"].is_array())
                streaming->setGatewayList((*data)["gateways"]);
            onGui([model, gameId](QueueController* queue) {
                if (model)
                    emit model->requestStartSteraming(gameId);
                queue->_hideGameQueue();
            });
            return;
        }
        if (ok) {
            qCWarning(queueController) << "   The start's reply has no session id";
        } else if (reply.is_null()) {
            qCWarning(queueController) << "   Json was not accepted!";
        } else {
            qCWarning(queueController) << "   Json error: " << logSafe(reply);
        }
        // A reply that succeeded but lacks a session id gets no code, so it matches none of the
        // cases below and ends in the general failure dialog.
        const std::optional<int> code = ok ? std::nullopt : errorCode(reply);
        // Cleared for every failure, before the GUI thread chooses what to show, so a later
        // machine is offered in the dialog and not started unasked.
        if (streaming)
            streaming->setStreamStartingV2(false);
        onGui([code](QueueController* queue) {
            // An empty optional equals no number, so a missing code passes all four tests.
            // Maintenance is logged only and leaves the dialog as it is.
            if (code == cMaintenance) {
                qCWarning(queueController) << "   We got Maintenance, but we shouldn't be here!";
                return;
            }
            if (code == cLaunchedElsewhere) {
                queue->_showLaunchedElsewhere();
                return;
            }
            if (code == cSubscriptionNeeded) {
                queue->_hideGameQueue();
                emit queue->subscriptionNeeded();
                return;
            }
            if (code == cUserBlocked) {
                queue->_hideGameQueue();
                emit queue->userBlocked();
                return;
            }
            queue->_showOops(caption(GTexts::Txt_Cpp_WeUnableToStartGame));
        });
    });
}

nlohmann::json QueueController::getGameInfo(int gameId)
{
    // Blocks the caller until the answer is there. A failed request and a reply without "data"
    // both give a JSON null, which the caller has to test for.
    Cloud::Actions::Vanstore::GameInfo request(static_cast<unsigned>(gameId));
    if (_sender && request.execute(_sender)) {
        const nlohmann::json reply = request.jsonResp();
        if (reply.is_object() && reply.contains("data"))
            return reply["data"];
    }
    qCWarning(queueController) << "Failed to get game info: " << request.resCode();
    return nullptr;
}

void QueueController::dequeue()
{
    // Marks the spinner as raised here, so that dequeueFinish() lowers it only if this method had
    // raised it.
    _spinnerShown = true;
    _spinner(true);
    Cloud::Messages::Sender* sender = _sender;
    _runTask([sender] {
        qCInfo(queueController) << "Sending dequeue";
        Cloud::Actions::Streaming::Dequeue request;
        request.setApiVersion("v2");
        if (sender)
            request.execute(sender);
    });
    // The end comes after a fixed delay, whatever the request brings. A "canceled" message may
    // finish first; the second pass then finds _spinnerShown false and lowers nothing.
    _later(_timings.dequeueFinishMs, [this] { dequeueFinish(); });
}

void QueueController::dequeueFinish()
{
    qCInfo(queueController) << "dequeueFinish";
    // Also when it waits behind another dialog.
    _hideGameQueue();
    // Whichever way the wait ends, nothing of it may fire afterwards.
    _stateTimer->stop();
    // Stopped directly and not through the signal: this runs on the GUI thread, and the deadline
    // must be dead before the method returns.
    _addedTimer->stop();
    _setStreamStartingV2(false);
    if (_spinnerShown) {
        _spinnerShown = false;
        _spinner(false);
    }
}

void QueueController::startPressed()
{
    // Uses the pair stored by _onMachineReady(). Pressing twice sends one start, because
    // startStreaming() refuses a token it has already sent in this wait.
    startStreaming(_token, static_cast<int>(_gameId.load()));
}

void QueueController::showVMFound()
{
    playVMFound();
    if (SysTrayController* tray = _controller->sysTrayCtrl())
        tray->showPopupMessage(MachineFound);
}

void QueueController::playVMFound()
{
    if (_links.audio)
        _links.audio->playVMFound();
}

void QueueController::_onAddedTimeout()
{
    qCWarning(queueController) << "Queue added timeout!";
    _addedTimer->stop();
    // exchange() takes the hold and clears it in one step, so of this method and
    // _checkAddedTimeoutTimer() only one can lower the spinner for a given wait.
    if (_waitHoldsSpinner.exchange(false))
        _spinner(false);
    _showOops(caption(GTexts::Txt_Cpp_ThisQueueNotActive));
}

void QueueController::_onStateTimeout()
{
    qCWarning(queueController) << "Queue state timeout!";
    _stateTimer->stop();
    // The failure dialog is the end of this wait; an added deadline still running would put it up
    // a second time.
    _addedTimer->stop();
    _showOops(caption(GTexts::Txt_Cpp_ThisQueueNotActive));
}

void QueueController::onFocusIn()
{
    _focused.store(true);
    const Core::Net::Websocket::Client* client = _controller->wsClient();
    // A socket still connecting is left to finish. Otherwise the start is forced, so the user who
    // comes back waits for no backoff and an earlier block is lifted.
    if (client && !client->isQueueConnected() && !client->isQueueConnecting()) {
        qCInfo(queueController) << "\tFocus in, ws not connected. Connecting...";
        startQueueWS(true);
    }
}

void QueueController::_onFocusOut()
{
    _focused.store(false);
    // Start of the time away that startQueueWS() measures against focusOutLimitS.
    _focusLost = _clock();
}

void QueueController::_later(int ms, std::function<void()> work)
{
    // With this object as context, the work runs on its thread and is dropped if the object is
    // destroyed first. That is why callers may capture "this".
    QTimer::singleShot(ms, this, std::move(work));
}

void QueueController::_runTask(std::function<void()> task)
{
    // Requests, each bounded by its time limit, on the request sender's pool.
    if (_sender)
        _sender->pool().start(std::move(task));
    else
        QThreadPool::globalInstance()->start(std::move(task));
}

VtrlUI::QueueModel* QueueController::_queueModel() const
{
    // Null while either model is missing; callers must test the result.
    VtrlUI::UIModel* model = _controller->uiModel();
    return model ? model->queueModel() : nullptr;
}

void QueueController::_hideGameQueue()
{
    VtrlUI::QueueModel* model = _queueModel();
    if (!model)
        return;
    // Wherever it waits: behind another dialog it would come back empty.
    if (Global::ModalsController* modals = _controller->modalsCtrl())
        modals->dialogClosed(Global::ModalsController::QueueDialog);
    // Closing the dialog does not clear its flags, and a leftover one would show up the next time
    // it opens.
    _resetStates(model);
}

void QueueController::_resetStates(VtrlUI::QueueModel* model)
{
    // Clears the flags that choose what the dialog shows, and the reason text. Queue number and
    // waiting time stay, which lets _onQueueState() write them before it opens the dialog.
    model->setLooking(false);
    model->setMachineFound(false);
    model->setTimesOut(false);
    model->setOops(false);
    model->setOopsAdmin(false);
    model->setOopsReason(QString());
    model->setLaunchedElsewhere(false);
    model->setLeaveVisible(false);
}

// A dialog already up changes in place: closing and queueing it again would put it behind
// whatever else waits. The dialog queue never holds an index twice.
VtrlUI::QueueModel* QueueController::_showQueueDialog()
{
    VtrlUI::QueueModel* model = _queueModel();
    if (!model)
        return nullptr;
    // Cleared before showing; the caller then sets its one flag on the returned model, so two
    // faces are never on together. A null return means there is nothing to set.
    _resetStates(model);
    if (Global::ModalsController* modals = _controller->modalsCtrl())
        modals->showDialog(Global::ModalsController::QueueDialog);
    return model;
}

void QueueController::_showOops(const QString& reason)
{
    if (VtrlUI::QueueModel* model = _showQueueDialog()) {
        // Set after the reset, which empties it, and before the flag, so the text is there when
        // the view reacts to the flag.
        model->setOopsReason(reason);
        model->setOops(true);
    }
}

void QueueController::_showOopsAdmin(const QString& reason)
{
    if (VtrlUI::QueueModel* model = _showQueueDialog()) {
        // Kept apart from the ordinary failure because a later queue state replaces that one,
        // while this notice stays up until something closes it or shows another.
        model->setOopsReason(reason);
        model->setOopsAdmin(true);
    }
}

void QueueController::_showMachineFound()
{
    if (VtrlUI::QueueModel* model = _showQueueDialog())
        model->setMachineFound(true);
}

void QueueController::_showLaunchedElsewhere()
{
    if (VtrlUI::QueueModel* model = _showQueueDialog())
        model->setLaunchedElsewhere(true);
}

void QueueController::showAlert(const QString& type, const QString& description)
{
    VtrlUI::UIModel* model = _controller->uiModel();
    VtrlUI::AlertModel* alert = model ? model->alertModel() : nullptr;
    if (!alert)
        return;
    // Made visible last, so the alert never appears with the previous one's type or text.
    alert->setType(type);
    alert->setDescription(description);
    alert->setAlertVisible(true);
}

void QueueController::_checkAddedTimeoutTimer()
{
    // Does nothing once the deadline has passed or been stopped, so each handler can call it
    // without checking.
    if (!_addedTimer->isActive()) {
        qCDebug(queueController) << "Added timer is not active!";
        return;
    }
    emit stopAddedTimeoutTimer();
    // The exchange stands last, so the hold is given up only when the spinner is really lowered.
    // If an earlier test fails, the flag survives for _onAddedTimeout() or a later call.
    if (_isStreamStartingV2() && _links.user && _links.user->pageSpinner() > 0 && _waitHoldsSpinner.exchange(false))
        _spinner(false);
}

void QueueController::_setStreamStartingV2(bool on)
{
    if (_links.streaming)
        _links.streaming->setStreamStartingV2(on);
}

bool QueueController::_isStreamStartingV2() const
{
    // Without a streaming controller this is false, and a machine found is then offered in the
    // dialog instead of started at once.
    return _links.streaming && _links.streaming->isStreamStartingV2();
}

void QueueController::_spinner(bool on)
{
    // The spinner is counted, so each switch-on needs one matching switch-off; _spinnerShown and
    // _waitHoldsSpinner record which ones are still owed.
    if (_links.user)
        _links.user->enablePageSpinner(on);
}

} // namespace Controllers
