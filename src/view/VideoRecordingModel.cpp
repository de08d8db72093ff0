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

} // namespace VtrlUI
