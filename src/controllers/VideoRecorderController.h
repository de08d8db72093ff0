#pragma once

#include "audio/IAudioRecorder.h"

#include <QObject>
#include <QString>

namespace Controllers {

// The clip recorder. The audio engine hands it session and microphone sound while a clip
// is recorded.
class VideoRecorderController : public QObject, public Core::Audio::IAudioRecorder
{
    Q_OBJECT
public:
    explicit VideoRecorderController(QObject* parent = nullptr);

    // The clip folder under the user's movies folder, created when missing.
    QString getRecordPath() const;

    // No clip is recorded yet, so the sound handed over is not kept.
    bool isRecordingInProgress() const override { return false; }
    void addAudioOutData(void*, unsigned) override {}
    void addAudioInData(void*, unsigned) override {}
};

} // namespace Controllers
