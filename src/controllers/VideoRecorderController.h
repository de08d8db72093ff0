#pragma once

#include "audio/IAudioRecorder.h"
#include "video/IVideoRecorder.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(videoRecorder)

namespace Controllers {

// The clip recorder. While buffering is on it keeps the stream's encoded access units, as
// the decoder hands them over from its thread, for the next clip; the audio engine hands it
// session and microphone sound while a clip is recorded.
class VideoRecorderController : public QObject, public Core::Video::IVideoRecorder, public Core::Audio::IAudioRecorder
{
    Q_OBJECT
public:
    explicit VideoRecorderController(QObject* parent = nullptr);

    // The clip folder under the user's movies folder, created when missing.
    QString getRecordPath() const;

    // Core::Video::IVideoRecorder, from the decode thread.
    void addVideoData(const void* bytes, unsigned count) override;
    void setResolution(int width, int height) override;
    bool isRecordingInProgress() const override { return _recording.load(); }
    // Core::Audio::IAudioRecorder, from the audio engine's uplink and playback sides. No clip
    // is recorded yet, so the sound handed over is not kept.
    void addAudioOutData(void*, unsigned) override {}
    void addAudioInData(void*, unsigned) override {}

    void setBuffering(bool on) { _buffering = on; }
    bool buffering() const { return _buffering.load(); }
    // The access units kept so far and the size of the clip's video track.
    QList<QByteArray> packets() const;
    int packetCount() const;
    QSize resolution() const;

    // The clip shortcut: starts a clip, or stops the one being recorded.
    void startRecord();

signals:
    void recordingChanged(bool recording);

private:
    std::atomic<bool> _buffering{false};
    std::atomic<bool> _recording{false};
    mutable std::mutex _packetsLock;
    QList<QByteArray> _packets;
    int _packetsCount = 0;
    QSize _resolution;
};

} // namespace Controllers
