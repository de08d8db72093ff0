/*
 * Holds the flags and elapsed time of a recording as separate properties that both QML and C++ can
 * write. Each setter changes just its own value and emits its own signal, so whoever drives the
 * recording must move the flags in step.
 */
#pragma once

#include <QObject>

namespace VtrlUI {

// Clip-recording state for QML. recordingNeedSend is raised by the recorder and
// cleared once the statistics have reported it.
class VideoRecordingModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool recordingNeedSend READ recordingNeedSend WRITE setRecordingNeedSend NOTIFY recordingNeedSendChanged)
    Q_PROPERTY(bool recordingInProgress READ recordingInProgress WRITE setRecordingInProgress NOTIFY
                   recordingInProgressChanged)
    Q_PROPERTY(bool recordingIsSaving READ recordingIsSaving WRITE setRecordingIsSaving NOTIFY recordingIsSavingChanged)
    Q_PROPERTY(
        bool recordingHasErrors READ recordingHasErrors WRITE setRecordingHasErrors NOTIFY recordingHasErrorsChanged)
    Q_PROPERTY(int min READ min WRITE setMin NOTIFY minChanged)
    Q_PROPERTY(int sec READ sec WRITE setSec NOTIFY secChanged)
public:
    explicit VideoRecordingModel(QObject* parent = nullptr);

    // The getters and setters use plain fields without a lock or any posting between threads, so
    // calls belong on the thread where QML reads them.
    bool recordingNeedSend() const { return _recordingNeedSend; }
    void setRecordingNeedSend(bool value);

    bool recordingInProgress() const { return _recordingInProgress; }
    void setRecordingInProgress(bool value);
    bool recordingIsSaving() const { return _recordingIsSaving; }
    void setRecordingIsSaving(bool value);
    bool recordingHasErrors() const { return _recordingHasErrors; }
    void setRecordingHasErrors(bool value);
    int min() const { return _min; }
    void setMin(int value);
    int sec() const { return _sec; }
    void setSec(int value);

signals:
    void recordingInProgressChanged(bool value);
    void recordingIsSavingChanged(bool value);
    void recordingHasErrorsChanged(bool value);
    void minChanged(int value);
    void secChanged(int value);
    void recordingNeedSendChanged(bool value);

private:
    // Setting this to false leaves the saving and error flags untouched; each has to be lowered
    // separately.
    bool _recordingInProgress = false;
    bool _recordingIsSaving = false;
    bool _recordingHasErrors = false;
    // A display pair with _sec; the model runs no clock, so both stand still until set again.
    int _min = 0;
    int _sec = 0;
    bool _recordingNeedSend = false;
};

} // namespace VtrlUI
