/*
 * Records a clip of the running stream into memory and saves it as an MP4 in the background.
 * Starting opens the buffers and sets an atomic flag; the stream's threads then append through the
 * add methods, while a timer on the GUI thread counts seconds and video units. Stopping clears the
 * flag, waits for appends under way and hands the buffers to a pool task, which writes the file,
 * releases them and reports back through a queued call. The buffers are shared by these stages in
 * turn, so a start asked for during a save is remembered and made afterwards.
 */
#include "controllers/VideoRecorderController.h"

#include "view/VideoRecordingModel.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtConcurrent>

#include <algorithm>
#include <thread>

namespace Controllers {

namespace {

// 2 GB of video at most: far above three minutes of any stream's bit rate.
constexpr std::size_t cVideoBytes = std::size_t(2) << 30;
// The tick that finds the clock at 3:00 is the 181st, so a clip can run about 181 seconds. The two
// extra seconds cover that.
constexpr std::size_t cUnits = (VideoRecorderController::cMaxSeconds + 2) * ClipWriter::cMaxUnitsPerSecond;
// A few seconds beyond the clip's length, for sound that comes in bursts.
constexpr std::size_t cSoundSamples = (VideoRecorderController::cMaxSeconds + 5) * 48000 * 2;
// What the prefaulter keeps ready ahead of the feeders: most of a second of the fastest stream
// (150 Mbit/s), seconds of sound.
constexpr std::size_t cVideoAhead = 16 << 20;
// 1,048,576 bytes at 192,000 bytes a second (48,000 x 2 channels x 2 bytes) is about 5.5 seconds.
constexpr std::size_t cSoundAhead = 1 << 20;

} // namespace

VideoRecorderController::VideoRecorderController(VtrlUI::VideoRecordingModel* model, QObject* parent)
    : QObject(parent),
      _model(model ? model : new VtrlUI::VideoRecordingModel(this))
{
    _tick.setInterval(1000);
    // A coarse timer may drift by 5 percent, and each tick closes one second's count of video
    // units.
    _tick.setTimerType(Qt::PreciseTimer);
    connect(&_tick, &QTimer::timeout, this, &VideoRecorderController::_onTick);
    // Queued, so that startRecord runs from the event loop after the code that emitted the signal
    // has returned.
    connect(this, &VideoRecorderController::needStartRecording, this, &VideoRecorderController::startRecord,
            Qt::QueuedConnection);
}

VideoRecorderController::~VideoRecorderController()
{
    // A clip still running is dropped, not saved. A save already started is waited for, because
    // its task uses the buffers and other members of this object.
    _recording = false;
    _drainFeeders();
    _save.waitForFinished();
}

QString VideoRecorderController::getRecordPath() const
{
    const QString path = _folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::MoviesLocation) +
                                                 QStringLiteral("/VantreliumClips")
                                           : _folder;
    QDir().mkpath(path);
    return path;
}

QString VideoRecorderController::clipFileName(const QString& gameName, const QDateTime& when)
{
    static const QRegularExpression cNotKept(QStringLiteral("[^a-zA-Z\\d\\s]"));
    static const QRegularExpression cSpaces(QStringLiteral("\\s+"));
    QString name = gameName;
    // "Foo: Bar - 2" loses the colon and the dash, and the double space left behind becomes one:
    // "Foo Bar 2". A name with nothing to keep leaves only the underscore and the time.
    name.remove(cNotKept);
    name = name.replace(cSpaces, QStringLiteral(" ")).trimmed();
    // Only ASCII is left, a byte a character. A file name holds 255 bytes: room for the
    // time, the extension and the ".part" of the save.
    return name.left(cMaxGameNameBytes).trimmed() + QLatin1Char('_') +
           when.toString(QStringLiteral("ddMMyyyy_hhmmss")) + QStringLiteral(".mp4");
}

void VideoRecorderController::addVideoData(const void* bytes, unsigned count)
{
    // The entry must be counted before the flag is read. Then either this call sees the flag
    // cleared, or stopRecord sees the count and waits. In the other order a call could pass the
    // check and append to a buffer that is already being saved or released.
    _feeders.fetch_add(1);
    if (_recording.load())
        _video.append(bytes, count);
    _feeders.fetch_sub(1);
}

void VideoRecorderController::setResolution(int width, int height)
{
    qCDebug(videoRecorderController) << "Resolution changed: " << width << "x" << height;
    // Read when the clip stops, so the last size set before then is the one given to the writer
    // for the whole clip.
    _width = width;
    _height = height;
}

void VideoRecorderController::addAudioOutData(void* samples, unsigned count)
{
    _feeders.fetch_add(1);
    if (_recording.load())
        _sessionSound.append(static_cast<const std::int16_t*>(samples), count);
    _feeders.fetch_sub(1);
}

void VideoRecorderController::addAudioInData(void* samples, unsigned count)
{
    _feeders.fetch_add(1);
    if (_recording.load())
        _micSound.append(static_cast<const std::int16_t*>(samples), count);
    _feeders.fetch_sub(1);
}

void VideoRecorderController::setFramerate(int fps)
{
    _framerate = fps;
}

void VideoRecorderController::setCodecID(AVCodecID codec)
{
    // One track holds one codec: what was kept so far becomes a clip of its own.
    if (_recording.load() && codec != _codec) {
        qCInfo(videoRecorderController) << "Codec changed during a clip:" << avcodec_get_name(codec);
        _startPending = true;
        stopRecord();
    }
    // Changed only after stopRecord has copied the old codec into the clip's content; otherwise
    // the saved units would be labelled with the new one.
    _codec = codec;
}

// Works as a toggle: a call during a clip stops it. Repeated calls during a save still lead to a
// single start.
void VideoRecorderController::startRecord()
{
    if (_saving.load()) {
        qCInfo(videoRecorderController) << "Record is saving";
        _startPending = true;
        return;
    }
    if (_recording.load()) {
        qCInfo(videoRecorderController) << "Record has stopped, state: " << true;
        stopRecord();
        return;
    }
    qCInfo(videoRecorderController) << "Record has started, state: " << false;
    // Video can be decoded only from a key frame on, so without a fresh one the start of the clip
    // might not be playable.
    if (_keyFrameRequest)
        _keyFrameRequest();
    _openBuffers();
    _clock = QTime(0, 0, 0);
    _model->setMin(0);
    _model->setSec(0);
    _elapsed.start();
    // Set after the buffers are open, since the other threads may append as soon as they see it.
    _recording = true;
    _model->setRecordingInProgress(true);
    _model->setRecordingHasErrors(false);
    _model->setRecordingNeedSend(true);
    _tick.start();
}

void VideoRecorderController::_openBuffers()
{
    if (!_video.open(cUnits, cVideoBytes))
        qCWarning(videoRecorderController) << "No room for the clip's video";
    _sessionSound.open(cSoundSamples);
    _micSound.open(cSoundSamples);
    _perSecond.clear();
    _perSecond.reserve(cMaxSeconds + 1);
    _countedUnits = 0;
    // The sizes are counted in samples but the regions in bytes, hence the factor. The size
    // callbacks refer to the member buffers, so the prefaulter has to stop before these are
    // released.
    auto sound = [](const ClipSoundBuffer& buffer) {
        return ClipPrefaulter::Region{buffer.data(), cSoundSamples * sizeof(std::int16_t),
                                      [&buffer] { return buffer.size() * sizeof(std::int16_t); }, cSoundAhead};
    };
    _prefaulter.start({{_video.room(), _video.roomBytes(), [this] { return _video.filled(); }, cVideoAhead},
                       sound(_sessionSound),
                       sound(_micSound)});
}

void VideoRecorderController::_onTick()
{
    // The same three minutes as cMaxSeconds, from which the buffers are sized, so the two must
    // change together.
    if (_clock >= QTime(0, 3, 0)) {
        stopRecord();
        _model->setMin(0);
        _model->setSec(0);
        return;
    }
    _clock = _clock.addSecs(1);
    const std::size_t units = _video.count();
    // Stores the units that came since the last tick: totals of 120 and then 181 give 120 and 61.
    // Units arriving after the last tick of a clip get no entry.
    _perSecond.push_back(static_cast<int>(units - _countedUnits));
    _countedUnits = units;
    _model->setMin(_clock.minute());
    _model->setSec(_clock.second());
}

// Call only with _recording cleared, or new appends could keep the count above zero. An append is
// short, so the wait yields instead of using a lock.
void VideoRecorderController::_drainFeeders()
{
    while (_feeders.load() != 0)
        std::this_thread::yield();
}

void VideoRecorderController::stopRecord()
{
    if (!_recording.load())
        return;
    qCInfo(videoRecorderController) << "Recording stopped";
    _tick.stop();
    _recording = false;
    _drainFeeders();
    _prefaulter.stop();
    _model->setRecordingInProgress(false);

    // Built after the drain, when the sizes can no longer change. It points into the buffers
    // instead of copying them, so they must stay untouched until the save ends.
    ClipWriter::Content content;
    content.codec = _codec;
    content.width = _width.load();
    content.height = _height.load();
    content.framerate = _framerate.load();
    content.video = &_video;
    content.units = _video.count();
    content.perSecond = _perSecond;
    content.session = _sessionSound.data();
    content.sessionSamples = _sessionSound.size();
    content.mic = _micSound.data();
    content.micSamples = _micSound.size();
    // Seconds of the clip clock (which tests run faster than real time), to the nearest: a
    // stop just after a tick must not lose that second from the sound's length.
    content.elapsedSeconds = qRound(static_cast<double>(_elapsed.elapsed()) / std::max(1, _tick.interval()));

    // Set before the task starts: while it is true, startRecord does not reopen the buffers the
    // task reads.
    _saving = true;
    _model->setRecordingIsSaving(true);
    const QString game = _gameName ? _gameName() : QString();
    const QString path = getRecordPath() + QLatin1Char('/') + clipFileName(game, QDateTime::currentDateTime());
    _save = QtConcurrent::run([this, name = path, content] {
        QString path = name;
        const bool ok = _saveRecord(path, content);
        // Released before the queued call, so the buffers are free by the time _saving is cleared
        // and a new clip can open them.
        _video.release();
        _sessionSound.release();
        _micSound.release();
        QMetaObject::invokeMethod(
            this, [this, ok, path] { _afterSaveClean(ok, path); }, Qt::QueuedConnection);
    });
}

bool VideoRecorderController::_saveRecord(QString& path, const ClipWriter::Content& content)
{
    qCInfo(videoRecorderController) << "\tRecord saving: " << path;
    // Under a name of its own until complete: a failed or interrupted save leaves no clip
    // that looks whole.
    const QString partial = path + QStringLiteral(".part");
    ClipWriter writer(content);
    if (!writer.write(partial)) {
        QFile::remove(partial);
        return false;
    }
    // Two clips saved within one second keep both.
    QString target = path;
    // Drops ".mp4" and adds a number: "a.mp4", then "a_2.mp4", then "a_3.mp4". QFile::rename does
    // not overwrite, so a free name is needed.
    for (int n = 2; QFile::exists(target); ++n)
        target = path.chopped(4) + QLatin1Char('_') + QString::number(n) + QStringLiteral(".mp4");
    if (!QFile::rename(partial, target)) {
        qCWarning(videoRecorderController) << "Could not rename the clip to" << target;
        QFile::remove(partial);
        return false;
    }
    path = target;
    return true;
}

void VideoRecorderController::_afterSaveClean(bool ok, const QString& path)
{
    if (ok)
        qCInfo(videoRecorderController) << "Recording successfully saved";
    else
        qCWarning(videoRecorderController) << "Recording failed!";
    _model->setRecordingHasErrors(!ok);
    // Cleared before recordSaved and the pending start, because startRecord would only postpone
    // itself again while this is true.
    _saving = false;
    _model->setRecordingIsSaving(false);
    emit recordSaved(ok, ok ? path : QString());
    // The exchange takes the request and clears it in one step, so it leads to one start only.
    if (_startPending.exchange(false))
        emit needStartRecording();
}

} // namespace Controllers
