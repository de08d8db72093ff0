/*
 * Implements the setters of the root model and the few questions asked across its parts. A setter
 * writes the field before it emits, so a slot that calls the getter already finds the new value.
 * The stream questions go on to the StreamModel, and the overlay question combines five flags kept
 * here.
 */
#include "view/UIModel.h"

#include "view/StreamModel.h"
#include "view/User.h"

namespace VtrlUI {

UIModel::UIModel(QObject* parent)
    : QObject(parent),
      _user(new Core::User(this))
{
}

void UIModel::setUpdModel(UpdaterModel* model)
{
    // Only the pointer is stored: the former model is not deleted and the new one gets no parent
    // here. This holds for the other model setters too, so whoever supplies a model must keep it
    // alive while it is set, or set null first.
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
    // One raised flag is enough for false: with only _exit_Visible set, the result is false. A new
    // kind of overlay needs its flag added here. _mainWndMoving and _overlayTimer do not count.
    return !_overlayVisible && !_timeoutVisible && !_message_Visible && !_exit_Visible && !_customDialogVisible;
}

void UIModel::emitEnteredFullScreen()
{
    emit didEnterFullScreen();
}

bool UIModel::isStreamStarted() const
{
    // The null test comes first because the model pointer is null until setStreamModel is called;
    // until then the answer is false.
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

void UIModel::setLatestUpdatePossible(bool value)
{
    _latestUpdatePossible = value;
    emit latestUpdatePossibleChanged(value);
}

void UIModel::setLatestAppShown(bool value)
{
    _latestAppShown = value;
    emit latestAppShownChanged(value);
}

} // namespace VtrlUI
