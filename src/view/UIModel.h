#pragma once

#include "platform/IUiModel.h"
#include "view/User.h"

#include <QObject>
#include <QString>

namespace VtrlUI {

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
    Q_PROPERTY(Core::View::UserView* userView READ userView CONSTANT)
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
    Q_PROPERTY(QString gameName READ gameName WRITE setGameName NOTIFY gameNameChanged)
    Q_PROPERTY(bool underMaintenance READ underMaintenance WRITE setUnderMaintenance NOTIFY underMaintenanceChanged)
    Q_PROPERTY(bool beforeStart READ beforeStart WRITE setBeforeStart NOTIFY beforeStartChanged)
    Q_PROPERTY(
        bool unstableConVisible READ unstableConVisible WRITE setUnstableConVisible NOTIFY unstableConVisibleChanged)
    Q_PROPERTY(bool tutorialVisible READ tutorialVisible WRITE setTutorialVisible NOTIFY tutorialVisibleChanged)
    Q_PROPERTY(bool priorityVisible READ priorityVisible WRITE setPriorityVisible NOTIFY priorityVisibleChanged)
    Q_PROPERTY(int priorityTimer READ priorityTimer WRITE setPriorityTimer NOTIFY priorityTimerChanged)
    Q_PROPERTY(
        QString messageDescription READ messageDescription WRITE setMessageDescription NOTIFY messageDescriptionChanged)
    Q_PROPERTY(int timeout READ timeout WRITE setTimeout NOTIFY timeoutChanged)
    Q_PROPERTY(bool consentShown READ consentShown WRITE setConsentShown NOTIFY consentShownChanged)
    Q_PROPERTY(bool consentGiven READ consentGiven WRITE setConsentGiven NOTIFY consentGivenChanged)
    Q_PROPERTY(bool freeTimeVisible READ freeTimeVisible WRITE setFreeTimeVisible NOTIFY freeTimeVisibleChanged)
    Q_PROPERTY(bool consentMsgVisible READ consentMsgVisible WRITE setConsentMsgVisible NOTIFY consentMsgVisibleChanged)
    Q_PROPERTY(
        int recommendedBitrate READ recommendedBitrate WRITE setRecommendedBitrate NOTIFY recommendedBitrateChanged)
    Q_PROPERTY(bool isLatestApp READ isLatestApp WRITE setIsLatestApp NOTIFY isLatestAppChanged)
    Q_PROPERTY(bool latestAppShown READ latestAppShown WRITE setLatestAppShown NOTIFY latestAppShownChanged)
    Q_PROPERTY(bool latestUpdatePossible READ latestUpdatePossible WRITE setLatestUpdatePossible NOTIFY
                   latestUpdatePossibleChanged)
    Q_PROPERTY(bool initialSettingsDlgVisible READ initialSettingsDlgVisible WRITE setInitialSettingsDlgVisible NOTIFY
                   initialSettingsDlgVisibleChanged)
public:
    explicit UIModel(QObject* parent = nullptr);

    // The signed-in user's state, held here for the whole run.
    Core::User* user() { return &_user; }
    Core::View::UserView* userView() { return _user.view(); }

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
    StreamModel* streamModel() const { return _streamModel; }
    void setStreamModel(StreamModel* model);
    QueueModel* queueModel() const { return _queueModel; }
    void setQueueModel(QueueModel* model);
    AlertModel* alertModel() const { return _alertModel; }
    void setAlertModel(AlertModel* model);
    VideoRecordingModel* videoRecordingModel() const { return _videoRecordingModel; }
    void setVideoRecordingModel(VideoRecordingModel* model);

    bool mainWndMoving() const { return _mainWndMoving; }
    void setMainWndMoving(bool value);
    bool controllerUsed() const { return _controllerUsed; }
    void setControllerUsed(bool value);
    bool overlayVisible() const { return _overlayVisible; }
    void setOverlayVisible(bool value);
    int poorCon() const { return _poorCon; }
    void setPoorCon(int value);
    bool isTablet() const { return _isTablet; }
    void setIsTablet(bool value) override;

    // Whether input may go to the remote machine: nothing is drawn over the stream.
    Q_INVOKABLE bool noAnyOverlayVisible() const;
    Q_INVOKABLE void emitEnteredFullScreen() override;

    bool isStreamStarted() const override;
    bool isStreamPageOn() const override;

    bool timeoutVisible() const { return _timeoutVisible; }
    bool exit_Visible() const { return _exit_Visible; }
    bool customDialogVisible() const { return _customDialogVisible; }
    bool message_Visible() const { return _message_Visible; }
    int overlayTimer() const { return _overlayTimer; }
    void setTimeoutVisible(bool value);
    void setExit_Visible(bool value);
    void setCustomDialogVisible(bool value);
    void setMessage_Visible(bool value);
    void setOverlayTimer(int value);

    QString gameName() const { return _gameName; }
    void setGameName(const QString& value);
    bool underMaintenance() const { return _underMaintenance; }
    void setUnderMaintenance(bool value);
    bool beforeStart() const { return _beforeStart; }
    void setBeforeStart(bool value);
    bool unstableConVisible() const { return _unstableConVisible; }
    void setUnstableConVisible(bool value);
    bool tutorialVisible() const { return _tutorialVisible; }
    void setTutorialVisible(bool value);
    bool priorityVisible() const { return _priorityVisible; }
    void setPriorityVisible(bool value);
    int priorityTimer() const { return _priorityTimer; }
    void setPriorityTimer(int value);
    QString messageDescription() const { return _messageDescription; }
    void setMessageDescription(const QString& value);
    int timeout() const { return _timeout; }
    void setTimeout(int value);
    bool consentShown() const { return _consentShown; }
    void setConsentShown(bool value);
    bool consentGiven() const { return _consentGiven; }
    void setConsentGiven(bool value);
    bool freeTimeVisible() const { return _freeTimeVisible; }
    void setFreeTimeVisible(bool value);
    bool consentMsgVisible() const { return _consentMsgVisible; }
    void setConsentMsgVisible(bool value);
    int recommendedBitrate() const { return _recommendedBitrate; }
    void setRecommendedBitrate(int value);
    bool isLatestApp() const { return _isLatestApp; }
    void setIsLatestApp(bool value);
    bool latestAppShown() const { return _latestAppShown; }
    void setLatestAppShown(bool value);
    bool latestUpdatePossible() const { return _latestUpdatePossible; }
    void setLatestUpdatePossible(bool value);
    bool initialSettingsDlgVisible() const { return _initialSettingsDlgVisible; }
    void setInitialSettingsDlgVisible(bool value);

signals:
    void gameNameChanged(const QString& value);
    void underMaintenanceChanged(bool value);
    void beforeStartChanged(bool value);
    void unstableConVisibleChanged(bool value);
    void tutorialVisibleChanged(bool value);
    void priorityVisibleChanged(bool value);
    void priorityTimerChanged(int value);
    void messageDescriptionChanged(const QString& value);
    void timeoutChanged(int value);
    void consentShownChanged(bool value);
    void consentGivenChanged(bool value);
    void freeTimeVisibleChanged(bool value);
    void consentMsgVisibleChanged(bool value);
    void recommendedBitrateChanged(int value);
    void isLatestAppChanged(bool value);
    void latestAppShownChanged(bool value);
    void latestUpdatePossibleChanged(bool value);
    void initialSettingsDlgVisibleChanged(bool value);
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

    void willEnterFullScreen();
    void didEnterFullScreen();
    // The queue handed over a machine for the game; spelled as the pages know it.
    void requestStartSteraming(int id);
    // Runs the whole start flow for a game (the tray menu's entries, QML).
    void requestAddToQueue(int gameId, int platformId, bool fromQueue, bool checkBeforeStart);
    void requestHideWindow();
    void requestRestoreWindow();

    void timeoutVisibleChanged(bool value);
    void exit_VisibleChanged(bool value);
    void customDialogVisibleChanged(bool value);
    void message_VisibleChanged(bool value);
    void overlayTimerChanged(int value);

private:
    QString _gameName;
    bool _underMaintenance = false;
    bool _beforeStart = false;
    bool _unstableConVisible = false;
    bool _tutorialVisible = false;
    bool _priorityVisible = false;
    int _priorityTimer = 0;
    QString _messageDescription;
    int _timeout = 0;
    bool _consentShown = false;
    bool _consentGiven = true;
    bool _freeTimeVisible = false;
    bool _consentMsgVisible = false;
    int _recommendedBitrate = 25;
    bool _isLatestApp = false;
    bool _latestAppShown = false;
    bool _latestUpdatePossible = false;
    bool _initialSettingsDlgVisible = false;
    Core::User _user;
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
    bool _timeoutVisible = false;
    bool _exit_Visible = false;
    bool _customDialogVisible = false;
    bool _message_Visible = false;
    int _overlayTimer = 0;
};

} // namespace VtrlUI
