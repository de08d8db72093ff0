#pragma once

#include "audio/AudioRender.h"
#include "cloud/ErrorSender.h"
#include "controllers/IController.h"
#include "controllers/INetOperation.h"
#include "controllers/IStreamingSession.h"
#include "events/CursorCommander.h"
#include "events/IInputController.h"
#include "events/OperateMode.h"
#include "net/SpeedTester.h"
#include "net/Tracert.h"
#include "net/WSPinger.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(controller)

class QQuickWindow;
class QTimer;
class ControllerInternals;

namespace Cloud::Messages {
class Sender;
}
namespace Controllers {
class ChangelogController;
class PaymentsController;
class DiscordController;
class QrCodeController;
class QueueController;
class SettingsController;
class StreamingController;
class SysTrayController;
class UpdateController;
class UserController;
class VanstoreController;
class VideoRecorderController;
class AudioController;
} // namespace Controllers
namespace Core {
class User;
namespace Events {
class Events;
namespace Shortcuts {
class Shortcuts;
}
} // namespace Events
namespace Net {
class BitrateController;
class WSClientMessage;
class Google;
class NetManager;
class Statistic;
namespace Websocket {
class Client;
}
namespace Streaming {
class Streamer;
}
} // namespace Net
namespace UI {
class GLUnderItem;
class Tutor;
} // namespace UI
namespace Video::FFMPEG {
class MacosDecoder;
}
namespace Video::RS {
class Decoder;
}
namespace Video {
class IStreamRendererGetter;
}
} // namespace Core
namespace Platform {
class IPlatform;
}
namespace VtrlUI {
class UIModel;
namespace Navigation {
class INavigationController;
class NavigationController;
} // namespace Navigation
} // namespace VtrlUI

namespace Global {

class Conf;

// The application controller: owns the settings store, the network manager and the
// other controllers, and is the GUI object's way to them.
class Controller : public QObject,
                   public IController,
                   public Core::Events::IInputController,
                   public Controllers::IStreamingSession
{
    Q_OBJECT
public:
    // Stage of the stream-host search.
    enum WSConnState { Idle = 0, LookingForWS = 1, ProbePreferred = 2, ProbeTwin = 3, HaveStream = 4 };
    static const char* wsConnStateName(WSConnState state);

    // The controller's timers, started and stopped only through requestTimerStart and
    // requestTimerStop (cursor re-assertion aside, which runs on the GUI thread alone).
    enum class Timer {
        Search,
        NoSync,
        ReconnectWindow,
        TwinRetry,
        Idle,
        KeepAlive,
        StreamStats,
        InactivityCountdown,
        PriorityCountdown,
    };

    // Every interval and delay of the controller, in milliseconds; tests scale them.
    struct Intervals
    {
        int searchMs = 500;
        int noSyncMs = 30000;
        int reconnectWindowMs = 40000;
        int twinRetryMs = 1500;
        int idleMs = 1000;
        int keepAliveMs = 10000;
        int streamStatsMs = 100;
        int inactivityCountdownMs = 1000;
        int priorityCountdownMs = 1000;
        int cursorReassertMs = 500;
        int cursorReassertFirstMs = 100;
        int cursorReassertSecondMs = 300;
        int progressFinishedMs = 400;
        // How long the message line shows a decode error.
        int decodeErrorShownMs = 5000;
        // The shut-down wait for the decoder benchmark: this many steps of this length.
        int shutdownStepMs = 10;
        int shutdownSteps = 1000;
        // The connection test ends after this in any case.
        int conTestWatchdogMs = 60000;

        // Each interval times factor, 1 ms at least.
        Intervals scaled(double factor) const;
    };

    // Runs before the application object exists: nothing here needs an event loop.
    Controller(QObject* parent, Conf* conf, Platform::IPlatform* platform);
    ~Controller() override;

    // Called once, after the main window is loaded; a second call is refused.
    void init(QQuickWindow* window, VtrlUI::UIModel* model);

    // GUI thread, before a session: the timers take the new intervals.
    void setIntervals(const Intervals& intervals);
    const Intervals& intervals() const { return _intervals; }

    // Any thread. A start requested with a session generation that is no longer current is
    // dropped, also when it was queued before the session stopped. "Start" restarts a running
    // timer from its full interval.
    void requestTimerStart(Timer timer, quint64 generation);
    void requestTimerStop(Timer timer);
    bool isTimerActive(Timer timer) const;
    // Moves on with every session start and stop: results of pool tasks carry it.
    quint64 sessionGeneration() const { return _sessionGeneration.load(); }
    // Any thread: runs work on the GUI thread, at once when already there, unless the session
    // of generation has ended by then. Session state is the GUI thread's: pool tasks hand
    // their results over this way.
    void runForSession(quint64 generation, std::function<void()> work);
    WSConnState wsConnState() const { return _wsConnState.load(); }

    Conf* conf() const { return _conf; }
    Platform::IPlatform* platform() const override { return _platform; }
    Settings* settings() const override { return _settings; }
    QQuickWindow* window() const;

    Controllers::SysTrayController* sysTrayCtrl() const override { return _sysTray; }
    Controllers::StreamingController* streamingCtrl() const { return _streaming; }
    Controllers::QueueController* queueCtrl() const { return _queue; }
    ModalsController* modalsCtrl() const override { return _modals; }
    Controllers::SettingsController* settingsCtrl() const override { return _settingsCtrl; }
    Controllers::UserController* userCtrl() const override { return _userCtrl; }
    Controllers::UpdateController* updateCtrl() const override { return _updateCtrl; }
    Controllers::ChangelogController* changelogCtrl() const { return _changelogCtrl; }
    Controllers::VideoRecorderController* videoRecorderCtrl() const { return _videoRecorder; }
    // Clip recorder and audio devices.
    Controllers::AudioController* audioCtrl() const { return _audioCtrl; }
    Core::Video::FFMPEG::MacosDecoder* videoDecoder() const { return _videoDecoder; }
    Core::Video::RS::Decoder* videoReceiver() const { return _videoReceiver; }
    Core::Audio::AudioRender* audioRender() const override { return _audioRender.data(); }
    Core::Net::Statistic* statistic() const { return _statistic.get(); }
    int currBitrate() const;
    int poorConnection() const;
    bool eventsEnabled() const;
    bool mainWindowIsActive() const;
    Core::UI::GLUnderItem* view() const override { return eventsTarget(); }
    VtrlUI::Navigation::INavigationController* navigationController() const;
    Core::User* theUser() const;
    Core::Net::NetManager* netManager() const { return _netManager; }
    Core::Net::Google* google() const { return _google; }
    VtrlUI::UIModel* uiModel() const override { return _model; }
    Core::Net::Websocket::Client* wsClient() const override;
    Core::Net::Streaming::Streamer* streamer() const override;
    Core::Events::CursorCommander* cursorCommander() override { return &_cursorCommander; }
    Core::Events::Shortcuts::Shortcuts* shortcuts() const override { return _shortcuts; }
    QObject* controllerObject() override { return this; }
    Core::UI::Tutor* tutor() const { return _tutor; }
    Core::Events::Events* events() const override { return _events; }
    Cloud::Messages::Sender* sender() const override { return _sender.get(); }
    ErrorSender* errorSender() { return &_errorSender; }

    // ---- Account flows (ControllerAccount.cpp) ----
    // Sign-in, its proof of work, the remembered sign-in, Google's sign-in and sign-out. The
    // sign-ins complete on REST pool tasks; the blocking ones run on the caller's thread,
    // which is never the GUI thread, since the proof of work and the service may take long.
public:
    // The proof-of-work nonce: the smallest one whose SHA-512 over the nonce (four bytes,
    // big-endian) followed by text begins with bits zero bits; 0 when none does.
    static int findHash(const std::string& text, int bits);
    // Password sign-in on a REST pool task: pre-check, proof of work, request, completion.
    // remember off keeps only the e-mail, and later token renewals are not kept either.
    void login(Controllers::INetOperation::PreCheck preCheck, Controllers::INetOperation::Completion completion,
               const std::string& email, const std::string& password, const std::string& host, bool remember);
    bool forgotPassword(const std::string& email, Controllers::INetOperation::Result* result = nullptr);
    // Blocking: the saved login, else the stored Google sign-in.
    bool tryLogin();
    void startGoogleAuth(Controllers::INetOperation::PreCheck preCheck,
                         Controllers::INetOperation::Completion completion, const QString& host, bool remember);
    void clearGoogleLogin();
    // Blocking. Local state goes only when the service confirms, or, with evenUnconfirmed,
    // in any case (the service has refused the session already). A sign-out asked for while
    // one runs (a refused session met by the sign-out's own request) joins the running one.
    bool logout(bool evenUnconfirmed = false);
    int lastActionResultCode() const { return _lastActionResultCode.load(); }
    void setResendError(const QString& error);
    QString rememberedUserLogin() const;
    void updatePlatformUserEmail(const QString& email);
    Controllers::PaymentsController* paymentsCtrl() const { return _payments.get(); }

private:
    void _initAccount();
    void _onTokensChanged(const std::string& access, const std::string& data, const std::string& refresh);
    void _signOutLocally();

    std::unique_ptr<Controllers::PaymentsController> _payments;
    std::atomic<int> _lastActionResultCode{0};
    // Set by a sign-in without "remember me": new tokens are used but not stored.
    std::atomic<bool> _forgetTokens{false};
    std::atomic<bool> _loggingOut{false};
    std::atomic<bool> _signOutWanted{false};
    QMetaObject::Connection _googleConnection;
    // ---- end of account flows ----

public:
    void tellEventsStreamStarted(bool started);
    // Maximised in tablet mode, normal otherwise.
    void restoreWindow();

    void saveScreenSize(const QSize& size, float pixelRatio);
    void saveRefreshRate(float rate);
    float refreshRate() const { return _refreshRate; }
    void saveTraySize(int size);
    void saveScreenGeometry(const QRect& geometry);

    void beginShutdown();
    bool isShuttingDown() const { return _shuttingDown.load(); }
    // Ends the queue, the cursor, the decoder and the tray; waits a bounded time for the
    // decoder benchmark, keeping the GUI's events running.
    void normalClose();
    // Any thread. Ends the attempt on the current host, and with final the whole session: the
    // session generation moves on and what the session owns ends (_endOwned says what).
    void stop(bool final);
    int stopCount() const { return _stopCount.load(); }

    // Read directly by the quit wait.
    bool sessionInProgress() const { return _sessionInProgress.load(); }
    void setSessionInProgress(bool value) { _sessionInProgress.store(value); }

    // Called from the GUI thread and from pool threads.
    void setLanguage(const std::string& language);
    std::string language() const;
    // The store's lists that depend on the language, again: whether its collections came.
    bool retranslate();

    void setControllersOperateMode(Core::Events::Controllers::OperateMode mode);
    void enableRemoteDebug(bool on, bool trace) override;
    void updateMousePosition() override;
    void showExitDialog() override;
    void closeFrontDialog() override;
    void toggleMicByShortcut() override;
    void startClipRecord() override;
    // The host's cursor is hidden until it says otherwise; the system's comes back at the end.
    void initCursor();
    void restoreCursor();
    void setRemoteServer(const std::string& host);
    void resetSenderTokens();
    // kind: 0 bitrate, 1 frame rate, 2 redundancy.
    void sendRequest(int kind, float value);
    void requestKeyFrame();
    void framerateChanged(int fps) override;
    void bitrateMaxChanged(int mbit) override;
    void updateStreamRender(Core::Video::IStreamRendererGetter* getter);
    // Queued for the session log of the signed-in user's session; never blocks the caller.
    void reportError(ErrorSender::Error error, const std::string& detail);

    // The streaming page's video item: adopted once, a second call with it does nothing.
    void updateEventsTarget(Core::UI::GLUnderItem* item);
    Core::UI::GLUnderItem* eventsTarget() const;
    // Input capture follows once video of the session arrived.
    void enableEvents(bool enable);
    void restartApp() override;
    void powerOff();
    void showWindowFullScreen();

    // ---- Stream input, cursor and overlay (ControllerStreamInput.cpp). GUI thread. ----
    // Input capture runs only while a stream is shown and nothing covers it; the overlay
    // takes the pointer and gives it back with its position.
    void redirectCursorToOverlay(bool redirect) override;
    void showStreamingOverlay(bool show) override;
    bool streamingOverlayVisible() const override;

private:
    void _initStreamInput(VtrlUI::UIModel* model);
    void _onStreamCovered(const char* line, bool visible);
    void _reassertCursor(bool afterPin);
    // False when nothing was sent: hidden host cursor, an item without size, or the pointer
    // above the item in a window.
    bool _sendPointerPosition();
    // ---- end of stream input ----

public:
    // Desktop integration (ControllerDesktop.cpp): Discord presence and the QR-code sign-in.
    Controllers::DiscordController* discordCtrl() const { return _discord.get(); }
    Controllers::QrCodeController* qrCodeCtrl() const { return _qrCode; }
    // Any thread: the tokens of a confirmed QR code (the sync reply's "data") become the
    // session, as after a password sign-in.
    void saveLoginQr(const QString& host, const nlohmann::json& data);

signals:
    void serviceMessage(const QString& message, uint time);
    void languageChanged(const QString& language);
    void streamStarted();
    void loadingProgressFinished();

private:
    friend class ::ControllerInternals;

    void _configureCloud();
    QTimer* _makeTimer(Timer timer, bool singleShot);
    QTimer* _timer(Timer timer) const;
    void _applyIntervals();
    void _setWSConnState(WSConnState state);
    void _onFirstPicture();
    void _publishStreamStats();
    void _waitForDecoderBenchmark();

    Conf* _conf;
    Platform::IPlatform* _platform;
    Settings* _settings;
    Core::Net::NetManager* _netManager;
    Controllers::SettingsController* _settingsCtrl;
    Controllers::SysTrayController* _sysTray;
    Core::Video::FFMPEG::MacosDecoder* _videoDecoder;
    Core::Net::Google* _google = nullptr;

    QPointer<QQuickWindow> _window;
    VtrlUI::UIModel* _model = nullptr;
    ModalsController* _modals = nullptr;
    Controllers::StreamingController* _streaming = nullptr;
    Controllers::QueueController* _queue = nullptr;
    Controllers::UserController* _userCtrl = nullptr;
    Controllers::UpdateController* _updateCtrl = nullptr;
    Controllers::ChangelogController* _changelogCtrl = nullptr;
    Controllers::VideoRecorderController* _videoRecorder = nullptr;
    // Clip recorder and audio devices.
    Controllers::AudioController* _audioCtrl = nullptr;
    VtrlUI::Navigation::NavigationController* _navigation = nullptr;
    Core::Events::CursorCommander _cursorCommander;
    Core::Events::Shortcuts::Shortcuts* _shortcuts;
    int _cursorSequence = 0;
    Core::UI::Tutor* _tutor = nullptr;
    Core::Events::Events* _events = nullptr;
    QPointer<Core::UI::GLUnderItem> _eventsTarget;

    Intervals _intervals;
    QTimer* _timers[9] = {};
    QTimer* _cursorReassertTimer = nullptr;
    std::atomic<quint64> _sessionGeneration{1};
    std::atomic<WSConnState> _wsConnState{Idle};
    std::atomic<bool> _videoStarted{false};
    bool _initialized = false;

    float _refreshRate = 60.0f;
    std::atomic<bool> _shuttingDown{false};
    std::atomic<bool> _sessionInProgress{false};
    std::atomic<int> _stopCount{0};
    mutable std::mutex _languageLock;
    std::string _language;
    // The reporter only keeps the sender's address: it may be named before it is built.
    std::unique_ptr<Cloud::Messages::Sender> _sender;
    ErrorSender _errorSender;
    Core::Video::RS::Decoder* _videoReceiver;
    QPointer<Core::Audio::AudioRender> _audioRender;
    std::unique_ptr<Core::Net::BitrateController> _bitrate;
    std::unique_ptr<Core::Net::Statistic> _statistic;

    // ---- Connection test (ControllerConTest.cpp) ----
    // Runs on the GUI thread; only the gateway list is fetched on the global pool. Each run
    // has its own pinger and speed tester, which never become the network manager's current
    // ones: the session's stay untouched, and the guarded pointers below never dangle.
public:
    // The gateways' pings and the bandwidth towards the best of them, into the speed-test
    // model; a call while a run is under way does nothing.
    void runSpeedTest();
    Core::Net::WSPinger* conTestPinger() const { return _conTestPinger.data(); }
    Core::Net::SpeedTester* conTestSpeedTester() const { return _conTestTester.data(); }
    // The figures as the page shows them.
    static float conTestBar(unsigned pingMs);
    static QString conTestPingText(float ms);
    static QString conTestBandwidthText(float bitsPerSecond);
    // The gateways worth pinging: a priority gateway whose twin was kept before it is left out.
    static nlohmann::json conTestPingList(const nlohmann::json& gateways);

private:
    struct ConTestRun;
    using ConTestRunPtr = std::shared_ptr<ConTestRun>;
    void _onConTestGateways(const ConTestRunPtr& run, const nlohmann::json& gateways, const nlohmann::json& toPing);
    void _onConTestPing(const ConTestRunPtr& run, const QString& address, float ping);
    void _onConTestPingsReady(const ConTestRunPtr& run);
    bool _conTestNextHost(const ConTestRunPtr& run);
    void _onConTestFigure(const ConTestRunPtr& run, float bitsPerSecond);
    void _onConTestHostOver(const ConTestRunPtr& run);
    void _finishConTest(const ConTestRunPtr& run, const char* reason);
    void _dropConTestPinger(const ConTestRunPtr& run);
    void _dropConTestTester(const ConTestRunPtr& run);

    QPointer<Core::Net::WSPinger> _conTestPinger;
    QPointer<Core::Net::SpeedTester> _conTestTester;
    // ---- end of connection test ----

    // Game search and catalogue actions (ControllerCatalogue.cpp). The search and catalogue
    // calls come from the GUI thread (a search from elsewhere crosses to it); the catalogue
    // actions run on the calling thread.
public:
    Controllers::VanstoreController* vanstoreCtrl() const { return _vanstore.get(); }
    // Debounced: the store is asked once the text stayed unchanged for the search interval.
    void searchGames(const QString& text);
    void resetGamesSearch();
    // id -1: the user's current game.
    bool addRemoveGame(bool add, int id);
    bool addRemoveRelatedGame(bool add, int id);
    void removeGameFromList(int id);
    bool fetchPlatformAndGenre();
    // The pool of the search tasks.
    QThreadPool* ownPool() { return &_ownPool; }

private:
    void _initCatalogue();
    // id -1: the current game.
    bool _changeLibrary(int id, const std::function<bool(int)>& change);
    void _startSearch();
    void _resetSearch();

    QString _searchText;
    // Moves on with every search started or reset: only the newest search's reply is shown.
    quint64 _searchSerial = 0;
    std::unique_ptr<Controllers::VanstoreController> _vanstore;
    QThreadPool _ownPool;
    // End of the game search and catalogue actions.

    // Desktop integration (ControllerDesktop.cpp). Shared, so that the type may stay
    // incomplete here; destroyed first, its pump with it, while the sender still exists.
    void _initDesktop(QQuickWindow* window);
    void _closeDesktop();
    std::shared_ptr<Controllers::DiscordController> _discord;
    Controllers::QrCodeController* _qrCode = nullptr;

    // The tray's signed-in state (ControllerTray.cpp): the sign-in and sign-out paths set it
    // from any thread; the tray changes on its own.
    void _setTrayLoginState(bool signedIn);
    // The game queue (ControllerQueue.cpp): the queue controller is made, linked and
    // listening at init; normal close ends it first, with its socket closed for good.
    void _initQueue();
    void _closeQueue();

    // --- The session road: stream-host choice and reconnection (ControllerHosts.cpp), the
    // session lifecycle (ControllerSession.cpp) and the control messages (ControllerMessages.cpp).
    // Its state is written on the GUI thread; pool tasks read the atomics and hand their results
    // back through runForSession. ---
public:
    // GUI thread. The completion gets the outcome of the start sequence, on a pool thread.
    void startStreaming(int gameId, std::function<void(bool)> completion);
    // The user ends the session; the host's answer ends it here.
    void stopSession(bool feedback) override;
    // The same, and the application quits once the close request is out.
    void exitSession() override;
    void timeoutHere() override;
    void timeoutEnd() override;
    bool tryNextHost(WSConnState state);
    // True when the host's probe was started; the control channel follows on the GUI thread.
    bool tryHost(const std::string& url);
    // Single flight: a request while one runs is dropped.
    void reconnectNextHost();
    bool endReconnectAttempt() { return _reconnectInProgress.exchange(false); }
    void checkErrors();
    void showPriorityDialog();
    void closePriorityDialog();
    void priorityContinue() override;
    void priorityCancel() override;
    void reconnectWithNoPriority();
    void calcRecommendedBitrate();
    bool sessionActive() const { return _sessionActive.load(); }
    bool hadSync() const { return _hadSync.load(); }
    // Called with every control message after its reaction.
    // Blocking: the gateway list from the service.
    bool fetchGateways();
    Core::Net::Tracert* tracert() const { return _tracert.get(); }
    // The traceroute report's route, as the host reads it.
    static nlohmann::json tracertRoute(const std::vector<Core::Net::Tracert::Hop>& hops);
    void addWSMessageListener(std::function<void(const Core::Net::WSClientMessage&)> listener);
    // The URLs this session's search will not try again.
    std::vector<std::string> skippedHosts() const;
    struct Terminate
    {
        QString title;
        QString message;
        QString icon;
        QString code;
    };
    // Bounds of what the host may send.
    static constexpr int cStatusSpeedWaitMs = 2500;
    static constexpr int cMaxCursorBase64 = 256 * 1024;
    static constexpr int cMaxCursorInflated = 256 * 1024;
    static constexpr int cMinMtu = 13;
    static constexpr int cMaxMtu = 1420;

signals:
    void terminateMessage(const QString& title, const QString& message, const QString& icon, uint time, bool feedback);
    void noResources();
    void ooops();
    void noconnect();

private:
    void _connectSessionRoad();
    // The pool tasks of the session road and the search reach into the controller: it waits for
    // them before it goes.
    void _startTask(std::function<void()> task);
    void _startTask(QThreadPool* pool, std::function<void()> task);
    void _sendTracert();
    void _waitForTasks();
    void _runStartSequence(int gameId, const std::function<void(bool)>& completion, quint64 generation);
    bool _startWSConnection(WSConnState state);
    void _onPingsReady();
    void _afterProbe(const std::string& url, const std::string& host, const std::string& port, bool reached,
                     bool fromReconnect);
    static bool _probeHost(const QString& host, const QString& port);
    void _scheduleNextHost(WSConnState state, std::chrono::milliseconds delay);
    void _scheduleReconnectRetry();
    void _onTwinRetry();
    void _onConnectionLost(const char* duringTwin, const char* otherwise);
    void _handleNoStream();
    void _handleReconnectWindowExpired();
    void _onSocketClosed(unsigned code);
    void _onSocketFailure();
    void _onOutOfPackets();
    void _pingGateways(const nlohmann::json& gateways, const QString& query, bool priority);
    void _onPriorityTick();
    void _onDescription();
    void _onMediaSettings();
    void _onAudioStarted();
    void _onVideoStarted();
    void _onSync();
    void _onNeedStop();
    void _onSpeedVerdict(const QString& host, float speed);
    void _onInactivity(uint minutes);
    void _enableStreamTimers(bool enable);
    void _idle();
    void _endOwned(bool final);
    void _teardown();
    void _onMessage(const Core::Net::WSClientMessage& message);
    void _onTerminate(const Core::Net::WSClientMessage& message);
    void _onCursor(const Core::Net::WSClientMessage& message);
    void _onBitrate(const Core::Net::WSClientMessage& message);
    void _onEncryptionKey(const Core::Net::WSClientMessage& message);
    void _onLoadingProgress(const Core::Net::WSClientMessage& message);
    void _onSetStatus(const Core::Net::WSClientMessage& message);
    void _sendStatusReport(quint64 generation);
    void sendInitialInfo(unsigned keyboardLayout);
    void _sendMicState();

    std::atomic<bool> _sessionActive{false};
    std::atomic<bool> _hadSync{false};
    std::atomic<bool> _reconnectInProgress{false};
    std::atomic<bool> _usePriorityGateways{false};
    std::atomic<bool> _speedVerdictArmed{false};
    std::atomic<bool> _bandwidthReported{false};
    std::atomic<bool> _twinTried{false};
    std::atomic<bool> _stopFeedback{false};
    std::atomic<bool> _quitOnNextMessage{false};
    std::atomic<int> _measuredMtu{0};
    std::atomic<int> _runningTasks{0};
    std::unique_ptr<Core::Net::Tracert> _tracert;
    // The probe of this host attempt is on its way; its result is wanted only while this holds.
    quint64 _probeTicket = 0;
    bool _probeFromReconnect = false;
    // The generations that started the gateway pings and the traceroute: their results count
    // only for them.
    quint64 _pingsGeneration = 0;
    quint64 _tracertGeneration = 0;
    std::optional<Terminate> _savedTerminate;
    mutable std::mutex _skippedLock;
    QStringList _skippedHosts;
    std::map<int, int> _recommendedBitrates;
    std::vector<std::function<void(const Core::Net::WSClientMessage&)>> _wsMessageListeners;
};

} // namespace Global
