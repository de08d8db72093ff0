// Stream-host choice and reconnection of the application controller.
#include "controller/Controller.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "cloud/ErrorSender.h"
#include "controllers/ModalsController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "events/Events.h"
#include "net/Client.h"
#include "net/HostOverrides.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "net/Statistic.h"
#include "net/Streamer.h"
#include "net/WSPinger.h"
#include "platform/IPlatform.h"
#include "video/GLUnderItem.h"
#include "view/SpeedtestModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

namespace Global {

namespace {

// Indexed directly by the WSConnState value, so the order must follow that enum and a new state
// needs its own text here.
const char* const cWSConnStateStr[] = {"-- Idle", "?? Looking for WS", "?? Probe Preferred", "?? Probe Twin",
                                       "++ Have Stream"};

QString text(GTexts::TextIDs id)
{
    // Before the texts are loaded this gives an empty string, so messages may be sent without
    // words but nothing is dereferenced.
    return TextsManager::_gTexts ? TextsManager::_gTexts->get(id) : QString();
}

// Limit for a single connection attempt; a host that is probed twice can hold its pool thread for
// 4000 ms.
constexpr int cProbeTimeoutMs = 2000;
// Wait before looking again when another reconnection is still in progress.
constexpr int cBusyRetryMs = 1500;

} // namespace

// GUI thread: the pings belong to the generation that asked for them.
void Controller::_pingGateways(const nlohmann::json& gateways, const QString& query, bool priority)
{
    // Remembered so that _onPingsReady can tell whether the session that asked has ended in the
    // meantime.
    _pingsGeneration = _sessionGeneration.load();
    _netManager->pingGateways(gateways, query, priority, nullptr);
}

void Controller::_onPingsReady()
{
    if (_shuttingDown.load()) {
        qCDebug(controller) << "\tIgnoring a queued pingsReady: shutting down";
        return;
    }
    if (_pingsGeneration != _sessionGeneration.load()) {
        qCDebug(controller) << "\tIgnoring the pings of an ended session";
        return;
    }
    qCDebug(controller) << "Pings are ready, let's go";
    Core::Net::InitialStatistics::GatewayList gateways;
    // The gateways and their pings go to the statistics before the first host is tried.
    for (const auto& [host, ping] : _netManager->getGateways())
        gateways.emplace_back(host.toStdString(), ping);
    _statistic->setGateways(gateways);
    _startWSConnection(Idle);
}

bool Controller::_startWSConnection(WSConnState state)
{
    qCDebug(controller) << "Set progress to WSConnection";
    _streaming->setStreamStartProgress(VtrlUI::StreamModel::WSConnection, 1, 4);
    return tryNextHost(state);
}

// Picks the next address and hands it to tryHost. A preferred gateway comes first whatever the
// state; after a live stream it is the twin; a failed twin or preferred probe ends the attempt
// with a message; otherwise the next address that was not skipped is taken. True means that a
// probe was started, not that a connection exists.
bool Controller::tryNextHost(WSConnState state)
{
    // The check is left out for ProbeTwin and HaveStream, so a reconnection of a running stream
    // goes on to its twin without it.
    if (state != ProbeTwin && state != HaveStream && _platform && !_platform->checkInternetConnection()) {
        qCWarning(controller) << "It seems there is no internet connection, aborting...";
        emit noconnect();
        return false;
    }
    std::optional<QString> url;
    if (_streaming->hasPreferredGW()) {
        url = QString::fromStdString(_streaming->preferredGW());
        // Cleared on use, so a failed preferred gateway is not chosen again on the next call.
        _streaming->clearPreferred();
        qCInfo(controller) << "Has preferred GW, connecting:" << *url;
    } else if (state == HaveStream) {
        // The state becomes ProbeTwin before the probe goes out, so _afterProbe and
        // _onConnectionLost treat a failure as a failed twin and schedule a retry.
        url = QString::fromStdString(wsClient()->getTwinURL(true));
        qCInfo(controller) << "Had stream, try next twin:" << *url;
        _setWSConnState(ProbeTwin);
        _twinTried.store(true);
    } else if (state == ProbeTwin) {
        qCInfo(controller)
            << "Had tried twin but unsuccessfully, aborting... terminateMessage(CONNECTION TO SERVER IS NOT STABLE)";
        checkErrors();
        // Errors seen by the pinger point to the user's network and select the unstable connection
        // message; without them the general failure signal is sent.
        const Core::Net::WSPinger* pinger = _netManager->pinger();
        if (pinger && pinger->haveErrors())
            emit terminateMessage(text(GTexts::Txt_Cpp_ConnectionNotStable),
                                  text(GTexts::Txt_Cpp_MayBeProblemWithNetwork), "unstableConnection", 0, false);
        else
            emit ooops();
        return false;
    } else if (state == ProbePreferred) {
        qCInfo(controller)
            << "Probe preferred unsuccessfully, aborting... terminateMessage(CONNECTION TO SERVER IS NOT STABLE)";
        emit terminateMessage(text(GTexts::Txt_Cpp_ConnectionNotStable), text(GTexts::Txt_Cpp_MayBeProblemWithNetwork),
                              "unstableConnection", 0, false);
        return false;
    } else {
        // Each call to nextStreamURL moves on to a further candidate, so the loop below ends at
        // the first one not skipped or when none is left. The lock is held for one lookup at a
        // time.
        url = _netManager->nextStreamURL();
        const auto skipped = [this](const QString& candidate) {
            std::lock_guard<std::mutex> guard(_skippedLock);
            return _skippedHosts.contains(candidate);
        };
        while (url && skipped(*url)) {
            qCDebug(controller) << *url << "has been skipped";
            url = _netManager->nextStreamURL();
        }
    }
    // This timer watched the previous channel; left running, it could start a reconnection during
    // the new probe. _afterProbe starts it again once a channel is up.
    requestTimerStop(Timer::NoSync);

    if (url && !url->isEmpty()) {
        if (const std::optional<float> ping = _netManager->currentStreamPing();
            ping && _model && _model->speedtestModel())
            _model->speedtestModel()->setSessionPing(*ping);
        return tryHost(url->toStdString());
    }

    // The priority gateways gave no further host but the list is not empty, so the user is asked.
    // The attempt continues from the dialog, through _onPriorityTick or priorityContinue.
    if (_usePriorityGateways.load() && _streaming->gatewaysCount(false) > 0) {
        showPriorityDialog();
        return false;
    }
    setControllersOperateMode(Core::Events::Controllers::Navigation);
    qCInfo(controller) << "No hosts left, aborting...";
    if (_savedTerminate) {
        // A copy, so the texts stay valid even if a slot connected to terminateMessage changes the
        // saved message.
        const Terminate saved = *_savedTerminate;
        qCDebug(controller) << "Using saved last terminate:" << saved.title;
        // Either the code or a word in the title is enough to choose the report. A saved message
        // that matches neither is still shown, but not reported.
        if (saved.code == "no_res" || saved.title.contains("RESOURCE", Qt::CaseInsensitive))
            reportError(ErrorSender::NoResources, {});
        else if (saved.code == "no_apps" || saved.title.contains("FEELING", Qt::CaseInsensitive))
            reportError(ErrorSender::NoApps, {});
        emit terminateMessage(saved.title, saved.message, saved.icon, 0, false);
        return false;
    }
    qCDebug(controller) << "Emit terminateMessage(WE COULD NOT CONNECT YOU)";
    checkErrors();
    emit terminateMessage(text(GTexts::Txt_Cpp_WeCouldNotConnectYou), text(GTexts::Txt_Cpp_ThereMayBeNetworkProblem),
                          "badConnection", 0, false);
    return false;
}

// Runs on the GUI thread up to the probe; the probe blocks a pool thread for up to twice its
// limit, and its result comes back here for the control channel's start.
bool Controller::tryHost(const std::string& url)
{
    const QUrl parsed(QString::fromStdString(url));
    const std::string host = parsed.host(QUrl::FullyDecoded).toStdString();
    // An address without a port uses 443.
    const std::string port = std::to_string(parsed.port(443));
    qCDebug(controller) << "Stream parameters, URL: " << QString::fromStdString(url);
    qCDebug(controller) << "Starting WebSocket client...";
    _statistic->resetFrameCounters();

    // Falls back from the window's screen to the primary one and then to the first listed. With no
    // screen at all, the defaults of 1920x1080 at 60 Hz remain.
    QScreen* screen = _window ? _window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().constFirst();
    QSize pixels(1920, 1080);
    float ratio = 1.0f;
    float refresh = 60.0f;
    QRect geometry(0, 0, 1920, 1080);
    int traySize = 0;
    if (screen) {
        ratio = static_cast<float>(screen->devicePixelRatio());
        // Qt gives the size in logical pixels, so it is scaled to device pixels: 1536x864 at a
        // ratio of 1.25 becomes 1920x1080.
        pixels = QSize(static_cast<int>(std::lround(screen->size().width() * ratio)),
                       static_cast<int>(std::lround(screen->size().height() * ratio)));
        refresh = static_cast<float>(screen->refreshRate());
        traySize = pixels.height() - screen->availableGeometry().height();
        geometry = screen->geometry();
    }
    if (Core::UI::GLUnderItem* item = eventsTarget()) {
        item->reinit();
        item->setAspectRatio(_settings->advancedSetting(Settings::Advanced_AspectRatio));
        if (_platform)
            _platform->setLockCursor(_settings->advancedSetting(Settings::Advanced_LockCursor));
    }
    _speedVerdictArmed.store(true);
    saveRefreshRate(refresh);
    saveScreenSize(pixels, ratio);
    saveTraySize(traySize);
    saveScreenGeometry(geometry);

    // In these two states a failure gives the host up, so it gets a second attempt. A twin is
    // probed once, because _scheduleReconnectRetry repeats it anyway.
    const bool twice = _wsConnState.load() == LookingForWS || _wsConnState.load() == ProbePreferred;
    // Numbers the probes, so the result of an older one is dropped when a newer one has been
    // started. reconnectNextHost also compares this number to learn whether a probe went out.
    const quint64 ticket = ++_probeTicket;
    const quint64 generation = _sessionGeneration.load();
    _startTask([this, url, host, port, twice, ticket, generation] {
        // These copies are made in the task from captured strings; the probe itself touches no
        // controller state.
        const QString name = QString::fromStdString(host);
        const QString portText = QString::fromStdString(port);
        const bool reached = _probeHost(name, portText) || (twice && _probeHost(name, portText));
        runForSession(generation, [this, url, host, port, reached, ticket] {
            if (ticket == _probeTicket)
                _afterProbe(url, host, port, reached, _probeFromReconnect);
        });
    });
    return true;
}

// Continues on the GUI thread with the probe's result. An unreachable twin is retried on a timer,
// and an unreachable first host is skipped in favour of the next; a reachable host gets its
// control channel started.
void Controller::_afterProbe(const std::string& url, const std::string& host, const std::string& port, bool reached,
                             bool fromReconnect)
{
    // Reset at once so that the mark does not carry over to the next probe; the caller's value is
    // still held in fromReconnect.
    _probeFromReconnect = false;
    const WSConnState state = _wsConnState.load();
    if (!reached) {
        qCWarning(controller) << "Could not reach" << QString::fromStdString(host) << "in time, skipping this attempt";
        if (state == ProbeTwin) {
            qCWarning(controller) << "WS host unreachable during twin probe, scheduling retry...";
            _scheduleReconnectRetry();
        } else if (state == LookingForWS || state == ProbePreferred) {
            qCWarning(controller) << "WS host unreachable on session start, trying the next gateway...";
            {
                std::lock_guard<std::mutex> guard(_skippedLock);
                // The full address is stored, not just the host name, because tryNextHost compares
                // it with whole addresses.
                _skippedHosts.append(QString::fromStdString(url));
            }
            // Even with no delay this runs from the event loop, after the busy flag below has been
            // cleared. Called directly, it would find the flag set and wait another 1500 ms.
            _scheduleNextHost(state, std::chrono::milliseconds(0));
        }
        if (fromReconnect)
            _reconnectInProgress.store(false);
        return;
    }
    requestTimerStop(Timer::NoSync);
    const QString speedHost = QString::fromStdString(host);
    Core::Net::NetManager* net = _netManager;
    // Started in the background, so the channel start below does not wait for it;
    // reconnectNextHost cancels it by the session's host.
    _startTask([net, speedHost] { net->speedTest(speedHost); });
    QElapsedTimer clock;
    clock.start();
    const Core::User* user = theUser();
    const bool started = _netManager->startWSClient(host, port, user ? user->queryString() : std::string(),
                                                    _statistic->screenSize().width(), _statistic->screenSize().height(),
                                                    _usePriorityGateways.load(), _refreshRate);
    qCInfo(controller) << "WS client start for" << speedHost << (started ? "ok" : "FAILED") << "in" << clock.elapsed()
                       << "ms";
    // Released whether or not the start succeeded, since a flag left set would make
    // reconnectNextHost return at once from then on.
    if (fromReconnect)
        _reconnectInProgress.store(false);
    if (started) {
        _statistic->logStartStream();
        _sessionActive.store(true);
        _sessionInProgress.store(true);
        // If no stream follows, this timer leads to _handleNoStream and so to a reconnection.
        requestTimerStart(Timer::NoSync, _sessionGeneration.load());
        if (Core::User* current = theUser())
            current->setSessionHost(host);
        setControllersOperateMode(Core::Events::Controllers::Server);
        return;
    }
    if (state == ProbeTwin) {
        qCWarning(controller) << "WS start failed during twin probe, scheduling retry...";
        _scheduleReconnectRetry();
    }
}

// Checks only that a TCP connection can be opened. The socket is local to the calling pool thread
// and waitForConnected blocks without needing an event loop, so this must not be called on the GUI
// thread.
bool Controller::_probeHost(const QString& host, const QString& port)
{
    QTcpSocket socket;
    socket.connectToHost(Core::Net::HostOverrides::resolve(host), port.toUShort(), QIODevice::ReadWrite,
                         QAbstractSocket::AnyIPProtocol);
    const bool connected = socket.waitForConnected(cProbeTimeoutMs);
    socket.abort();
    return connected;
}

void Controller::_scheduleNextHost(WSConnState state, std::chrono::milliseconds delay)
{
    // The generation and the state are checked again when the timer fires, because a stop or a new
    // connection may have come in between. Both an inactive and an expired reconnect window end
    // the chain, as remainingTime is then -1 or 0.
    const quint64 generation = _sessionGeneration.load();
    QTimer::singleShot(delay, this, [this, state, generation] {
        if (generation != _sessionGeneration.load() || _wsConnState.load() != state ||
            _timer(Timer::ReconnectWindow)->remainingTime() <= 0)
            return;
        if (_reconnectInProgress.load())
            _scheduleNextHost(state, std::chrono::milliseconds(cBusyRetryMs));
        else
            tryNextHost(state);
    });
}

void Controller::_scheduleReconnectRetry()
{
    const quint64 generation = _sessionGeneration.load();
    // The window is started only when it is not running, so repeated retries cannot extend the
    // total time allowed for reconnecting.
    if (!isTimerActive(Timer::ReconnectWindow))
        requestTimerStart(Timer::ReconnectWindow, generation);
    requestTimerStart(Timer::TwinRetry, generation);
}

void Controller::_onTwinRetry()
{
    if (_reconnectInProgress.load() || _wsConnState.load() != ProbeTwin || !isTimerActive(Timer::ReconnectWindow))
        return;
    qCInfo(controller) << "Retrying twin connection while the 40s window is active...";
    // Set back to HaveStream so that tryNextHost asks for the twin again; with ProbeTwin it would
    // take the branch that gives up.
    _setWSConnState(HaveStream);
    reconnectNextHost();
}

// GUI thread. The teardown moves the session generation on; the reconnection belongs to the
// generation after it, so a stop that comes in between drops it before a channel starts.
void Controller::reconnectNextHost()
{
    // The exchange tests and sets the flag in one step, so overlapping triggers such as a socket
    // failure and the no-sync timer start one reconnection only.
    if (_reconnectInProgress.exchange(true))
        return;
    // Read before the teardown, then set again after it, because the choice of the next host
    // depends on what was going on when the connection was lost.
    const WSConnState saved = _wsConnState.load();
    qCInfo(controller) << "reconnectNextHost, WS Current state:" << cWSConnStateStr[saved];
    const Core::User* user = theUser();
    if (user && !user->sessionHost().empty()) {
        qCDebug(controller) << "Cancel speed test, if still running:" << QString::fromStdString(user->sessionHost());
        if (Core::Net::SpeedTester* tester = _netManager->speedTester())
            tester->cancelTest(QString::fromStdString(user->sessionHost()));
    }
    // The first connection failed here, so the twin of that address is put on the skip list and
    // tryNextHost passes over it.
    if (saved == LookingForWS) {
        const std::string twin = wsClient()->getCurrentTwinURL();
        qCInfo(controller) << QString::fromStdString(wsClient()->getCurrentURL())
                           << "failed, skipping twin:" << QString::fromStdString(twin);
        std::lock_guard<std::mutex> guard(_skippedLock);
        _skippedHosts.append(QString::fromStdString(twin));
    }
    stop(false);
    _netManager->stopWSClient();
    // Without a connection in progress there is nothing to restore. The teardown is done, but the
    // flag has to be released so that later reconnections can start.
    if (saved == Idle) {
        requestTimerStop(Timer::ReconnectWindow);
        _reconnectInProgress.store(false);
        return;
    }
    _setWSConnState(saved);
    runForSession(_sessionGeneration.load(), [this, saved] {
        qCDebug(controller) << "Going to reconnect...";
        _probeFromReconnect = true;
        // tryHost raises the ticket by one. If it was 7 and is still 7 afterwards, tryNextHost
        // ended without a probe and the flag is released here; at 8 that is left to _afterProbe.
        const quint64 ticket = _probeTicket;
        _startWSConnection(saved);
        // No probe went out: the attempt ended here.
        if (ticket == _probeTicket) {
            _probeFromReconnect = false;
            _reconnectInProgress.store(false);
        }
    });
}

void Controller::_onSocketClosed(unsigned code)
{
    // 1000 is the WebSocket code for a normal closure, which needs no reconnection.
    if (code == 1000)
        return;
    _onConnectionLost("\tSocket closed abnormal during twin probe, retrying...",
                      "\tSocket closed abnormal so we need to reconnect");
}

void Controller::_onSocketFailure()
{
    _onConnectionLost("\tSocket connect failed during twin probe, retrying...",
                      "\tSocket failure so we need to reconnect");
}

void Controller::_onOutOfPackets()
{
    // Opens the time limit if none is running, then reconnects directly, without the timed twin
    // retry that _onConnectionLost uses.
    if (!isTimerActive(Timer::ReconnectWindow))
        requestTimerStart(Timer::ReconnectWindow, _sessionGeneration.load());
    qCWarning(controller) << "\tStream out of packets so we need to reconnect";
    reconnectNextHost();
}

void Controller::_onConnectionLost(const char* duringTwin, const char* otherwise)
{
    if (!isTimerActive(Timer::ReconnectWindow))
        requestTimerStart(Timer::ReconnectWindow, _sessionGeneration.load());
    // A twin that fails is tried again after a pause, within the same window; in the other states
    // the reconnection starts immediately.
    if (_wsConnState.load() == ProbeTwin) {
        qCWarning(controller) << duringTwin;
        _scheduleReconnectRetry();
        return;
    }
    qCWarning(controller) << otherwise;
    reconnectNextHost();
}

void Controller::_handleNoStream()
{
    qCDebug(controller) << "Seems no sync after (ms)" << _timer(Timer::NoSync)->interval()
                        << ", trying twin if possible...";
    reconnectNextHost();
}

void Controller::_handleReconnectWindowExpired()
{
    qCDebug(controller) << "Seems no stream after 40s, aborting...";
    // With no internet the error report is left out and only the missing connection is signalled.
    if (_platform && !_platform->checkInternetConnection()) {
        qCWarning(controller) << "No internet connection after 40s, aborting...";
        emit noconnect();
        return;
    }
    checkErrors();
    const Core::Net::WSPinger* pinger = _netManager->pinger();
    if (pinger && pinger->haveErrors())
        emit terminateMessage(text(GTexts::Txt_Cpp_ConnectionIsNotStable),
                              text(GTexts::Txt_Cpp_ProblemWithNetworkConnection), "unstableConnection", 0, false);
    else
        emit ooops();
}

// The kinds are the service's numbers: the audio settings datagram's absence is 5 and the
// video one's 4, though the texts of those kinds name the other medium.
void Controller::checkErrors()
{
    const Core::User* user = theUser();
    qCWarning(controller) << "Checking errors, session id: "
                          << QString::fromStdString(user ? user->streamSessionID() : std::string());
    const Core::Net::WSPinger* pinger = _netManager->pinger();
    const Core::Net::Streaming::Streamer* media = streamer();
    // The checks follow the order in which a session is built up: gateway list, pings, control
    // channel, settings, media data. The first stage that was not reached decides the kind, and
    // OtherError remains when all were. If the channel connected but no audio settings came, the
    // later checks are not made.
    ErrorSender::Error kind = ErrorSender::OtherError;
    if (_streaming->gatewaysCount() == 0)
        kind = ErrorSender::EmptyGatewayList;
    else if (!pinger || pinger->numPings() == 0)
        kind = ErrorSender::PingError;
    else if (!wsClient()->wasConnected.load())
        kind = ErrorSender::GatewayConnection;
    else if (!media->audioSettingsSeen.load())
        kind = ErrorSender::VideoUdp;
    else if (!media->videoSettingsSeen.load())
        kind = ErrorSender::AudioUdp;
    else if (!media->videoDataSeen.load())
        kind = ErrorSender::VideoDecoding;
    else if (!media->audioDataSeen.load())
        kind = ErrorSender::AudioDecoding;
    reportError(kind, {});
}

std::vector<std::string> Controller::skippedHosts() const
{
    // The list is copied under the lock, so the caller can use the result without holding it.
    std::lock_guard<std::mutex> guard(_skippedLock);
    std::vector<std::string> hosts;
    for (const QString& host : _skippedHosts)
        hosts.push_back(host.toStdString());
    return hosts;
}

void Controller::showPriorityDialog()
{
    if (_model)
        _model->setPriorityTimer(20);
    if (_modals)
        _modals->showDialog(ModalsController::PriorityDialog);
    requestTimerStart(Timer::PriorityCountdown, _sessionGeneration.load());
    // Time spent on the dialog must not count against the reconnect window, which would otherwise
    // expire while the user decides.
    requestTimerStop(Timer::ReconnectWindow);
}

void Controller::_onPriorityTick()
{
    // Starting at 20, twenty ticks count down to 0 and the next one closes the dialog and goes on.
    // Without a model the first tick does so.
    if (_model && _model->priorityTimer() > 0) {
        _model->setPriorityTimer(_model->priorityTimer() - 1);
        return;
    }
    requestTimerStop(Timer::PriorityCountdown);
    if (_modals)
        _modals->dialogClosed();
    reconnectWithNoPriority();
}

void Controller::closePriorityDialog()
{
    requestTimerStop(Timer::PriorityCountdown);
    if (_modals)
        _modals->dialogClosed();
}

void Controller::priorityContinue()
{
    closePriorityDialog();
    requestTimerStart(Timer::ReconnectWindow, _sessionGeneration.load());
    reconnectWithNoPriority();
}

void Controller::priorityCancel()
{
    closePriorityDialog();
    restoreWindow();
    // The service is told to end the session by its id before the local teardown begins.
    if (const Core::User* user = theUser())
        _streaming->stopSession(user->streamSessionID());
    stop(true);
}

void Controller::reconnectWithNoPriority()
{
    // Must be cleared before pinging: tryNextHost would otherwise offer the dialog again once the
    // hosts run out. _afterProbe also passes the new value to the client.
    _usePriorityGateways.store(false);
    // The total is twice the gateway count, so five gateways give a progress range of 10.
    _streaming->setStreamStartProgress(VtrlUI::StreamModel::Pinging, 0, 2 * _streaming->gatewaysCount(false));
    const Core::User* user = theUser();
    _pingGateways(_streaming->gatewayList(), QString::fromStdString(user ? user->queryString() : std::string()), false);
    requestTimerStart(Timer::ReconnectWindow, _sessionGeneration.load());
}

} // namespace Global
