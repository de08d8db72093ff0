#include "controllers/VideoRecorderController.h"

#include <QDir>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(videoRecorder, "VideoRecorder")

namespace Controllers {

VideoRecorderController::VideoRecorderController(QObject* parent)
    : QObject(parent)
{
}

QString VideoRecorderController::getRecordPath() const
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) + QStringLiteral("/VantreliumClips");
    QDir().mkpath(path);
    return path;
}

void VideoRecorderController::addVideoData(const void* bytes, unsigned count)
{
    if (!_buffering.load())
        return;
    QByteArray packet(static_cast<const char*>(bytes), static_cast<int>(count));
    std::lock_guard<std::mutex> guard(_packetsLock);
    _packets.append(std::move(packet));
    ++_packetsCount;
}

void VideoRecorderController::setResolution(int width, int height)
{
    qCDebug(videoRecorder) << "Resolution changed: " << width << "x" << height;
    std::lock_guard<std::mutex> guard(_packetsLock);
    _resolution = QSize(width, height);
}

QList<QByteArray> VideoRecorderController::packets() const
{
    std::lock_guard<std::mutex> guard(_packetsLock);
    return _packets;
}

int VideoRecorderController::packetCount() const
{
    std::lock_guard<std::mutex> guard(_packetsLock);
    return _packetsCount;
}

QSize VideoRecorderController::resolution() const
{
    std::lock_guard<std::mutex> guard(_packetsLock);
    return _resolution;
}

void VideoRecorderController::startRecord()
{
    const bool recording = !_recording.load();
    _recording.store(recording);
    emit recordingChanged(recording);
}

} // namespace Controllers
