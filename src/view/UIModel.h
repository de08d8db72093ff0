/*
 * Gives QML one object from which to reach the other models, and gives platform code the same
 * object through the Platform::IUiModel interface. Model pointers and window flags come in through
 * setters, and each has a change signal to which bindings listen. Some answers are derived on
 * request instead: the overlay check reads five flags kept here, and the stream checks read the
 * current StreamModel. The state has no lock, so it belongs to one thread.
 */
#pragma once

#include "platform/IUiModel.h"

#include <QObject>

namespace Core {
// The header only passes the pointer on, so the name is enough; code that calls through user() has
// to include view/User.h.
class User;
}

namespace VtrlUI {

// Declared by name to keep this header free of the models' own headers. A source file that uses a
// model's members includes that header itself, as UIModel.cpp does for StreamModel.
class AlertModel;
class AudioModel;
class ChangelogModel;
class QueueModel;
class SettingsModel;
class SpeedtestModel;
class StreamModel;
class UpdaterModel;
class VideoRecordingModel;

// The root QML model: points to the property-set models and carries window flags.
// Setters store and emit, changed or not.
class UIModel : public QObject, public Platform::IUiModel
{
    Q_OBJECT
    Q_PROPERTY(VtrlUI::UpdaterModel* updModel READ updModel WRITE setUpdModel NOTIFY updModelChanged)
    Q_PROPERTY(
        VtrlUI::SpeedtestModel* speedtestModel READ speedtestModel WRITE setSpeedtestModel NOTIFY speedtestModelChanged)
    Q_PROPERTY(VtrlUI::AudioModel* audioModel READ audioModel WRITE setAudioModel NOTIFY audioModelChanged)
    Q_PROPERTY(
        VtrlUI::SettingsModel* settingsModel READ settingsModel WRITE setSettingsModel NOTIFY settingsModelChanged)
    Q_PROPERTY(
        VtrlUI::ChangelogModel* changelogModel READ changelogModel WRITE setChangelogModel NOTIFY changelogModelChanged)
    Q_PROPERTY(VtrlUI::StreamModel* streamModel READ streamModel WRITE setStreamModel NOTIFY streamModelChanged)
    Q_PROPERTY(VtrlUI::QueueModel* queueModel READ queueModel WRITE setQueueModel NOTIFY queueModelChanged)
    Q_PROPERTY(VtrlUI::AlertModel* alertModel READ alertModel WRITE setAlertModel NOTIFY alertModelChanged)
    Q_PROPERTY(VtrlUI::VideoRecordingModel* videoRecordingModel READ videoRecordingModel WRITE setVideoRecordingModel
                   NOTIFY videoRecordingModelChanged)
    Q_PROPERTY(bool mainWndMoving READ mainWndMoving WRITE setMainWndMoving NOTIFY mainWndMovingChanged)
    Q_PROPERTY(bool controllerUsed READ controllerUsed WRITE setControllerUsed NOTIFY controllerUsedChanged)
    Q_PROPERTY(bool overlayVisible READ overlayVisible WRITE setOverlayVisible NOTIFY overlayVisibleChanged)
    Q_PROPERTY(int poorCon READ poorCon WRITE setPoorCon NOTIFY poorConChanged)
    Q_PROPERTY(bool isTablet READ isTablet WRITE setIsTablet NOTIFY isTabletChanged)
    Q_PROPERTY(bool timeoutVisible READ timeoutVisible WRITE setTimeoutVisible NOTIFY timeoutVisibleChanged)
    Q_PROPERTY(bool exit_Visible READ exit_Visible WRITE setExit_Visible NOTIFY exit_VisibleChanged)
    Q_PROPERTY(bool customDialogVisible READ customDialogVisible WRITE setCustomDialogVisible NOTIFY
                   customDialogVisibleChanged)
    Q_PROPERTY(bool message_Visible READ message_Visible WRITE setMessage_Visible NOTIFY message_VisibleChanged)
    Q_PROPERTY(int overlayTimer READ overlayTimer WRITE setOverlayTimer NOTIFY overlayTimerChanged)
    Q_PROPERTY(bool latestUpdatePossible READ latestUpdatePossible WRITE setLatestUpdatePossible NOTIFY
                   latestUpdatePossibleChanged)
    Q_PROPERTY(bool latestAppShown READ latestAppShown WRITE setLatestAppShown NOTIFY latestAppShownChanged)
public:
    explicit UIModel(QObject* parent = nullptr);

    // The signed-in user's state; the model owns it.
    Core::User* user() const { return _user; }

    // The model getters return null until the matching setter has been called, so C++ callers must
    // check, and QML bindings that go through them must allow for null at startup.
    UpdaterModel* updModel() const { return _updModel; }
    void setUpdModel(UpdaterModel* model);
    SpeedtestModel* speedtestModel() const { return _speedtestModel; }
    void setSpeedtestModel(SpeedtestModel* model);
    AudioModel* audioModel() const { return _audioModel; }
    void setAudioModel(AudioModel* model);
    SettingsModel* settingsModel() const { return _settingsModel; }
    void setSettingsModel(SettingsModel* model);
    ChangelogModel* changelogModel() const { return _changelogModel; }
    void setChangelogModel(ChangelogModel* model);
    // Replacing the stream model changes the answers of isStreamStarted and isStreamPageOn at
    // once, but only streamModelChanged is emitted. A listener that follows the stream flags has
    // to connect to the new model's signals.
    StreamModel* streamModel() const { return _streamModel; }
    void setStreamModel(StreamModel* model);
    QueueModel* queueModel() const { return _queueModel; }
    void setQueueModel(QueueModel* model);
    AlertModel* alertModel() const { return _alertModel; }
    void setAlertModel(AlertModel* model);
    VideoRecordingModel* videoRecordingModel() const { return _videoRecordingModel; }
    void setVideoRecordingModel(VideoRecordingModel* model);

    // The flags have no effect on each other: a setter changes its own field and emits its own
    // signal, so a caller that moves from one window state to another sets each flag concerned.
    bool mainWndMoving() const { return _mainWndMoving; }
    void setMainWndMoving(bool value);
    bool controllerUsed() const { return _controllerUsed; }
    void setControllerUsed(bool value);
    bool overlayVisible() const { return _overlayVisible; }
    void setOverlayVisible(bool value);
    int poorCon() const { return _poorCon; }
    void setPoorCon(int value);
    bool isTablet() const { return _isTablet; }
    // Part of the platform interface, unlike the other setters here, so code that knows only
    // Platform::IUiModel can report a tablet.
    void setIsTablet(bool value) override;

    // Whether input may go to the remote machine: nothing is drawn over the stream.
    Q_INVOKABLE bool noAnyOverlayVisible() const;
    // Lets both QML and platform code raise didEnterFullScreen. It stores nothing, and each call
    // emits once, even when repeated.
    Q_INVOKABLE void emitEnteredFullScreen() override;

    // These two are plain methods, not properties, so they have no change signal of their own.
    // Callers ask at the moment they need the answer.
    bool isStreamStarted() const override;
    bool isStreamPageOn() const override;

    // The four dialog flags are independent, and several may be true at once. Together with
    // overlayVisible they decide noAnyOverlayVisible, which has no change signal: a QML binding
    // that calls it is not run again when a flag changes, so call it when the answer is needed.
    bool timeoutVisible() const { return _timeoutVisible; }
    bool exit_Visible() const { return _exit_Visible; }
    bool customDialogVisible() const { return _customDialogVisible; }
    bool message_Visible() const { return _message_Visible; }
    // Stored and passed on as given, with no range check and no timer started here.
    int overlayTimer() const { return _overlayTimer; }
    void setTimeoutVisible(bool value);
    void setExit_Visible(bool value);
    void setCustomDialogVisible(bool value);
    void setMessage_Visible(bool value);
    void setOverlayTimer(int value);
    bool latestUpdatePossible() const { return _latestUpdatePossible; }
    void setLatestUpdatePossible(bool value);
    bool latestAppShown() const { return _latestAppShown; }
    void setLatestAppShown(bool value);

signals:
    void updModelChanged();
    void speedtestModelChanged();
    void audioModelChanged();
    void settingsModelChanged();
    void changelogModelChanged();
    void streamModelChanged();
    void queueModelChanged();
    void alertModelChanged();
    void videoRecordingModelChanged();
    void mainWndMovingChanged(bool value);
    void controllerUsedChanged(bool value);
    void overlayVisibleChanged(bool value);
    void poorConChanged(int value);
    void isTabletChanged(bool value);

    // An event without a field behind it: a listener that connects after the emission cannot find
    // out later that it happened.
    void didEnterFullScreen();
    void requestHideWindow();
    void requestRestoreWindow();

    void timeoutVisibleChanged(bool value);
    void exit_VisibleChanged(bool value);
    void customDialogVisibleChanged(bool value);
    void message_VisibleChanged(bool value);
    void overlayTimerChanged(int value);
    void latestUpdatePossibleChanged(bool value);
    void latestAppShownChanged(bool value);

private:
    // Set in the constructor and given no setter, so unlike the model pointers below it has no
    // initial null and needs no check.
    Core::User* _user;
    UpdaterModel* _updModel = nullptr;
    SpeedtestModel* _speedtestModel = nullptr;
    AudioModel* _audioModel = nullptr;
    SettingsModel* _settingsModel = nullptr;
    ChangelogModel* _changelogModel = nullptr;
    StreamModel* _streamModel = nullptr;
    QueueModel* _queueModel = nullptr;
    AlertModel* _alertModel = nullptr;
    VideoRecordingModel* _videoRecordingModel = nullptr;
    bool _mainWndMoving = false;
    bool _controllerUsed = false;
    bool _overlayVisible = false;
    int _poorCon = 0;
    bool _isTablet = false;
    // All overlay flags start false, so noAnyOverlayVisible is true for a new model.
    bool _timeoutVisible = false;
    bool _exit_Visible = false;
    bool _customDialogVisible = false;
    bool _message_Visible = false;
    int _overlayTimer = 0;
    bool _latestUpdatePossible = false;
    bool _latestAppShown = false;
};

} // namespace VtrlUI
