#pragma once

#include "view/StreamModel.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(streamingController)

namespace Cloud::Messages {
class Sender;
}
namespace Core {
class User;
}
namespace Global {
class IController;
}

namespace Controllers {

class IStreamingSession;
class SettingsController;

// The REST side of a streaming session (gateways, session details, the direct start, the
// last session, the play possibility, rating and stop) and the in-stream controls the
// streaming page and its overlay call ("streamingCtrl").
class StreamingController : public QObject
{
    Q_OBJECT
public:
    // A direct start: done, not needed (a start through the queue is under way) or failed.
    enum class StartResult { Done, Skipped, Failed };

    // The generic modal dialog, as the user interface shows it.
    struct Dialog
    {
        QString title;
        QString text;
        QStringList buttons;
        int defaultButton = 0;
        int width = 0;
        int height = 0;
        int iconWidth = 0;
        int iconHeight = 0;
    };
    // The user interface sits above this folder; it installs these when the GUI starts.
    struct UiHooks
    {
        std::function<void()> showHomePage;
        // The callback gets the pressed button; returning false keeps the dialog open.
        std::function<void(const Dialog&, std::function<bool(int)>)> showDialog;
    };

    explicit StreamingController(Global::IController* controller, IStreamingSession* session = nullptr,
                                 QObject* parent = nullptr);

    void setUiHooks(UiHooks hooks) { _ui = std::move(hooks); }

    // The start progress of a connecting stream on the stream model. Any thread: the model
    // changes on its own thread.
    void setStreamStartProgress(VtrlUI::StreamModel::StreamStartState state, int current, int count);
    // Moves the current step, keeping the state and the step count.
    void setStreamStartProgress_Curr(int current);
    // The state byte (-1 while idle) and the current step of the model's value.
    int streamStartProgress_State() const;
    int streamStartProgress_Curr() const;

    // The session start's requests to the service. They block: pool threads only. The REST
    // sender and the user are set once, before the first start.
    void setSession(Cloud::Messages::Sender* sender, Core::User* user);
    // Stores the stream address and the session id of the reply in the user; a reply without
    // an address clears the old one and fails.
    StartResult startStreaming(unsigned gameId);
    // The query string of the control connection and, optionally, the preferred gateway.
    bool getStreamingDetails();
    bool fetchGatewayList();
    void setGatewayList(const nlohmann::json& gateways);
    int resultCode() const { return _gatewayListCode.load(); }
    nlohmann::json gatewayList() const;
    int gatewaysCount() const;
    // Entries whose "priority" is that boolean.
    int gatewaysCount(bool priority) const;
    bool hasPreferredGW() const;
    std::string preferredGW() const;
    void clearPreferred();
    // The last session's status: 1 "EN", 2 "SA", 3 "LI", 4 "UN", else 0; 1 also for a
    // refusal with error code 340401.
    int checkLastSession();
    int lastAppID() const { return _lastAppId.load(); }
    std::string lastSessionID() const;
    // "data"."possibility"; 4 for a blocked user, 0 when unknown.
    int isAbleToPlay(int gameId);
    // On the global pool; the results are not used. A failed stop is tried once more.
    void sendRating(unsigned rating);
    void stopSession(const std::string& sessionId);
    // Set while a start through the game queue is under way.
    void setStreamStartingV2(bool on);
    bool isStreamStartingV2() const { return _streamStartingV2.load(); }

    // Flips the microphone's mute from the keyboard shortcut.
    void toggleMicByShortcut();

    // ---- The streaming page, its overlay and the in-stream dialogs. GUI thread. ----
    Q_INVOKABLE void closeExitDialog();
    Q_INVOKABLE void exitSession();
    Q_INVOKABLE void closeOverlay();
    // Asks before the session ends.
    Q_INVOKABLE void endSession();
    Q_INVOKABLE void changeMouseSens(float value);
    Q_INVOKABLE void commitMouseSens();
    Q_INVOKABLE void aspectRatioClicked();
    Q_INVOKABLE void lockCursorClicked();
    Q_INVOKABLE void changeMicMuted(bool muted);
    Q_INVOKABLE void changeMicGain(float value);
    Q_INVOKABLE void commitMicGain();
    Q_INVOKABLE void setMicSensitivity(float value);
    Q_INVOKABLE void commitMicSensitivity();
    Q_INVOKABLE void changeOutMuted(bool muted);
    Q_INVOKABLE void changeOutGain(float value);
    Q_INVOKABLE void commitOutGain();
    Q_INVOKABLE void setBrightness(float value);
    Q_INVOKABLE void setContrast(float value);
    Q_INVOKABLE void setSaturation(float value);
    Q_INVOKABLE void commitVideoSettings();
    Q_INVOKABLE void resetVideoSettings();
    Q_INVOKABLE void setBrightnessPreset(int preset);
    Q_INVOKABLE void timeoutHereClicked();
    Q_INVOKABLE void timeoutEndClicked();
    Q_INVOKABLE void priorityContinue();
    Q_INVOKABLE void priorityCancel();
    // 120 frames per second when it becomes checked, 60 when not.
    Q_INVOKABLE void fpsClicked();
    // Checked: the start value goes to the host; unchecked: no limit (0).
    Q_INVOKABLE void bitrateClicked();
    Q_INVOKABLE void bitrateUpdated(float value);
    Q_INVOKABLE void langSelected(int code);

signals:
    void micToggledByShortcut(bool muted);

private:
    VtrlUI::StreamModel* _streamModel() const;
    SettingsController* _settingsCtrl() const;
    bool _ready() const { return _sender && _user; }

    Global::IController* _controller;
    IStreamingSession* _session;
    UiHooks _ui;

    Cloud::Messages::Sender* _sender = nullptr;
    Core::User* _user = nullptr;
    mutable std::mutex _lock;
    nlohmann::json _gateways;
    std::string _preferredGW;
    std::string _lastSessionId;
    std::atomic<int> _lastAppId{-1};
    std::atomic<int> _gatewayListCode{0};
    std::atomic<bool> _streamStartingV2{false};
};

} // namespace Controllers
