#include "view/UIModel.h"

#include "view/AlertModel.h"
#include "view/AudioModel.h"
#include "view/ChangelogModel.h"
#include "view/QueueModel.h"
#include "view/SettingsModel.h"
#include "view/SpeedtestModel.h"
#include "view/StreamModel.h"
#include "view/UpdaterModel.h"
#include "view/User.h"
#include "view/VideoRecordingModel.h"

namespace VtrlUI {

// QML follows the sub-model properties of the root only through registered pointer types.
UIModel::UIModel(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<UpdaterModel*>();
    qRegisterMetaType<SpeedtestModel*>();
    qRegisterMetaType<AudioModel*>();
    qRegisterMetaType<SettingsModel*>();
    qRegisterMetaType<ChangelogModel*>();
    qRegisterMetaType<StreamModel*>();
    qRegisterMetaType<QueueModel*>();
    qRegisterMetaType<AlertModel*>();
    qRegisterMetaType<VideoRecordingModel*>();
    qRegisterMetaType<Core::View::UserView*>();
}

void UIModel::setUpdModel(UpdaterModel* model)
{
    _updModel = model;
    emit updModelChanged();
}

void UIModel::setSpeedtestModel(SpeedtestModel* model)
{
    _speedtestModel = model;
    emit speedtestModelChanged();
}

void UIModel::setAudioModel(AudioModel* model)
{
    _audioModel = model;
    emit audioModelChanged();
}

void UIModel::setSettingsModel(SettingsModel* model)
{
    _settingsModel = model;
    emit settingsModelChanged();
}

void UIModel::setChangelogModel(ChangelogModel* model)
{
    _changelogModel = model;
    emit changelogModelChanged();
}

void UIModel::setStreamModel(StreamModel* model)
{
    _streamModel = model;
    emit streamModelChanged();
}

void UIModel::setQueueModel(QueueModel* model)
{
    _queueModel = model;
    emit queueModelChanged();
}

void UIModel::setAlertModel(AlertModel* model)
{
    _alertModel = model;
    emit alertModelChanged();
}

void UIModel::setVideoRecordingModel(VideoRecordingModel* model)
{
    _videoRecordingModel = model;
    emit videoRecordingModelChanged();
}

void UIModel::setMainWndMoving(bool value)
{
    _mainWndMoving = value;
    emit mainWndMovingChanged(value);
}

void UIModel::setControllerUsed(bool value)
{
    _controllerUsed = value;
    emit controllerUsedChanged(value);
}

void UIModel::setOverlayVisible(bool value)
{
    _overlayVisible = value;
    emit overlayVisibleChanged(value);
}

void UIModel::setPoorCon(int value)
{
    _poorCon = value;
    emit poorConChanged(value);
}

void UIModel::setIsTablet(bool value)
{
    _isTablet = value;
    emit isTabletChanged(value);
}

bool UIModel::noAnyOverlayVisible() const
{
    return !_overlayVisible && !_timeoutVisible && !_message_Visible && !_exit_Visible && !_customDialogVisible;
}

void UIModel::emitEnteredFullScreen()
{
    emit didEnterFullScreen();
}

bool UIModel::isStreamStarted() const
{
    return _streamModel && _streamModel->streamStarted();
}

bool UIModel::isStreamPageOn() const
{
    return _streamModel && _streamModel->streamPageOn();
}

void UIModel::setTimeoutVisible(bool value)
{
    _timeoutVisible = value;
    emit timeoutVisibleChanged(value);
}

void UIModel::setExit_Visible(bool value)
{
    _exit_Visible = value;
    emit exit_VisibleChanged(value);
}

void UIModel::setCustomDialogVisible(bool value)
{
    _customDialogVisible = value;
    emit customDialogVisibleChanged(value);
}

void UIModel::setMessage_Visible(bool value)
{
    _message_Visible = value;
    emit message_VisibleChanged(value);
}

void UIModel::setOverlayTimer(int value)
{
    _overlayTimer = value;
    emit overlayTimerChanged(value);
}

void UIModel::setGameName(const QString& value)
{
    _gameName = value;
    emit gameNameChanged(value);
}

void UIModel::setUnderMaintenance(bool value)
{
    _underMaintenance = value;
    emit underMaintenanceChanged(value);
}

void UIModel::setBeforeStart(bool value)
{
    _beforeStart = value;
    emit beforeStartChanged(value);
}

void UIModel::setUnstableConVisible(bool value)
{
    _unstableConVisible = value;
    emit unstableConVisibleChanged(value);
}

void UIModel::setTutorialVisible(bool value)
{
    _tutorialVisible = value;
    emit tutorialVisibleChanged(value);
}

void UIModel::setPriorityVisible(bool value)
{
    _priorityVisible = value;
    emit priorityVisibleChanged(value);
}

void UIModel::setPriorityTimer(int value)
{
    _priorityTimer = value;
    emit priorityTimerChanged(value);
}

void UIModel::setMessageDescription(const QString& value)
{
    _messageDescription = value;
    emit messageDescriptionChanged(value);
}

void UIModel::setTimeout(int value)
{
    _timeout = value;
    emit timeoutChanged(value);
}

void UIModel::setConsentShown(bool value)
{
    _consentShown = value;
    emit consentShownChanged(value);
}

void UIModel::setConsentGiven(bool value)
{
    _consentGiven = value;
    emit consentGivenChanged(value);
}

void UIModel::setFreeTimeVisible(bool value)
{
    _freeTimeVisible = value;
    emit freeTimeVisibleChanged(value);
}

void UIModel::setConsentMsgVisible(bool value)
{
    _consentMsgVisible = value;
    emit consentMsgVisibleChanged(value);
}

void UIModel::setRecommendedBitrate(int value)
{
    _recommendedBitrate = value;
    emit recommendedBitrateChanged(value);
}

void UIModel::setIsLatestApp(bool value)
{
    _isLatestApp = value;
    emit isLatestAppChanged(value);
}

void UIModel::setLatestAppShown(bool value)
{
    _latestAppShown = value;
    emit latestAppShownChanged(value);
}

void UIModel::setLatestUpdatePossible(bool value)
{
    _latestUpdatePossible = value;
    emit latestUpdatePossibleChanged(value);
}

void UIModel::setInitialSettingsDlgVisible(bool value)
{
    _initialSettingsDlgVisible = value;
    emit initialSettingsDlgVisibleChanged(value);
}

} // namespace VtrlUI
