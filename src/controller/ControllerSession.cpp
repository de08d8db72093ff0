// Session lifecycle of the application controller: the start sequence, the milestones, the
// stream timers, the display parameters and the fixed teardown.
#include "controller/Controller.h"
#include "controllers/AudioController.h"
#include "controllers/DiscordController.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "controllers/ModalsController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "events/Events.h"
#include "net/BitrateController.h"
#include "net/Client.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "net/Statistic.h"
#include "net/Streamer.h"
#include "net/WSClientMessage.h"
#include "net/WSPinger.h"
#include "platform/IPlatform.h"
#include "video/GLUnderItem.h"
#include "video/IStreamRenderer.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "video/rs/Decoder.h"
#include "view/AudioModel.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace Global {

namespace {

// The delay between the streamer's request to stop and the check in _onNeedStop. It is slept
// through on a pool thread, so it does not hold up the interface.
constexpr int cStopCheckDelayMs = 1000;
// The longest time _waitForTasks blocks. After that it logs a warning and returns while the tasks
// are still running.
constexpr int cTaskWaitMs = 10000;

} // namespace

// Ties the signals of the network, the decoder and the timers to the session's handlers. Run it
// once only: connect does not replace an earlier connection, so a second run would make each
// handler react twice. The named objects used here without a check must already exist.
void Controller::_connectSessionRoad()
{
    // A queued signal stores a copy of its argument through Qt's meta-type system, so the type is
    // registered before the message signal is connected.
    qRegisterMetaType<Core::Net::WSClientMessage>("Core::Net::WSClientMessage");
    _streaming->setSession(_sender.get(), theUser());
    Core::Net::Websocket::Client* client = wsClient();
    Core::Net::Streaming::Streamer* media = streamer();
    connect(_timer(Timer::NoSync), &QTimer::timeout, this, &Controller::_handleNoStream);
    connect(_timer(Timer::ReconnectWindow), &QTimer::timeout, this, &Controller::_handleReconnectWindowExpired);
    connect(_timer(Timer::TwinRetry), &QTimer::timeout, this, &Controller::_onTwinRetry);
    connect(_timer(Timer::Idle), &QTimer::timeout, this, &Controller::_idle);
    connect(_timer(Timer::PriorityCountdown), &QTimer::timeout, this, &Controller::_onPriorityTick);
    // One tick takes one second off the figure that _onInactivity set. The test keeps it from
    // going below 0 if ticks continue after the end.
    connect(_timer(Timer::InactivityCountdown), &QTimer::timeout, this, [this] {
        if (_model && _model->timeout() > 0)
            _model->setTimeout(_model->timeout() - 1);
    });
    // A milestone or a loss counts only for the channel it came from: one that the client, the
    // streamer or the decoder emitted on its own thread just before a stop reaches this thread
    // after it.
    const auto live = [this](auto handler) {
        // The flag is read when the handler runs, not when the signal was sent, and that is what
        // catches late arrivals. The arguments are passed on by value.
        return [this, handler](auto... args) {
            if (_sessionActive.load())
                (this->*handler)(args...);
        };
    };
    connect(client, &Core::Net::Websocket::Client::descriptionReceived, this, live(&Controller::_onDescription));
    connect(media, &Core::Net::Streaming::Streamer::needStop, this, live(&Controller::_onNeedStop));
    connect(media, &Core::Net::Streaming::Streamer::jsonReceived, this, live(&Controller::_onMediaSettings));
    connect(media, &Core::Net::Streaming::Streamer::dataStarted, this, live(&Controller::_onAudioStarted));
    connect(media, &Core::Net::Streaming::Streamer::videoStarted, this, live(&Controller::_onVideoStarted));
    // The first synchronised picture ends the waits for it.
    connect(_videoDecoder, &Core::Video::FFMPEG::Decoder::hasSync, this, live(&Controller::_onSync),
            Qt::QueuedConnection);
    // Not wrapped in live: after exitSession the message that quits the app may arrive when the
    // session is already over, and the wrapper would swallow it. _onMessage does the session check
    // itself, after the quit.
    connect(client, &Core::Net::Websocket::Client::message, this, &Controller::_onMessage, Qt::QueuedConnection);
    connect(client, &Core::Net::Websocket::Client::inactivityTimer, this, live(&Controller::_onInactivity));
    if (Core::Net::WSPinger* pinger = _netManager->pinger()) {
        // Each host moves the bar twice, once when its ping starts and once when it is ready. That
        // is why _runStartSequence sets the total to two steps per gateway. Outside the Pinging
        // state late results leave the bar alone.
        const auto step = [this] {
            if (_streaming->streamStartProgress_State() == VtrlUI::StreamModel::Pinging)
                _streaming->setStreamStartProgress_Curr(_streaming->streamStartProgress_Curr() + 1);
        };
        connect(pinger, &Core::Net::WSPinger::hostStarted, this, step);
        connect(pinger, &Core::Net::WSPinger::hostReady, this, step);
        connect(pinger, &Core::Net::WSPinger::pingsReady, this, &Controller::_onPingsReady);
    }
    if (Core::Net::SpeedTester* tester = _netManager->speedTester())
        connect(tester, &Core::Net::SpeedTester::hostReady, this, &Controller::_onSpeedVerdict);
    // Every end of a session ends all it owns.
    const auto end = [this] { stop(true); };
    connect(this, &Controller::terminateMessage, this, [this, end] {
        if (_discord)
            _discord->clearPresence();
        end();
    });
    connect(this, &Controller::noResources, this, end);
    connect(this, &Controller::ooops, this, end);
    connect(this, &Controller::noconnect, this, end);
    connect(client, &Core::Net::Websocket::Client::socketClosed, this, live(&Controller::_onSocketClosed));
    connect(client, &Core::Net::Websocket::Client::socketFailure, this, live(&Controller::_onSocketFailure));
    connect(media, &Core::Net::Streaming::Streamer::streamOutOfPackets, this, live(&Controller::_onOutOfPackets));
    if (_platform) {
        connect(_platform, &Platform::IPlatform::inetDeviceChanged, this, [this] {
            qCWarning(controller) << "\tInternet device changed so we need to reconnect";
            // Started only if it is not running, so a series of network changes does not keep
            // pushing the end of the reconnection window back.
            if (!isTimerActive(Timer::ReconnectWindow))
                requestTimerStart(Timer::ReconnectWindow, _sessionGeneration.load());
            // A twin probe in progress is given up with the old network: the state returns to
            // HaveStream before the next host is looked for.
            if (_wsConnState.load() == ProbeTwin)
                _setWSConnState(HaveStream);
            reconnectNextHost();
        });
    }
}

void Controller::_startTask(std::function<void()> task)
{
    _startTask(QThreadPool::globalInstance(), std::move(task));
}

// The task is counted before it is queued, so _waitForTasks also sees one that has not begun. The
// count drops only when the task returns, so a task must not let an exception out. It captures
// this, so the controller has to outlive it.
void Controller::_startTask(QThreadPool* pool, std::function<void()> task)
{
    ++_runningTasks;
    pool->start([this, task = std::move(task)] {
        task();
        --_runningTasks;
    });
}

// Blocks the calling thread, checking the counter every millisecond until no task is left or the
// limit passes. Work that a task hands to that same thread does not run during the wait, so no
// task may depend on it to finish.
void Controller::_waitForTasks()
{
    QElapsedTimer waited;
    waited.start();
    while (_runningTasks.load() > 0 && waited.elapsed() < cTaskWaitMs)
        QThread::msleep(1);
    if (_runningTasks.load() > 0)
        qCWarning(controller) << "Session tasks still running at the end:" << _runningTasks.load();
}

// Clears what the last stream left behind, then hands the blocking part to a pool thread. The
// completion is called on that pool thread, and true means that there are gateways to try, not
// that a picture has arrived.
void Controller::startStreaming(int gameId, std::function<void(bool)> completion)
{
    qCDebug(controller) << "Starting stream, game ID: " << gameId;
    // These flags say what the current connection has seen. They are cleared before the sequence
    // starts, because a leftover true would pass for data of the new stream.
    wsClient()->wasConnected.store(false);
    Core::Net::Streaming::Streamer* media = streamer();
    media->audioSettingsSeen.store(false);
    media->videoSettingsSeen.store(false);
    media->audioDataSeen.store(false);
    media->videoDataSeen.store(false);
    _savedTerminate.reset();
    _hadSync.store(false);
    _streaming->setStreamStartProgress(VtrlUI::StreamModel::Idle, 0, 1);
    // Taken before the task is queued, so a stop during the service's slow requests makes the
    // later GUI step drop out.
    const quint64 generation = _sessionGeneration.load();
    _startTask([this, gameId, completion = std::move(completion), generation] {
        _runStartSequence(gameId, completion, generation);
    });
}

// Blocking; the fetch's status becomes the last action's result code.
bool Controller::fetchGateways()
{
    const bool fetched = _streaming->fetchGatewayList();
    _lastActionResultCode.store(_streaming->resultCode());
    return fetched;
}

// A pool thread: the service's requests block. What the session's state takes from them is
// handed to the GUI thread.
void Controller::_runStartSequence(int gameId, const std::function<void(bool)>& completion, quint64 generation)
{
    // Bounded: a benchmark that never ends is abandoned and software H.264 opened.
    _videoDecoder->awaitTesting();
    // Each way out of this method calls it exactly once, and an empty completion is allowed. It
    // refers to the parameter, so it must not be handed to a step that outlives the method.
    const auto finish = [&completion](bool outcome) {
        if (completion)
            completion(outcome);
    };
    // Checked after the wait for the decoder test, since the shutdown may have begun during it.
    if (_shuttingDown.load()) {
        qCInfo(controller) << "Stream start abandoned: the app is shutting down";
        finish(false);
        return;
    }
    // A start through the queue has its session already: the direct start is skipped.
    if (_streaming->startStreaming(static_cast<unsigned>(gameId)) ==
            Controllers::StreamingController::StartResult::Failed ||
        !_streaming->getStreamingDetails()) {
        // The details are asked for only if the start did not fail, and both are needed: without
        // details there is no session to find a host for.
        finish(false);
        return;
    }
    // The user's texts are copied here into values that the GUI step can carry. Without a user
    // they are empty.
    const Core::User* user = theUser();
    const QString query = QString::fromStdString(user ? user->queryString() : std::string());
    const QString sessionId = QString::fromStdString(user ? user->streamSessionID() : std::string());
    const bool preferred = _streaming->hasPreferredGW();
    bool outcome = false;
    nlohmann::json gateways;
    bool priority = true;
    // Two steps suit the single preferred host. With a fetched list the total comes from
    // gatewaysCount(true): 3 gateways make 6 steps.
    int steps = 2;
    if (preferred) {
        qCInfo(controller) << "Have got preferred GW";
        const std::string host = _streaming->preferredGW();
        // Wrapped as a list with one entry, so _pingGateways is called the same way for a
        // preferred host and for a fetched list.
        gateways = nlohmann::json::array({{{"address", host}, {"priority", true}}});
        _netManager->setPreferredGateway(QString::fromStdString(host));
        outcome = true;
    } else {
        qCInfo(controller) << "Fetching gateways...";
        _usePriorityGateways.store(true);
        outcome = fetchGateways();
        if (outcome) {
            gateways = _streaming->gatewayList();
            steps = 2 * _streaming->gatewaysCount(true);
        } else {
            qCWarning(controller) << "Failed to fetch gateways!" << _lastActionResultCode.load();
        }
    }
    // The host search and the pings start on the GUI thread, unless the session ended meanwhile.
    runForSession(generation, [this, gameId, preferred, outcome, gateways, query, sessionId, priority, steps] {
        // Everything the previous search remembered goes first: the twin counter, the skipped
        // hosts and the measured speeds. A host that was skipped last time can then be chosen
        // again. The pinger also needs its session id before the pings start below.
        wsClient()->resetTwinCounter();
        {
            std::lock_guard<std::mutex> guard(_skippedLock);
            _skippedHosts.clear();
        }
        if (Core::Net::WSPinger* pinger = _netManager->pinger())
            pinger->setSessionID(sessionId);
        if (Core::Net::SpeedTester* tester = _netManager->speedTester()) {
            tester->reset();
            tester->setPreferredGW(preferred);
        }
        if (outcome) {
            _setWSConnState(preferred ? ProbePreferred : LookingForWS);
            if (_events)
                _events->start();
            qCInfo(controller) << "Sending pings...";
            qCDebug(controller) << "Set progress to Pinging:" << steps;
            _streaming->setStreamStartProgress(VtrlUI::StreamModel::Pinging, 0, steps);
            _pingGateways(gateways, query, preferred ? priority : _usePriorityGateways.load());
            // Limits the whole search. _onSync ends it with the first picture, a loading message
            // extends it, and a final stop cancels it.
            requestTimerStart(Timer::ReconnectWindow, _sessionGeneration.load());
        }
        // A failed start leaves no presence behind.
        if (outcome && _discord)
            _discord->setPresence(static_cast<unsigned>(gameId));
        if (_streaming->isStreamStartingV2())
            _streaming->setStreamStartingV2(false);
        // The pads serve the host only when there is one to look for; after a failed fetch they go
        // back to moving through the interface.
        setControllersOperateMode(outcome ? Core::Events::Controllers::Server : Core::Events::Controllers::Navigation);
    });
    // Reports the outcome from the pool thread and does not wait for the step handed to the GUI
    // thread, so the completion must not rely on the pings having started.
    finish(outcome);
}

// The first description moves the connection to HaveStream and renews the wait for a picture.
// Later ones find that state already set and only make sure the decoder is running, so they do not
// extend the wait.
void Controller::_onDescription()
{
    if (_wsConnState.load() != HaveStream) {
        qCDebug(controller) << "Renew stream timeout timer...";
        requestTimerStart(Timer::NoSync, _sessionGeneration.load());
        wsClient()->updateHostTwins();
        wsClient()->resetTwinCounter();
        qCInfo(controller) << "Twin defined:" << QString::fromStdString(wsClient()->getTwin(false));
        _setWSConnState(HaveStream);
        _streaming->setStreamStartProgress_Curr(2);
        _streaming->setStreamStartProgress_Curr(3);
    }
    // A description can come more than once, and a decoder that is already playing must not be
    // started again on the same receiver.
    if (!_videoDecoder->isPlaying())
        _videoDecoder->start(_videoReceiver);
}

void Controller::_onMediaSettings()
{
    // Settings that arrive before the description has set HaveStream are passed over, without
    // renewing the wait.
    if (_wsConnState.load() != HaveStream)
        return;
    qCDebug(controller) << "Renew stream timeout timer...";
    requestTimerStart(Timer::NoSync, _sessionGeneration.load());
    qCDebug(controller) << "Progress: SG found, start connection";
    // Only a bar still in the WSConnection state is moved; one that has gone on to LoadingSaves
    // would otherwise be set back to 4.
    if (_streaming->streamStartProgress_State() == VtrlUI::StreamModel::WSConnection)
        _streaming->setStreamStartProgress_Curr(4);
}

// Audio data is the sign that media flows, so the stream timers start here and not with the
// connection. _teardown stops them.
void Controller::_onAudioStarted()
{
    qCDebug(controller) << "Audio data started, starting audio";
    _audioRender->setSessionActive(true);
    if (!_audioRender->isPlaying())
        _audioRender->start();
    // While muted nothing is sent from here; the off state went out with _sendMicState.
    if (!_audioRender->micMuted())
        wsClient()->sendEnableMic(_audioRender->hasMic());
    _enableStreamTimers(true);
}

void Controller::_onVideoStarted()
{
    qCDebug(controller) << "Video data started, set up video stream";
    // Only the first signal for a host gets through until _teardown clears the flag. A repeat
    // would reset the statistics in the middle of a stream.
    if (_videoStarted.exchange(true))
        return;
    qCInfo(controller) << "Resetting statistics...";
    _statistic->reset();
    Core::Net::InitialStatistics::GatewayList gateways;
    // The gateways are filled in after the reset, which would otherwise come on top of them, and
    // before the statistics start.
    for (const auto& [host, ping] : _netManager->getGateways())
        gateways.emplace_back(host.toStdString(), ping);
    _statistic->setGateways(gateways);
    _statistic->start();
    emit streamStarted();
    qCDebug(controller) << "Renew stream timeout timer...";
    // Arriving data is not yet a picture, so the wait is renewed and not ended; _onSync ends it.
    requestTimerStart(Timer::NoSync, _sessionGeneration.load());
}

void Controller::_onSync()
{
    // From here on _onTerminate no longer tries another host, and _onLoadingProgress no longer
    // restarts the waits stopped below.
    _hadSync.store(true);
    qCInfo(controller) << "Controller has sync, performing start operations...";
    requestTimerStop(Timer::NoSync);
    requestTimerStop(Timer::ReconnectWindow);
}

// The streamer asks for a stop when media ended; a second later, unless the road is
// reconnecting or the control channel is still up, the session stops on the GUI thread.
void Controller::_onNeedStop()
{
    // If another session begins during the delay, the generation no longer matches and the stop is
    // dropped instead of ending the new session.
    const quint64 generation = _sessionGeneration.load();
    _startTask([this, generation] {
        QThread::msleep(cStopCheckDelayMs);
        if (_reconnectInProgress.load() || wsClient()->isConnected())
            return;
        runForSession(generation, [this] { stop(true); });
    });
}

// Counts only while a verdict is armed, and _teardown disarms it, so a test that ends late does
// not raise a warning about a host that is gone.
void Controller::_onSpeedVerdict(const QString&, float speed)
{
    if (!_speedVerdictArmed.load()) {
        qCDebug(controller) << "Speed test was finished, but not needed to continue";
        return;
    }
    const int bandwidth = static_cast<int>(speed);
    qCDebug(controller) << "Speed test was finished, have bandwidth:" << bandwidth;
    VtrlUI::SpeedtestModel* speedModel = _model ? _model->speedtestModel() : nullptr;
    if (speedModel)
        speedModel->setSpeedTest(bandwidth);
    // Brings the speed to the unit of the recommended rate, cutting the fraction: 52428800 gives
    // 50.
    const int measured = bandwidth / 1048576;
    const int recommended = _model ? _model->recommendedBitrate() : 0;
    const float ping = speedModel ? speedModel->sessionPing() : 0.0f;
    qCDebug(controller) << "Connection parameters, measuredBitRate:" << measured << ", Ping: " << ping
                        << ", recommendedBitrate: " << recommended;
    // Either sign is enough: a ping above 20, or a recommended rate above the measured one, such
    // as 44 against 30. Exactly 20 or equal rates give no warning. Once a twin has been tried the
    // warning is not shown again for this host.
    if (!_twinTried.load() && (ping > 20.0f || recommended > measured)) {
        qCDebug(controller) << "Show Unstable Connection";
        if (_model)
            _model->setUnstableConVisible(true);
    }
}

// Opens the dialog, frees the cursor for it and starts the countdown. timeoutHere and timeoutEnd
// are the two answers, and both stop the countdown. The minutes become seconds: 2 starts at 120.
void Controller::_onInactivity(uint minutes)
{
    if (_modals)
        _modals->showDialogNow(ModalsController::TimeoutDialog);
    if (_model)
        _model->setTimeout(static_cast<int>(minutes * 60));
    // Both states are saved before the lines below change them. Saved later, they would hold the
    // dialog's cursor, and timeoutHere would restore that to the stream.
    _cursorCommander.rememberCursorVisibility();
    _cursorCommander.rememberCursorClipping();
    _cursorCommander.setCursorClipping(false);
    _cursorCommander.restoreSystemCursor();
    _cursorCommander.showCursor(true);
    if (_audioCtrl)
        _audioCtrl->playInactiv();
    requestTimerStart(Timer::InactivityCountdown, _sessionGeneration.load());
}

// The user is still there: undoes what _onInactivity did to the dialog, the sound and the cursor,
// then tells the host so and announces the input devices again.
void Controller::timeoutHere()
{
    requestTimerStop(Timer::InactivityCountdown);
    if (_modals)
        _modals->dialogClosed();
    _audioRender->stopNotification();
    _cursorCommander.restoreRemembered();
    _cursorCommander.restoreCursorClipping();
    wsClient()->sendImHere();
    wsClient()->sendKeyboardConnected();
    wsClient()->sendMouseConnected();
    wsClient()->sendCursorMissedDefault();
}

// The user lets the session go, without a request for feedback. Only the close request is sent
// here; the teardown follows when the host answers with its terminating message.
void Controller::timeoutEnd()
{
    requestTimerStop(Timer::InactivityCountdown);
    if (_modals)
        _modals->dialogClosed();
    _stopFeedback.store(false);
    if (streamingOverlayVisible())
        _modals->dialogClosed();
    _cursorCommander.restoreSystemCursor();
    wsClient()->sendCloseSession();
    setControllersOperateMode(Core::Events::Controllers::Navigation);
}

// The wish for feedback is stored until the end is announced, by _onTerminate in a running session
// or by the branch below during a search.
void Controller::stopSession(bool feedback)
{
    _stopFeedback.store(feedback);
    if (streamingOverlayVisible())
        _modals->dialogClosed();
    _cursorCommander.restoreSystemCursor();
    // While a host search or a reconnection runs no session is active, so the dispatcher
    // drops the farewell that ends a session; the search would go on until its window ends.
    const bool searching = !_sessionActive.load() && _wsConnState.load() != Idle;
    if (searching)
        qCInfo(controller) << "Session stopped during the host search, ending it";
    wsClient()->sendCloseSession();
    setControllersOperateMode(Core::Events::Controllers::Navigation);
    if (searching) {
        requestTimerStop(Timer::NoSync);
        // With no host to send a terminating message, the farewell is raised here. Its slot clears
        // the presence and makes the final stop, which also ends the pings and the reconnection
        // window.
        emit terminateMessage(TextsManager::_gTexts->get(GTexts::Txt_Cpp_ThankYouForTheGame),
                              TextsManager::_gTexts->get(GTexts::Txt_Cpp_SeeYouSoon), QStringLiteral("happy"), 0,
                              _stopFeedback.exchange(false));
    }
}

// The close request goes out before the teardown closes the socket: the control client
// queues its frame first, and the teardown's close follows it on the same socket.
void Controller::exitSession()
{
    // Set before the request goes out, so even an immediate answer finds it and quits the app.
    _quitOnNextMessage.store(true);
    wsClient()->sendCloseSession();
    stop(true);
}

// A start carries the session's generation, so a request that arrives after the session has ended
// can be told apart and dropped. A stop needs none.
void Controller::_enableStreamTimers(bool enable)
{
    for (Timer timer : {Timer::Idle, Timer::StreamStats, Timer::KeepAlive}) {
        if (enable)
            requestTimerStart(timer, _sessionGeneration.load());
        else
            requestTimerStop(timer);
    }
}

void Controller::_idle()
{
    // The drop rate is a fraction and is shown as a percentage: 0.25 becomes 25 %.
    if (_model && _model->audioModel() && _audioCtrl)
        _model->audioModel()->setAudioDropRate(
            QStringLiteral("Audio drops: %1 %").arg(static_cast<double>(_audioCtrl->audioDropRate()) * 100.0, 0, 'g'));
    VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
    if (stream) {
        stream->setHwType(_videoDecoder->hwType());
        stream->setHPixFmt(_videoDecoder->hwPixFmt());
        stream->setFPixFmt(_videoDecoder->pixFmt());
        Core::Video::IStreamRenderer* renderer = _videoDecoder->streamRenderer();
        stream->setShowRightBlackLine(renderer && renderer->needRightBlackLine());
        stream->setShowBottomBlackLine(renderer && renderer->needBottomBlackLine());
        // Divides by 1024 twice as a float, so fractions survive: 20971520 is shown as 20, and
        // 1572864 as 1.5.
        stream->setStreamParams_bitrate(static_cast<float>(_videoReceiver->NS_Stats().bitrate) / 1024.0f / 1024.0f);
        stream->setStreamParams_streamFPS(static_cast<int>(_statistic->lastReceivedFrames()));
        stream->setStreamParams_decodeFPS(static_cast<int>(_statistic->lastFPS()));
        stream->setStreamParams_latency(wsClient()->statRTT());
    }
    // A negative round trip would turn into a huge number in the cast to unsigned, so it is raised
    // to 0 first.
    _videoReceiver->updateStatRTT(static_cast<unsigned>(std::max(0, wsClient()->statRTT())));
    if (_videoDecoder->haveError()) {
        // Cleared before the message is shown; otherwise each tick of this timer would report the
        // same error again.
        _videoDecoder->dropError();
        if (_model) {
            _model->setMessageDescription(
                TextsManager::_gTexts ? TextsManager::_gTexts->get(GTexts::Txt_Cpp_HWDecoderIsMissing) : QString());
            _model->setMessage_Visible(true);
        }
        const quint64 generation = _sessionGeneration.load();
        // The message is taken down only in the session that raised it. After a new start it could
        // be another message, which this step must leave alone.
        QTimer::singleShot(_intervals.decodeErrorShownMs, this, [this, generation] {
            if (generation == _sessionGeneration.load() && _model) {
                _model->setMessage_Visible(false);
                _model->setMessageDescription(QString());
            }
        });
    }
}

// Any thread; the teardown itself runs on the GUI thread, where the session's state lives.
void Controller::stop(bool final)
{
    // The count and the in-progress flag change at once on the calling thread, so other threads
    // can see the stop before the teardown has run.
    ++_stopCount;
    _sessionInProgress.store(false);
    CrossThread::post(this, [this, final] { _endOwned(final); });
}

// The one place that says what a session owns and how its stop ends each of it. The generation
// moves on first: whatever a pool task (the start sequence, a probe, the status report), a
// timer request, a scheduled step or a queued signal still brings for what ended is dropped
// from here on. The attempt on one host (its channel, media, engines, input, the pads' host
// ids, the stream timers, the twin retries, the traceroute) goes with every teardown, a
// reconnection's too. The whole session's search (the gateway pings, the priority countdown and
// the reconnection window) goes only with the final stop, since a reconnection goes on with it;
// the final stop always tears down.
void Controller::_endOwned(bool final)
{
    ++_sessionGeneration;
    // The probe of a reconnection is dropped with the rest: that reconnection is over.
    if (_probeFromReconnect) {
        _probeFromReconnect = false;
        _reconnectInProgress.store(false);
    }
    if (final) {
        if (Core::Net::WSPinger* pinger = _netManager->pinger())
            pinger->stop();
        for (Timer timer : {Timer::PriorityCountdown, Timer::ReconnectWindow})
            requestTimerStop(timer);
    }
    // A stop that is not final has nothing to tear down when no session is active, but by now it
    // has moved the generation on, so pending steps are dropped all the same.
    if (!_sessionActive.load() && !final)
        return;
    _teardown();
}

// Also runs for a final stop without an active session, so each step here has to accept being
// asked to stop something that is not running. The decoder goes first, then the network, then
// sound, input and timers.
void Controller::_teardown()
{
    qCInfo(controller) << "Stopping everything...";
    // The decoder was started on _videoReceiver, so it stops before the streamer and well before
    // the receiver is reset below.
    _videoDecoder->stop();
    // These flags each let something happen once per host: the start of the statistics, the speed
    // verdict and the bandwidth report. One left set would silence it for the next host.
    _videoStarted.store(false);
    _speedVerdictArmed.store(false);
    _bandwidthReported.store(false);
    VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
    if (stream)
        stream->setStreamStarted(false);
    _twinTried.store(false);
    if (Core::UI::GLUnderItem* item = eventsTarget())
        item->cleanup();
    qCInfo(controller) << "Stopping statistics...";
    _statistic->stop();
    qCInfo(controller) << "Stopping WS client and UDP listeners...";
    if (Core::Net::SpeedTester* tester = _netManager->speedTester())
        tester->stop();
    streamer()->stop();
    _netManager->stopWSClient();
    _setWSConnState(Idle);
    // The next host knows neither this route nor the pads' ids.
    if (_tracert)
        _tracert->cancel();
    qCInfo(controller) << "Stopping audio/video decoders...";
    _audioRender->setSessionActive(false);
    // The next session starts muted, so _sendMicState reports the microphone as off until the user
    // turns it on.
    _audioRender->setMicMuted(true);
    _audioRender->stop();
    _videoReceiver->reset();
    qCInfo(controller) << "Restore system cursor and disable clipping...";
    _cursorCommander.setCursorClipping(false);
    _cursorCommander.restoreSystemCursor();
    qCInfo(controller) << "Stopping events...";
    if (_events) {
        _events->stop();
        _events->forgetControllerIds();
    }
    qCInfo(controller) << "Stopping visual stats timers...";
    _enableStreamTimers(false);
    for (Timer timer : {Timer::InactivityCountdown, Timer::NoSync, Timer::TwinRetry})
        requestTimerStop(timer);
    if (_model) {
        _model->setTimeout(0);
        if (_model->speedtestModel())
            _model->speedtestModel()->setConTestRunning(false);
        if (_model->settingsModel()) {
            // Zero is what _onBitrate looks for when it stores a session's first rate. The switch
            // to 120 also has to be allowed anew, by a SetStatus with a framerate of at least 120.
            _model->settingsModel()->setBitrateStartValue(0);
            _model->settingsModel()->setFpsCanSwitch(false);
        }
    }
    if (_modals)
        _modals->hideAllDialogs();
    setControllersOperateMode(Core::Events::Controllers::Navigation);
    // Cleared last. The handlers that check it run on this same thread, so none can come in
    // between the steps, and what is still queued is dropped from here on.
    _sessionActive.store(false);
}

void Controller::saveRefreshRate(float rate)
{
    qCDebug(controller) << "Saving Refresh Rate: " << rate;
    // The same rate again is not an error and sends nothing, so the method can be called as often
    // as the window reports.
    if (rate == _refreshRate)
        return;
    // Both ends are excluded: 60 and 144 pass, 0 and 250 do not. The negated form also refuses
    // NaN, which compares false with everything. A refused rate leaves the stored one in use.
    if (!(rate > 0.0f && rate < 250.0f)) {
        qCWarning(controller) << "Refresh Rate error: " << rate;
        return;
    }
    _refreshRate = rate;
    _videoDecoder->setRefreshRate(rate);
    if (_statistic)
        _statistic->setRefreshRate(rate);
    // Outside a stream there is no one to tell; the status report of the next start sends the rate
    // kept by the statistics.
    if (_model && _model->isStreamStarted())
        wsClient()->sendRefreshRate(rate);
}

void Controller::saveScreenSize(const QSize& size, float pixelRatio)
{
    qCDebug(controller) << "Screen size:" << size << "ratio" << pixelRatio;
    // The tray holds what was published last; the statistics start from a default size, whose
    // recommended rate is published when the screen turns out to have it.
    if (size == _sysTray->screenSize() && pixelRatio == _sysTray->pixelRatio()) {
        // The empty table is the sign that no recommended rate has been published yet, so an
        // unchanged size still gets its first calculation.
        if (_recommendedBitrates.empty())
            calcRecommendedBitrate();
        return;
    }
    if (size.width() < 1 || size.width() > 8000 || size.height() < 1 || size.height() > 4500) {
        qCWarning(controller) << "Screen Size error: " << size;
        return;
    }
    if (_model && _model->isStreamStarted()) {
        // The tray still holds the old ratio at this point; after setScreenSize below the
        // comparison would no longer find a change.
        if (_window && _window->visibility() == QWindow::FullScreen && pixelRatio != _sysTray->pixelRatio())
            restoreWindow();
        wsClient()->sendScreenSize(size);
    }
    if (_statistic)
        _statistic->setScreenSize(size);
    _sysTray->setScreenSize(size, pixelRatio);
    // Last, because it reads the size back from the statistics, or from the tray when there are
    // none.
    calcRecommendedBitrate();
}

void Controller::calcRecommendedBitrate()
{
    qCInfo(controller) << "Calculating recommended bitrate...";
    // Filled once; the key is the number of pixels and the value the recommended rate. 921600 is
    // 1280 × 720, 2073600 is 1920 × 1080 and 8294400 is 3840 × 2160.
    if (_recommendedBitrates.empty())
        _recommendedBitrates = {{921600, 14},  {1044480, 17}, {1440000, 20}, {2073600, 24},
                                {2359296, 34}, {3686400, 44}, {5760000, 54}, {8294400, 64}};
    const QSize size = _statistic ? _statistic->screenSize() : _sysTray->screenSize();
    // Fits an int: the largest size saveScreenSize lets through is 8000 × 4500, or 36000000
    // pixels.
    const int pixels = size.width() * size.height();
    // Finds the first entry with at least this many pixels, so sizes in between are rounded up.
    // 1920 × 1080 matches its own entry and gives 24; 1920 × 1200 has 2304000 pixels and takes the
    // entry 2359296, so 34. 5120 × 2880 lies beyond the last entry and keeps the 25 set below.
    const auto it = _recommendedBitrates.lower_bound(pixels);
    int recommended = 25;
    if (it == _recommendedBitrates.end()) {
        qCWarning(controller) << "Recommended bitrate not found for resolution: " << pixels;
    } else {
        recommended = it->second;
        qCInfo(controller) << "Recommended bitrate: " << recommended;
    }
    if (_model)
        _model->setRecommendedBitrate(recommended);
}

} // namespace Global
