#pragma once

#include <QObject>

namespace VtrlUI {

// Clip-recording state for QML. recordingNeedSend is raised by the recorder and
// cleared once the statistics have reported it.
class VideoRecordingModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool recordingNeedSend READ recordingNeedSend WRITE setRecordingNeedSend NOTIFY recordingNeedSendChanged)
public:
    explicit VideoRecordingModel(QObject* parent = nullptr);

    bool recordingNeedSend() const { return _recordingNeedSend; }
    void setRecordingNeedSend(bool value);

signals:
    void recordingNeedSendChanged(bool value);

private:
    bool _recordingNeedSend = false;
};

} // namespace VtrlUI
