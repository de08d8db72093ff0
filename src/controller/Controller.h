#pragma once

#include "audio/AudioRender.h"
#include "cloud/ErrorSender.h"
#include "controllers/IController.h"
#include "events/CursorCommander.h"
#include "events/IInputController.h"
#include "events/OperateMode.h"

#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(controller)

class QQuickWindow;
class QTimer;
class ControllerInternals;

namespace Cloud::Messages {
class Sender;
}
namespace Controllers {
class ChangelogController;
class QueueController;
class SettingsController;
class StreamingController;
class SysTrayController;
class UpdateController;
class UserController;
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
class Controller : public QObject, public IController, public Core::Events::IInputController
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
        // The shut-down wait for the decoder benchmark: this many steps of this length.
        int shutdownStepMs = 10;
        int shutdownSteps = 1000;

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

    Controllers::SysTrayController* sysTrayCtrl() const { return _sysTray; }
    Controllers::StreamingController* streamingCtrl() const { return _streaming; }
    Controllers::QueueController* queueCtrl() const { return _queue; }
    ModalsController* modalsCtrl() const override { return _modals; }
    Controllers::SettingsController* settingsCtrl() const { return _settingsCtrl; }
    Controllers::UserController* userCtrl() const { return _userCtrl; }
    Controllers::UpdateController* updateCtrl() const { return _updateCtrl; }
    Controllers::ChangelogController* changelogCtrl() const { return _changelogCtrl; }
    Controllers::VideoRecorderController* videoRecorderCtrl() const { return _videoRecorder; }
    // Clip recorder and audio devices.
    Controllers::AudioController* audioCtrl() const { return _audioCtrl; }
    Core::Video::FFMPEG::MacosDecoder* videoDecoder() const { return _videoDecoder; }
    Core::Video::RS::Decoder* videoReceiver() const { return _videoReceiver; }
    Core::Audio::AudioRender* audioRender() const { return _audioRender.data(); }
    Core::Net::Statistic* statistic() const { return _statistic.get(); }
    int currBitrate() const;
    int poorConnection() const;
    bool eventsEnabled() const;
    bool mainWindowIsActive() const;
    Core::UI::GLUnderItem* view() const { return eventsTarget(); }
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
    Core::Events::Events* events() const { return _events; }
    Cloud::Messages::Sender* sender() const { return _sender.get(); }
    ErrorSender* errorSender() { return &_errorSender; }

    // The proof-of-work nonce: the smallest one whose SHA-512 over the nonce (four bytes,
    // big-endian) followed by text begins with bits zero bits; 0 when none does.
    static int findHash(const std::string& text, int bits);
    // Ends the session here: tokens out of the request sender and the store (the e-mail is
    // kept for the login page), error reports off. Any thread.
    bool logout();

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
    // Ends the session: the session generation moves on and every session timer stops.
    void stop(bool final);
    int stopCount() const { return _stopCount.load(); }

    // Read directly by the quit wait.
    bool sessionInProgress() const { return _sessionInProgress.load(); }
    void setSessionInProgress(bool value) { _sessionInProgress.store(value); }

    // Called from the GUI thread and from pool threads.
    void setLanguage(const std::string& language);
    std::string language() const;
    void retranslate();
    int retranslations() const { return _retranslations.load(); }

    void setControllersOperateMode(Core::Events::Controllers::OperateMode mode);
    void redirectCursorToOverlay(bool redirect) override;
    void showStreamingOverlay(bool show) override;
    bool streamingOverlayVisible() const override;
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
    void framerateChanged(int fps);
    void updateStreamRender(Core::Video::IStreamRendererGetter* getter);
    // Queued for the session log of the signed-in user's session; never blocks the caller.
    void reportError(ErrorSender::Error error, const std::string& detail);

    // The streaming page's video item: adopted once, a second call with it does nothing.
    void updateEventsTarget(Core::UI::GLUnderItem* item);
    Core::UI::GLUnderItem* eventsTarget() const;
    // Input capture follows once video of the session arrived.
    void enableEvents(bool enable);
    void restartApp();
    void powerOff();
    void showWindowFullScreen();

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
    void _reassertCursor(bool afterPin);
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
    std::atomic<int> _retranslations{0};
    mutable std::mutex _languageLock;
    std::string _language;
    // The reporter only keeps the sender's address: it may be named before it is built.
    std::unique_ptr<Cloud::Messages::Sender> _sender;
    ErrorSender _errorSender;
    Core::Video::RS::Decoder* _videoReceiver;
    QPointer<Core::Audio::AudioRender> _audioRender;
    std::unique_ptr<Core::Net::BitrateController> _bitrate;
    std::unique_ptr<Core::Net::Statistic> _statistic;
};

} // namespace Global
