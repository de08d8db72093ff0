#include "controllers/VideoRecorderController.h"

#include <QDir>
#include <QStandardPaths>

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

void VideoRecorderController::startRecord()
{
    _recording = !_recording;
    emit recordingChanged(_recording);
}

} // namespace Controllers
