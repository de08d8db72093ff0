#include "controller/Controller.h"

#include "audio/AudioRender.h"
#include "base/CrossThread.h"
#include "base/Settings.h"
#include "cloud/actions/user/Login.h"
#include "cloud/google/Google.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "controllers/AudioController.h"
#include "controllers/ChangelogController.h"
#include "controllers/DiscordController.h"
#include "controllers/ModalsController.h"
#include "controllers/PaymentsController.h"
#include "controllers/QueueController.h"
#include "controllers/SettingsController.h"
#include "controllers/StreamingController.h"
#include "controllers/SysTrayController.h"
#include "controllers/Tutor.h"
#include "controllers/UpdateController.h"
#include "controllers/UpdateStartupCheck.h"
#include "controllers/UserController.h"
#include "controllers/VanstoreController.h"
#include "controllers/VideoRecorderController.h"
#include "events/Events.h"
#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "net/BitrateController.h"
#include "net/Client.h"
#include "net/HostOverrides.h"
#include "net/LoopSocket.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "net/Statistic.h"
#include "net/Streamer.h"
#include "net/Tracert.h"
#include "net/WSPinger.h"
#include "platform/IPlatform.h"
#include "platform/Info.h"
#include "video/GLUnderItem.h"
#include "video/ffmpeg/MacosDecoder.h"
#include "video/rs/Decoder.h"
#include "view/EventFilter.h"
#include "view/NavigationController.h"
#include "view/PinCursorImageProvider.h"
#include "view/SettingsModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/User.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

Q_LOGGING_CATEGORY(controller, "Controller")

namespace Global {

const char* Controller::wsConnStateName(WSConnState state)
{
    switch (state) {
    case Idle:
        return "Idle";
    case LookingForWS:
        return "LookingForWS";
    case ProbePreferred:
        return "ProbePreferred";
    case ProbeTwin:
        return "ProbeTwin";
    case HaveStream:
        return "HaveStream";
    }
    return "?";
}

Controller::Intervals Controller::Intervals::scaled(double factor) const
{
    const auto scale = [factor](int ms) { return std::max(1, static_cast<int>(std::lround(ms * factor))); };
    Intervals result = *this;
    for (int* ms :
         {&result.searchMs, &result.noSyncMs, &result.reconnectWindowMs, &result.twinRetryMs, &result.idleMs,
          &result.keepAliveMs, &result.streamStatsMs, &result.inactivityCountdownMs, &result.priorityCountdownMs,
          &result.cursorReassertMs, &result.cursorReassertFirstMs, &result.cursorReassertSecondMs,
          &result.progressFinishedMs, &result.shutdownStepMs, &result.decodeErrorShownMs, &result.conTestWatchdogMs})
        *ms = scale(*ms);
    return result;
}

Controller::Controller(QObject* parent, Conf* conf, Platform::IPlatform* platform)
    : QObject(parent),
      _conf(conf),
      _platform(platform),
      _settings(new Settings(platform)),
      _netManager(new Core::Net::NetManager(this)),
      _settingsCtrl(new Controllers::SettingsController(this, _settings)),
      _sysTray(new Controllers::SysTrayController(this, platform, this)),
      _videoDecoder(new Core::Video::FFMPEG::MacosDecoder(this, platform ? platform->getOptions() : nullptr)),
      _cursorCommander(platform),
      _shortcuts(new Core::Events::Shortcuts::Shortcuts(this)),
      _sender(Cloud::Messages::Sender::makeSender(&_errorSender)),
      _errorSender(_sender.get()),
      _videoReceiver(new Core::Video::RS::Decoder(_netManager->wsClient(), this)),
      // The engine is the controller's parent's, as the GUI's; without one the controller ends it.
      _audioRender(new Core::Audio::AudioRender(parent)),
      _bitrate(std::make_unique<Core::Net::BitrateController>(_netManager->wsClient()))
{
    // Before the main window: its tutorial overlay registers itself as it is made.
    _tutor = new Core::UI::Tutor(_conf, this, this);
    _settingsCtrl->restoreShortcuts();
    for (int id = 0; id < Core::Events::Shortcuts::Shortcuts::cCount; ++id) {
        const auto shortcut = static_cast<Core::Events::Shortcuts::ShortcutID>(id);
        connect(_shortcuts->sequence(shortcut), &Core::Events::Shortcuts::Sequence::sequenceChanged, this,
                [this, shortcut] { _settings->saveShortcut(shortcut, _shortcuts->sequence(shortcut)->forSave()); });
    }
    // The QML pinned cursor follows the host's active image.
    _cursorCommander.setCursorChangedCallback([this] {
        const QCursor* active = _cursorCommander.activeCursor();
        const QPixmap pixmap = active ? active->pixmap() : QPixmap();
        VtrlUI::PinCursorImageProvider::setPixmap(pixmap);
        VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
        if (!stream)
            return;
        const qreal ratio = pixmap.isNull() ? 1.0 : pixmap.devicePixelRatio();
        stream->setPinCursorHotX(active ? active->hotSpot().x() : 0);
        stream->setPinCursorHotY(active ? active->hotSpot().y() : 0);
        stream->setPinCursorW(static_cast<int>(pixmap.width() / ratio));
        stream->setPinCursorH(static_cast<int>(pixmap.height() / ratio));
        stream->setPinCursorSeq(++_cursorSequence);
    });
    // Certificates a deployment or a test trusts besides the system's: read here once, for
    // every websocket, every REST request and the platform's update check and crash reports.
    const QByteArray extraCa = _settings->extraCaCertificates();
    if (!extraCa.isEmpty()) {
        Core::Net::Websocket::LoopSocket::addTrustedCaCertificates(QSslCertificate::fromData(extraCa, QSsl::Pem));
        Cloud::Http::TrustStore::addCaCertificates(extraCa.toStdString());
        // And for the pictures the interface loads from the service.
        QSslConfiguration pictures = QSslConfiguration::defaultConfiguration();
        pictures.addCaCertificates(QSslCertificate::fromData(extraCa, QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(pictures);
    }
    // Names a deployment points at addresses of its own (a service on this machine): read here
    // once, for the websockets and the host probe; TLS still checks the name.
    for (const auto& [name, address] : _settings->hostAddresses())
        Core::Net::HostOverrides::set(name, address);
    if (platform)
        platform->setServiceSettings({_settings->crashReportAddress(), _settings->updateRepository(), extraCa});
    _configureCloud();

    _makeTimer(Timer::Search, true);
    _makeTimer(Timer::NoSync, true);
    _makeTimer(Timer::ReconnectWindow, true);
    _makeTimer(Timer::TwinRetry, true);
    _makeTimer(Timer::Idle, false);
    connect(_makeTimer(Timer::KeepAlive, false), &QTimer::timeout, this, [this] { streamer()->sendKeepalive(); });
    _applyIntervals();
}

QTimer* Controller::_makeTimer(Timer timer, bool singleShot)
{
    auto* made = new QTimer(this);
    made->setSingleShot(singleShot);
    _timers[static_cast<int>(timer)] = made;
    return made;
}

QTimer* Controller::_timer(Timer timer) const
{
    return _timers[static_cast<int>(timer)];
}

void Controller::_applyIntervals()
{
    const std::pair<Timer, int> table[] = {
        {Timer::Search, _intervals.searchMs},
        {Timer::NoSync, _intervals.noSyncMs},
        {Timer::ReconnectWindow, _intervals.reconnectWindowMs},
        {Timer::TwinRetry, _intervals.twinRetryMs},
        {Timer::Idle, _intervals.idleMs},
        {Timer::KeepAlive, _intervals.keepAliveMs},
        {Timer::StreamStats, _intervals.streamStatsMs},
        {Timer::InactivityCountdown, _intervals.inactivityCountdownMs},
        {Timer::PriorityCountdown, _intervals.priorityCountdownMs},
    };
    for (const auto& [timer, ms] : table) {
        if (QTimer* made = _timer(timer))
            made->setInterval(ms);
    }
    if (_cursorReassertTimer)
        _cursorReassertTimer->setInterval(_intervals.cursorReassertMs);
}

void Controller::setIntervals(const Intervals& intervals)
{
    _intervals = intervals;
    _applyIntervals();
}

// A QTimer may only be started and stopped on its own thread, and much of a session's work
// runs on pool tasks: the request crosses to the GUI thread, and a start that arrives there
// after its session ended is dropped.
void Controller::requestTimerStart(Timer timer, quint64 generation)
{
    QTimer* target = _timer(timer);
    if (!target)
        return;
    CrossThread::post(target, [this, target, generation] {
        if (generation == _sessionGeneration.load())
            target->start();
    });
}

void Controller::requestTimerStop(Timer timer)
{
    if (QTimer* target = _timer(timer))
        CrossThread::post(target, [target] { target->stop(); });
}

bool Controller::isTimerActive(Timer timer) const
{
    const QTimer* target = _timer(timer);
    return target && target->isActive();
}

void Controller::runForSession(quint64 generation, std::function<void()> work)
{
    CrossThread::post(this, [this, generation, work = std::move(work)] {
        if (generation == _sessionGeneration.load())
            work();
    });
}

void Controller::_setWSConnState(WSConnState state)
{
    const WSConnState previous = _wsConnState.exchange(state);
    qCDebug(controller) << "Stream host search:" << wsConnStateName(previous) << "->" << wsConnStateName(state);
}

// What the REST client takes from the one store: the client credentials by API host, the
// maintenance page's host and Google's sign-in; and what it gives back: every new triple of
// tokens.
void Controller::_configureCloud()
{
    const auto keys = [](const Settings::ApiClient& client) {
        return Cloud::Actions::User::ServerKeys{client.host.toStdString(), client.clientId.toStdString(),
                                                client.clientSecret.toStdString()};
    };
    std::vector<Cloud::Actions::User::ServerKeys> others;
    for (const Settings::ApiClient& client : _settings->otherApiClients())
        others.push_back(keys(client));
    Cloud::Actions::User::Login::configure(keys(_settings->apiClient()), others);
    _sender->setMaintenanceHost(_settings->maintenanceHost().toStdString());
    const Settings::GoogleClient google = _settings->googleClient();
    _google = new Core::Net::Google(this);
    _google->setConfig({google.clientId.toStdString(), google.clientSecret.toStdString(),
                        google.authorizationEndpoint.toStdString(), google.tokenEndpoint.toStdString(),
                        google.refreshEndpoint.toStdString(), google.successPage.toStdString()});
    _sender->onTokensChanged = [this](const std::string& access, const std::string& data, const std::string& refresh) {
        _onTokensChanged(access, data, refresh);
    };
}

Controller::~Controller()
{
    // While the models it reads still exist.
    _settingsCtrl->flush();
    // Search tasks reach the store controller and the user state.
    _ownPool.waitForDone();
    _waitForTasks();
    // Its tasks run on the request sender's pool, waited for below while the sender, the
    // account controller and the models they use still exist.
    delete _queue;
    _queue = nullptr;
    // Sign-ins and the Google renewal on the REST pool still note their figures in the
    // statistics: those tasks end before the statistics go.
    _sender->pool().waitForDone();
    // The statistics read the decoders, the speed tester and the bitrate controller: they end
    // first.
    if (_statistic) {
        _statistic->stop();
        _statistic.reset();
    }
    _videoDecoder->stop();
    // The engine may outlive the controller (it is its parent's): it keeps no way into the
    // clip recorder or the streamer's sender, which go with the controller.
    if (_audioRender) {
        _audioRender->setVideoRecorder(nullptr);
        _audioRender->setSendInputFn({});
        _audioRender->stop();
    }
    _netManager->netStop();
    if (_events)
        _events->deinit();
    _errorSender.waitIdle(3000);
    // REST work started since (the last reports) may save tokens into the store: it ends
    // before the store goes.
    _sender->pool().waitForDone();
    _sender->onTokensChanged = nullptr;
    if (_audioRender && !_audioRender->parent())
        delete _audioRender.data();
    // The children may still reach the settings and the navigation controller.
    while (!children().isEmpty())
        delete children().constFirst();
    delete _navigation;
    delete _settingsCtrl;
    delete _settings;
}

void Controller::init(QQuickWindow* window, VtrlUI::UIModel* model)
{
    if (_initialized) {
        qCWarning(controller) << "init called again; the controllers exist already";
        return;
    }
    _initialized = true;
    _audioRender->init();
    _videoDecoder->init(window);
    streamer()->setDecoders(_audioRender, _videoReceiver);
    _window = window;
    _model = model;
    _initCatalogue();
    VtrlUI::StreamModel* stream = model ? model->streamModel() : nullptr;
    // The settings page edits the shortcut objects themselves.
    if (VtrlUI::SettingsModel* settings = model ? model->settingsModel() : nullptr) {
        using namespace Core::Events::Shortcuts;
        settings->setShortcutFull(_shortcuts->sequence(FullScreen));
        settings->setShortcutRelease(_shortcuts->sequence(ReleaseCursor));
        settings->setShortcutClip(_shortcuts->sequence(RecordClip));
        settings->setShortcutMic(_shortcuts->sequence(Microphone));
    }

    _initStreamInput(model);

    _modals = new ModalsController(this, this);
    _userCtrl = new Controllers::UserController(this, _sender.get(), this);
    _initAccount();
    _streaming = new Controllers::StreamingController(this, this, this);

    _statistic = std::make_unique<Core::Net::Statistic>(wsClient(), _videoDecoder, _videoReceiver, window,
                                                        _netManager->speedTester(), _bitrate.get(), model);
    // Owned here, not by the window: it must end before the engines it reads.
    _statistic->setParent(nullptr);
    Core::Audio::AudioRender* audio = _audioRender;
    _statistic->setMicStateProvider([audio] { return audio->hasMic() && !audio->micMuted(); });
    if (_platform)
        _platform->setUIModel(model);

    _navigation = new VtrlUI::Navigation::NavigationController();
    _updateCtrl = new Controllers::UpdateController(this, this);
    if (model)
        _updateCtrl->setModel(model->updModel());
    _changelogCtrl = new Controllers::ChangelogController(this, this);
    // Clip recorder and audio devices.
    _videoRecorder = new Controllers::VideoRecorderController(model ? model->videoRecordingModel() : nullptr, this);
    _videoRecorder->setKeyFrameRequest([this] { requestKeyFrame(); });
    // Clips are named after the game being played.
    _videoRecorder->setGameNameSource([this] { return _discord ? _discord->getLastGameName() : QString(); });
    if (model && model->audioModel()) {
        _audioCtrl = new Controllers::AudioController(_audioRender, _platform, model->audioModel(), this);
        auto connected = [this] { return wsClient() && wsClient()->isConnected(); };
        _audioCtrl->setSession({connected, connected, [this](bool enabled) {
                                    if (wsClient())
                                        wsClient()->sendEnableMic(enabled);
                                }});
        if (_platform)
            connect(_platform, &Platform::IPlatform::audioDeviceChanged, _audioCtrl,
                    &Controllers::AudioController::startReinitTimer);
        // The tester lists the devices only once the engine has: RtAudio's PulseAudio layer
        // must not enumerate in two threads at once.
        auto first = std::make_shared<QMetaObject::Connection>();
        *first = connect(
            _audioRender, &Core::Audio::AudioRender::devicesChanged, _audioCtrl,
            [this, first] {
                disconnect(*first);
                _audioCtrl->reinit();
                _audioCtrl->updateAudioDevices();
            },
            Qt::QueuedConnection);
    }
    _videoDecoder->setVideoRecorder(_videoRecorder);
    _audioRender->setVideoRecorder(_videoRecorder);
    _initQueue();
    _tracert = std::make_unique<Core::Net::Tracert>();
    // Its result comes from its worker; only the attempt that started it reports it.
    connect(
        _tracert.get(), &Core::Net::Tracert::traceDone, this,
        [this] {
            if (_sessionActive.load() && _tracertGeneration == _sessionGeneration.load())
                _sendTracert();
        },
        Qt::QueuedConnection);
    // Made last: its application-wide filter must come before those of the objects above, and
    // it reaches the dialog queue, the streaming controller and the navigation as it is built.
    _events = new Core::Events::Events(window, this, _platform);

    connect(_statistic.get(), &Core::Net::Statistic::updateStats, this, [this] {
        if (_model)
            _model->setPoorCon(poorConnection());
        if (VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr)
            stream->setBitrate(currBitrate());
    });
    QTimer* streamStats = _makeTimer(Timer::StreamStats, false);
    connect(
        streamStats, &QTimer::timeout, streamStats, [this] { _publishStreamStats(); }, Qt::DirectConnection);

    _events->installControllerReceiver(_navigation);
    _events->installEventFilters();
    _events->init();
    _settingsCtrl->setInitialSettings();
    // A user never asked about crash reports is asked before any dialog queued later.
    if (model && !model->consentShown())
        _modals->showDialog(ModalsController::InitialSettingsDialog);
    // Until the user answered, crash reporting waits: the answer starts it (the dialog's buttons).
    if (_platform && _settingsCtrl->consentShown())
        _platform->startSentry(_settingsCtrl->advancedSetting(Settings::Advanced_ShareCrashes));
    // The window closing under a stream that nobody else answered becomes the exit question.
    connect(_events->eventFilter(), &Global::EventFilter::exitRequested, this, [this] {
        redirectCursorToOverlay(true);
        _modals->showDialogNow(ModalsController::ExitDialog);
    });

    if (stream)
        connect(this, &Controller::loadingProgressFinished, stream, [stream] { stream->setStreamStarted(true); });

    _makeTimer(Timer::InactivityCountdown, false);
    _makeTimer(Timer::PriorityCountdown, false);
    _applyIntervals();

    connect(
        _videoReceiver, &Core::Video::RS::Decoder::needKeyFrame, _videoReceiver,
        [this] { _netManager->requestKeyFrame(); }, Qt::DirectConnection);
    connect(_videoReceiver, &Core::Video::RS::Decoder::wrongPacket, this, [this] {
        if (VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr)
            stream->setRsWrongPacket(true);
    });
    connect(_videoReceiver, &Core::Video::RS::Decoder::redundancy, this, [this](float value) {
        if (VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr)
            stream->setRsRedundancy(value);
    });
    connect(_google, &Core::Net::Google::timeout, this, [] { qCWarning(controller) << "Timeout by google login"; });
    _connectSessionRoad();
    // Forced until the start-up check answers; first, since a custom update path answers at once.
    _updateCtrl->showNeedUpdate(false, true);
    Controllers::UpdateStartupCheck::start(this, _updateCtrl);
    _initDesktop(window);
}

// The receivers' and the decoder's counters for the statistics panel, ten times a second.
void Controller::_publishStreamStats()
{
    VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
    if (!stream)
        return;
    stream->setRealfps(static_cast<int>(_videoDecoder->realFPS()));
    stream->setRstotal(static_cast<int>(_videoReceiver->totalFrames()));
    stream->setRsfailed(static_cast<int>(_videoReceiver->failedFrames()));
    stream->setRsDecFailed(static_cast<int>(_videoDecoder->brokenFrames()));
    stream->setRsBuf(_videoReceiver->hasFrames());
    stream->setNacBuf(static_cast<int>(_videoReceiver->nacBufferSize()));
    stream->setRsBufAvg(_videoDecoder->avgQueuedFrames());
    stream->setFfp(_videoDecoder->decodedFrames());
    stream->setUdp(streamer()->receivedDatagrams());
    stream->setMouseRTT(wsClient()->firstMouseRTT());
}

int Controller::currBitrate() const
{
    return _bitrate->currentBitrate();
}

int Controller::poorConnection() const
{
    return _bitrate->poorConnection();
}

bool Controller::eventsEnabled() const
{
    return _events && _events->enabled();
}

bool Controller::mainWindowIsActive() const
{
    return _window && _window->isActive();
}

QQuickWindow* Controller::window() const
{
    return _window.data();
}

Core::UI::GLUnderItem* Controller::eventsTarget() const
{
    return _eventsTarget.data();
}

VtrlUI::Navigation::INavigationController* Controller::navigationController() const
{
    return _navigation;
}

Core::User* Controller::theUser() const
{
    return _model ? _model->user() : nullptr;
}

void Controller::tellEventsStreamStarted(bool started)
{
    if (_events)
        _events->streamStarted(started);
}

void Controller::restoreWindow()
{
    if (!_window)
        return;
    if (_model && _model->isTablet())
        _window->showMaximized();
    else
        _window->showNormal();
}

void Controller::saveTraySize(int size)
{
    _sysTray->setTraySize(size);
}

void Controller::saveScreenGeometry(const QRect& geometry)
{
    qCInfo(controller) << "Screen geometry:" << geometry;
    _sysTray->setScreenGeometry(geometry);
}

void Controller::beginShutdown()
{
    _shuttingDown.store(true);
    if (Core::Net::SpeedTester* tester = _netManager->speedTester())
        tester->stop();
    if (Core::Net::WSPinger* pinger = _netManager->pinger())
        pinger->stop();
    // The connection test's own, so their destructors need not wait for them.
    if (_conTestTester)
        _conTestTester->stop();
    if (_conTestPinger)
        _conTestPinger->stop();
    if (_tracert)
        _tracert->stop();
}

void Controller::normalClose()
{
    _closeQueue();
    _cursorCommander.shutdown();
    _waitForDecoderBenchmark();
    _videoDecoder->stop();
    // The user quit while a session was being set up.
    const Core::Net::Streaming::Streamer* media = streamer();
    if (_wsConnState.load() != Idle && !media->videoDataSeen.load() && !media->audioDataSeen.load())
        reportError(ErrorSender::NormalClose, {});
    _sysTray->stop();
    _closeDesktop();
}

// A local event loop, not a processEvents spin: the GUI's timers and queued calls run while
// the benchmark ends, and the wait is bounded.
void Controller::_waitForDecoderBenchmark()
{
    if (!_videoDecoder->isTesting())
        return;
    qCInfo(controller) << "Waiting for renderer test to finish...";
    QEventLoop loop;
    QTimer poll;
    int steps = 0;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!_videoDecoder->isTesting() || ++steps >= _intervals.shutdownSteps)
            loop.quit();
    });
    poll.start(_intervals.shutdownStepMs);
    loop.exec();
    if (_videoDecoder->isTesting())
        qCWarning(controller) << "Timeout waiting for renderer test to finish!";
    else
        qCInfo(controller) << "Renderer test finished!";
}

void Controller::setLanguage(const std::string& language)
{
    std::lock_guard<std::mutex> guard(_languageLock);
    qCDebug(controller) << "Interface language:" << QString::fromStdString(language);
    _language = language;
    _sender->setLanguage(language);
}

std::string Controller::language() const
{
    std::lock_guard<std::mutex> guard(_languageLock);
    return _language;
}

bool Controller::retranslate()
{
    return _vanstore && _vanstore->retranslate();
}

void Controller::setControllersOperateMode(Core::Events::Controllers::OperateMode mode)
{
    if (_events)
        _events->setControllersOperateMode(mode);
}

Core::Net::Websocket::Client* Controller::wsClient() const
{
    return _netManager->wsClient();
}

Core::Net::Streaming::Streamer* Controller::streamer() const
{
    return _netManager->streamer();
}

void Controller::enableRemoteDebug(bool on, bool trace)
{
    wsClient()->sendEnableRemoteDebug(on, trace);
}

void Controller::updateMousePosition()
{
    if (_events)
        _events->updateMouse(true);
}

void Controller::showExitDialog()
{
    if (_modals)
        _modals->showDialogNow(ModalsController::ExitDialog);
}

void Controller::closeFrontDialog()
{
    if (_modals)
        _modals->dialogClosed();
}

void Controller::toggleMicByShortcut()
{
    if (_streaming)
        _streaming->toggleMicByShortcut();
}

void Controller::startClipRecord()
{
    if (_videoRecorder)
        _videoRecorder->startRecord();
}

void Controller::initCursor()
{
    _cursorCommander.showCursor(false);
}

void Controller::restoreCursor()
{
    _cursorCommander.restoreSystemCursor();
}

void Controller::updateEventsTarget(Core::UI::GLUnderItem* item)
{
    if (item && item == _eventsTarget.data())
        return;
    // The item the page had before paints no more pictures of this stream.
    if (_eventsTarget)
        disconnect(_eventsTarget.data(), nullptr, this, nullptr);
    _eventsTarget = item;
    // From here on the window's events, its close among them, go through input capture.
    // The application's filter went in with init; installing it again would put it before
    // the filters installed since.
    if (_events) {
        _events->setEventFilterTarget(_window.data());
        _events->setViewCtrl(item);
    }
    if (!item)
        return;
    item->setAspectRatio(_settings->advancedSetting(Settings::Advanced_AspectRatio));
    _settingsCtrl->restoreBrightness();
    if (_platform)
        _platform->setLockCursor(_settings->advancedSetting(Settings::Advanced_LockCursor));
    connect(item, &Core::UI::GLUnderItem::streamStarted, this, &Controller::_onFirstPicture);
    qCInfo(controller) << "Starting events...";
    _videoDecoder->setStreamRenderer(item->getStreamRenderer());
    setControllersOperateMode(Core::Events::Controllers::OperateMode::Navigation);
}

// The first painted picture. While the saves are still loading the progress is moved to its
// end first, and the stream counts as started a moment later, unless the session ended since.
void Controller::_onFirstPicture()
{
    VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
    if (!stream || !_streaming)
        return;
    if (_streaming->streamStartProgress_State() != VtrlUI::StreamModel::LoadingSaves ||
        _streaming->streamStartProgress_Curr() > 99) {
        stream->setStreamStarted(true);
        return;
    }
    qCDebug(controller) << "Advance loading progress to 100";
    _streaming->setStreamStartProgress_Curr(100);
    const quint64 generation = _sessionGeneration.load();
    QTimer::singleShot(_intervals.progressFinishedMs, this, [this, generation] {
        if (generation == _sessionGeneration.load())
            emit loadingProgressFinished();
    });
}

void Controller::enableEvents(bool enable)
{
    if (!_videoStarted.load() || !_events)
        return;
    if (enable) {
        qCDebug(controller) << "Enabling events, requesting cursor...";
        _events->start();
        wsClient()->sendMouseConnected();
        wsClient()->sendKeyboardConnected();
        wsClient()->sendCursorMissedDefault();
    } else {
        qCDebug(controller) << "Disabling events, restoring cursor...";
        _events->stop();
        _cursorCommander.restoreSystemCursor();
    }
}

void Controller::setRemoteServer(const std::string& host)
{
    _sender->setRemote(host);
}

void Controller::resetSenderTokens()
{
    _sender->resetTokens();
}

void Controller::sendRequest(int kind, float value)
{
    wsClient()->sendRequest(static_cast<Core::Net::Websocket::Client::Request>(kind), value);
}

void Controller::requestKeyFrame()
{
    _videoDecoder->requestKeyFrame();
}

void Controller::framerateChanged(int fps)
{
    _videoReceiver->setMaxFramerate(fps);
    _videoDecoder->setMaxFramerate(fps);
    if (_videoRecorder)
        _videoRecorder->setFramerate(fps);
}

// Any thread. The receiver's ring holds what the host may send, as the host reads the number.
void Controller::bitrateMaxChanged(int mbit)
{
    constexpr std::uint64_t cBitsPerMbit = 1000000;
    _videoReceiver->setMaxBitrate(static_cast<std::uint64_t>(std::max(0, mbit)) * cBitsPerMbit);
}

void Controller::updateStreamRender(Core::Video::IStreamRendererGetter* getter)
{
    _videoDecoder->setStreamRenderer(getter ? getter->getStreamRenderer() : nullptr);
}

void Controller::reportError(ErrorSender::Error error, const std::string& detail)
{
    const Core::User* user = theUser();
    _errorSender.post(user ? user->streamSessionID() : Core::User::cFakeSessionID, error, detail);
}

void Controller::restartApp()
{
    // A restart is no shut-down: what the settings hold back is stored first.
    _settingsCtrl->flush();
    if (_platform)
        _platform->restartApp();
}

void Controller::powerOff()
{
    if (_platform)
        _platform->powerOff();
}

void Controller::showWindowFullScreen()
{
    if (_shuttingDown.load()) {
        qCDebug(controller) << "\tIgnoring a queued showWindowFullScreen: shutting down";
        return;
    }
    if (_window)
        _window->showFullScreen();
}

} // namespace Global
