#pragma once

#include "audio/IAudioRecorder.h"
#include "controllers/ClipPrefaulter.h"
#include "controllers/ClipSoundBuffer.h"
#include "controllers/ClipVideoBuffer.h"
#include "controllers/ClipWriter.h"
#include "video/IVideoRecorder.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <vector>

namespace VtrlUI {
class VideoRecordingModel;
}

namespace Controllers {

// The clip recorder. While a clip runs it keeps the stream's access units as received (from
// the decode thread), the session's sound (UDP receive thread) and the microphone's (uplink
// thread); none of these sides waits or allocates per call. When the clip stops, a task of
// the global pool writes the MP4 under a temporary name and renames it once complete. State
// and model changes belong to the GUI thread.
class VideoRecorderController : public QObject, public Core::Video::IVideoRecorder, public Core::Audio::IAudioRecorder
{
    Q_OBJECT
public:
    static constexpr int cMaxSeconds = 180;

    // Without a model the recorder keeps one of its own.
    explicit VideoRecorderController(VtrlUI::VideoRecordingModel* model, QObject* parent = nullptr);
    ~VideoRecorderController() override;

    // How the recorder asks the stream for a key frame and learns the game's name.
    void setKeyFrameRequest(std::function<void()> request) { _keyFrameRequest = std::move(request); }
    void setGameNameSource(std::function<QString()> source) { _gameName = std::move(source); }
    // The clip clock's second; tests shorten it.
    void setTickInterval(int ms) { _tick.setInterval(ms); }
    // Another clip folder than the one under the user's movies folder.
    void setRecordFolder(const QString& folder) { _folder = folder; }

    // The clip folder, created when missing.
    QString getRecordPath() const;
    // The game's name kept to ASCII letters, digits and single spaces, trimmed and cut to
    // cMaxGameNameBytes, then the local time.
    static QString clipFileName(const QString& gameName, const QDateTime& when);
    static constexpr int cMaxGameNameBytes = 200;

    // Core::Video::IVideoRecorder, from the decode thread.
    void addVideoData(const void* bytes, unsigned count) override;
    void setResolution(int width, int height) override;
    bool isRecordingInProgress() const override { return _recording.load(); }
    // Core::Audio::IAudioRecorder: 48 kHz stereo 16-bit, count in samples.
    void addAudioOutData(void* samples, unsigned count) override;
    void addAudioInData(void* samples, unsigned count) override;

    // GUI thread. A codec switch during a clip saves it and starts the next one.
    void setFramerate(int fps);
    void setCodecID(AVCodecID codec);
    void startRecord();
    void stopRecord();
    bool isSaving() const { return _saving.load(); }

signals:
    void needStartRecording();
    // A save ended; path is the clip's file when it was written.
    void recordSaved(bool ok, const QString& path);

private:
    void _onTick();
    void _openBuffers();
    void _drainFeeders();
    // Leaves in path the name the clip got.
    bool _saveRecord(QString& path, const ClipWriter::Content& content);
    void _afterSaveClean(bool ok, const QString& path);

    VtrlUI::VideoRecordingModel* _model;
    std::function<void()> _keyFrameRequest;
    std::function<QString()> _gameName;
    QString _folder;
    QTimer _tick;
    QTime _clock;
    QElapsedTimer _elapsed;
    QFuture<void> _save;

    // The feeding sides' view of a clip: they append only between their entry and exit, and
    // only while recording; stopping waits until none is inside.
    std::atomic<bool> _recording{false};
    std::atomic<int> _feeders{0};
    std::atomic<bool> _saving{false};
    std::atomic<bool> _startPending{false};

    ClipVideoBuffer _video;
    ClipSoundBuffer _sessionSound;
    ClipSoundBuffer _micSound;
    // Reads the buffers while a clip records: after them, so it goes first.
    ClipPrefaulter _prefaulter;
    std::vector<int> _perSecond;
    std::size_t _countedUnits = 0;

    std::atomic<int> _framerate{60};
    std::atomic<int> _width{1920};
    std::atomic<int> _height{1080};
    AVCodecID _codec = AV_CODEC_ID_H264;
};

} // namespace Controllers
