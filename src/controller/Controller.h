#pragma once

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
#include <memory>
#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(controller)

class QQuickWindow;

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
class Google;
class NetManager;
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
    // Runs before the application object exists: nothing here needs an event loop.
    Controller(QObject* parent, Conf* conf, Platform::IPlatform* platform);
    ~Controller() override;

    // Called once, after the main window is loaded.
    void init(QQuickWindow* window, VtrlUI::UIModel* model);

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
    Core::Video::FFMPEG::MacosDecoder* videoDecoder() const { return _videoDecoder; }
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
    void normalClose();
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
    void updateEventsTarget(Core::UI::GLUnderItem* item);
    Core::UI::GLUnderItem* eventsTarget() const;

signals:
    void serviceMessage(const QString& message, uint time);
    void languageChanged(const QString& language);

private:
    void _configureCloud();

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
    VtrlUI::Navigation::NavigationController* _navigation = nullptr;
    Core::Events::CursorCommander _cursorCommander;
    Core::Events::Shortcuts::Shortcuts* _shortcuts;
    int _cursorSequence = 0;
    Core::UI::Tutor* _tutor = nullptr;
    Core::Events::Events* _events = nullptr;
    QPointer<Core::UI::GLUnderItem> _eventsTarget;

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
};

} // namespace Global
