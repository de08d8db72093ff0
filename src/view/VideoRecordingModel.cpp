/*
 * Stores each recording value and signals it at once, even when it is unchanged, on whichever
 * thread makes the call.
 */
#include "view/VideoRecordingModel.h"

namespace VtrlUI {

VideoRecordingModel::VideoRecordingModel(QObject* parent)
    : QObject(parent)
{
}

void VideoRecordingModel::setRecordingNeedSend(bool value)
{
    _recordingNeedSend = value;
    emit recordingNeedSendChanged(value);
}

void VideoRecordingModel::setRecordingInProgress(bool value)
{
    _recordingInProgress = value;
    emit recordingInProgressChanged(value);
}

void VideoRecordingModel::setRecordingIsSaving(bool value)
{
    _recordingIsSaving = value;
    emit recordingIsSavingChanged(value);
}

void VideoRecordingModel::setRecordingHasErrors(bool value)
{
    _recordingHasErrors = value;
    emit recordingHasErrorsChanged(value);
}

// Minutes and seconds are stored as given, with no range check and no carry: 75 seconds stay 75
// and leave the minutes alone.
void VideoRecordingModel::setMin(int value)
{
    _min = value;
    emit minChanged(value);
}

void VideoRecordingModel::setSec(int value)
{
    _sec = value;
    emit secChanged(value);
}

} // namespace VtrlUI
