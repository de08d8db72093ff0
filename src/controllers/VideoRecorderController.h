#pragma once

#include <QObject>
#include <QString>

namespace Controllers {

// The clip recorder.
class VideoRecorderController : public QObject
{
    Q_OBJECT
public:
    explicit VideoRecorderController(QObject* parent = nullptr);

    // The clip folder under the user's movies folder, created when missing.
    QString getRecordPath() const;

    // The clip shortcut: starts a clip, or stops the one being recorded.
    void startRecord();
    bool isRecordingInProgress() const { return _recording; }

signals:
    void recordingChanged(bool recording);

private:
    bool _recording = false;
};

} // namespace Controllers
