// The start-up benchmark: the sample streams decoded on every device, the records, the
// codec choice and the decoder for the first stream.
#include "video/ffmpeg/Decoder.h"

#include "platform/LaunchOptions.h"
#include "video/IDecoder.h"
#include "video/ffmpeg/HwDevice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>
#include <QtConcurrent/QtConcurrentRun>

#include <cstring>
#include <thread>

namespace Core::Video::FFMPEG {

namespace {

// Samples are numbered from 0, so a full folder holds 0sample.h264 to 9sample.h264. With two timed
// rounds, a complete set gives 10 x 2 = 20 readings per pass.
constexpr int cSampleFiles = 10;
constexpr int cTimedRounds = 2;
// H.265 is preferred from 240 frames per second (4 ms) or when a tenth faster than H.264.
constexpr int cH265Enough = 240;
// With H.264 at 150 frames per second the bar is about 165: H.265 at 170 is preferred, at 160 it
// is not.
constexpr double cH265Lead = 1.1;
// Software H.264 from 60 frames per second (16 ms) is no error.
constexpr int cSoftwareEnough = 60;
constexpr auto cPoll = std::chrono::milliseconds(10);

// The text serves as folder name, file extension and label of the results; any id other than HEVC
// gives "h264".
QString codecText(AVCodecID id)
{
    return id == AV_CODEC_ID_HEVC ? QStringLiteral("h265") : QStringLiteral("h264");
}

// The member pointer lets one helper read any of the flags. A decoder built without options counts
// each flag as off.
bool isSet(const LaunchOptions* options, std::atomic<bool> LaunchOptions::*flag)
{
    return options && (options->*flag).load();
}

// A file that cannot be opened is skipped with a warning, so the list may be shorter than
// cSampleFiles and is empty when the folder does not exist. The folder text must end with a slash,
// because the file name is appended directly.
QList<QByteArray> readSamples(const QString& folder, const QString& codec)
{
    QList<QByteArray> units;
    for (int n = 0; n < cSampleFiles; ++n) {
        const QString path = folder + QString::number(n) + QStringLiteral("sample.") + codec;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(videoRender).noquote() << "Cant open file! " + path;
            continue;
        }
        units.append(file.readAll());
    }
    return units;
}

} // namespace

int Decoder::screenPixels(QWindow* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().constFirst();
    if (!screen)
        return 0;
    const QSize size = screen->size();
    // Qt gives the screen size in device-independent pixels, so the ratio has to go along with it.
    return DecodersResults::pixelCount(size.width(), size.height(), screen->devicePixelRatio());
}

void Decoder::testDecoders(QWindow* window)
{
    // The screen belongs to the GUI thread: read here, never on the task's.
    testDecoders(screenPixels(window));
}

void Decoder::testDecoders(int pixels)
{
    // The flag testing stays false on this path, so awaitTesting returns true at once.
    if (isSet(_launch_options, &LaunchOptions::forcedUpdate)) {
        qCInfo(videoRender) << "An update is required, so testing the decoder can be skipped.";
        _initDecoder(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264);
        return;
    }
    // Raised before the task runs, so that a stream asking at once waits for it.
    testing = true;
    // The task works on this object through the captured pointer. The future is kept so that
    // _endBenchmark can wait for the task before the object goes away.
    _benchTask = QtConcurrent::run(QThreadPool::globalInstance(), [this, pixels] { _runBenchmark(pixels); });
}

// The task calls virtual methods, so it has to be over before any part of the object is destroyed.
// It notices the cancellation only between steps, so this can wait as long as one opening or one
// access unit takes.
void Decoder::_endBenchmark()
{
    // Withdrawn before the cancellation is raised: a task that sees the cancellation first could
    // still find an old request and open a decoder for an object being destroyed.
    _benchOpenSoftware = false;
    _benchCancel = true;
    _benchTask.waitForFinished();
}

// True means that the benchmark ended by itself, or that none was running. After a false result
// the task may still be on its way out, but it publishes no records.
bool Decoder::awaitTesting(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (testing.load()) {
        if (std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(cPoll);
            continue;
        }
        // The task opens and publishes under the decode lock: either it has finished, or it
        // finds itself abandoned at its next step. A driver that hangs in an opening holds
        // that lock: the stream does not wait for it, and the task opens software H.264
        // itself once the driver lets it go.
        std::unique_lock<std::recursive_mutex> lock(_decode_lock, std::try_to_lock);
        // The task lowers the flag while holding this lock, so it may have finished between the
        // loop's check and the locking. Its decoder and records are then complete and are kept.
        if (lock.owns_lock() && !testing.load())
            return true;
        // Set before _benchCancel, since the task looks at the cancellation first and then at this
        // request. In the reverse order it could leave without opening anything.
        if (!lock.owns_lock())
            _benchOpenSoftware = true;
        _benchCancel = true;
        qCWarning(videoRender) << "The decoder benchmark did not end in" << limit.count()
                               << "ms: starting with software H.264";
        setPreferredCodec(AV_CODEC_ID_H264);
        if (lock.owns_lock())
            _openAbandoned();
        // An abandoned task returns without touching this flag, so it has to be lowered here.
        testing = false;
        return false;
    }
    return true;
}

// Runs on the waiting thread, which already holds the decode lock, or at the end of the task,
// which holds it too; the recursive mutex allows the second locking.
void Decoder::_openAbandoned()
{
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    // The task made openings silent and does not undo that itself once it is abandoned.
    silentInit = false;
    _initDecoder(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264);
}

void Decoder::_runBenchmark(int pixels)
{
    QList<AVHWDeviceType> devices;
    fillFormats(devices);
    getKey();
    {
        std::lock_guard<std::recursive_mutex> lock(_decode_lock);
        silentInit = true;
    }
    std::array<DecodersResults, 2> records;
    records[0].codecId = AV_CODEC_ID_HEVC;
    records[1].codecId = AV_CODEC_ID_H264;
    // Turns false when _testCodec ends the whole run. H.265 comes first, so its missing samples
    // must not count as an end, or H.264 would go unmeasured.
    bool complete = true;
    for (std::size_t i = 0; i < records.size() && complete; ++i) {
        if (i == 0 && isSet(_launch_options, &LaunchOptions::forceH264)) {
            qCInfo(videoRender) << "Skipping h265 testing!";
            continue;
        }
        complete = _testCodec(records[i], devices, pixels);
    }

    // Held to the end of the method, so that awaitTesting, which tries the same lock, finds either
    // nothing decided or the decoder, the records and the flag all in place.
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    if (_benchCancelled()) {
        // The exchange consumes the request. Without one, the waiting thread has opened the
        // software decoder itself or the object is being destroyed.
        if (_benchOpenSoftware.exchange(false))
            _openAbandoned();
        return;
    }
    silentInit = false;
    // An incomplete run has already opened software H.264 and raised the error in _testCodec; only
    // its records remain to be published.
    if (complete) {
        const DecodersResults& h265 = records[0];
        const DecodersResults& h264 = records[1];
        // An empty map rules H.265 out even when it is forced. Otherwise 250 against 400 for H.264
        // prefers H.265, as 250 reaches 240, while 200 against 190 does not: 200 is below both 240
        // and 209.
        const bool preferH265 = !h265.fpsMap.empty() && (isSet(_launch_options, &LaunchOptions::forceH265) ||
                                                         h265.fps >= cH265Enough || h265.fps > cH265Lead * h264.fps);
        setPreferredCodec(preferH265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
        // H.264 whatever is preferred: the host's codec setting switches it.
        if (h264.fpsMap.empty()) {
            _initDecoder(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264);
            _have_error = true;
        } else if (!_initDecoder(h264.best->device, AV_CODEC_ID_H264)) {
            // The device that passed a moment ago does not open again: software is there.
            _initDecoder(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264);
        } else if (h264.best->device == AV_HWDEVICE_TYPE_NONE && h264.best->fps >= cSoftwareEnough) {
            // Reached when software was the best device and opened: 60 frames per second clears
            // the error, 59 leaves the flag as it was.
            _have_error = false;
        }
    }
    {
        std::lock_guard<std::mutex> guard(_resultsLock);
        _results = std::move(records);
    }
    // Lowered last, because threads that see false go on to use the decoder and the records.
    testing = false;
}

bool Decoder::_testCodec(DecodersResults& record, const QList<AVHWDeviceType>& devices, int pixels)
{
    if (_benchCancelled())
        return false;
    const QString codec = codecText(record.codecId);
    qCInfo(videoRender).noquote() << "Testing " + codec;
    // The parts are joined without separators, so folderFor has to supply the slashes around its
    // own text.
    const QString folder = _sampleRoot + codec + record.folderFor(pixels);
    const QString folderDefault = folder + QStringLiteral("default/");
    const QString folder80 = folder + QStringLiteral("80/");
    qCInfo(videoRender).noquote() << "Resolution: " + QString::number(pixels) + ", test path: " + folderDefault + " " +
                                         folder80;
    const QList<QByteArray> setDefault = readSamples(folderDefault, codec);
    const QList<QByteArray> set80 = readSamples(folder80, codec);
    // One set is enough to go on; the pass of an empty set is skipped for each device.
    if (setDefault.isEmpty() && set80.isEmpty()) {
        qCWarning(videoRender) << "Cant open test frames! ";
        // Without H.265 samples H.264 can still be measured; without H.264 the task ends.
        if (record.codecId == AV_CODEC_ID_HEVC)
            return true;
        std::lock_guard<std::recursive_mutex> lock(_decode_lock);
        // After an abandonment the stream's software decoder is opened elsewhere, and this path
        // must not replace it or raise an error.
        if (!_benchCancelled()) {
            _initDecoder(AV_HWDEVICE_TYPE_NONE, AV_CODEC_ID_H264);
            _have_error = true;
        }
        return false;
    }

    for (AVHWDeviceType device : devices) {
        if (!_benchOpen(device, record.codecId)) {
            // _benchOpen also returns false for an abandoned benchmark, which is no failure of the
            // device and gets no warning.
            if (_benchCancelled())
                return false;
            const QString name = device == AV_HWDEVICE_TYPE_NONE ? QString() : DecodersResults::deviceName(device);
            qCWarning(videoRender).noquote() << "Error while init " + codec + " with " + name;
            continue;
        }
        // Stays 0 when the default pass had no samples or failed; the row of the 80 pass then
        // carries 0 as its default rate.
        int defaultRate = 0;
        // The default pass runs first because the row added by the 80 pass needs its rate. Both
        // use the context opened above.
        for (const bool highRate : {false, true}) {
            const QList<QByteArray>& units = highRate ? set80 : setDefault;
            if (units.isEmpty())
                continue;
            const std::optional<std::vector<int>> readings = _timePass(units, device, record.codecId, highRate);
            if (_benchCancelled())
                return false;
            if (!readings) {
                qCWarning(videoRender).noquote()
                    << "Error while test " + codec + " with " + DecodersResults::deviceName(device);
                continue;
            }
            AVHWDeviceType measured = device;
            {
                // Hardware whose pictures came out in software measured the software decoder.
                std::lock_guard<std::recursive_mutex> lock(_decode_lock);
                if (_benchSoftware)
                    measured = AV_HWDEVICE_TYPE_NONE;
            }
            const QString name = DecodersResults::deviceName(measured);
            qCDebug(videoRender).noquote()
                << "\t\t\tName: " + name +
                       ", bitrate: " + (highRate ? QStringLiteral("80mb") : QStringLiteral("default")) + ", Vector: "
                << *readings;
            int median = 0;
            const int rate = DecodersResults::rate(*readings, &median);
            qCDebug(videoRender).noquote()
                << "\t\t\t\tpos: " + QString::number(readings->size() / 2) + ", value: " + QString::number(median);
            if (!highRate) {
                DecodersResults::add(record.fpsMap, rate, measured);
                defaultRate = rate;
            } else {
                DecodersResults::add(record.fps80Map, rate, measured);
                // Rows are added only here, so a device without a successful 80 pass has its
                // default rate in fpsMap but no row.
                record.tests.push_back({defaultRate, rate, name.toStdString(), codec.toStdString()});
            }
        }
    }
    qCDebug(videoRender).noquote() << "Decoders for " + codec + " ready!";
    record.summarise(codec);
    return true;
}

// The check and the opening share one locking. Otherwise awaitTesting could abandon the benchmark
// in between, and this opening would replace the software decoder the stream already uses.
bool Decoder::_benchOpen(AVHWDeviceType type, AVCodecID id)
{
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    return !_benchCancelled() && _initDecoder(type, id);
}

std::optional<std::vector<int>> Decoder::_timePass(const QList<QByteArray>& units, AVHWDeviceType device,
                                                   AVCodecID codec, bool highRate)
{
    {
        std::lock_guard<std::recursive_mutex> lock(_decode_lock);
        // Cleared for each pass, so that a software picture in the default pass does not relabel
        // the 80 pass.
        _benchSoftware = false;
    }
    if (_benchReadings) {
        std::vector<int> readings = _benchReadings(device, codec, highRate);
        if (readings.empty())
            return std::nullopt;
        return readings;
    }
    // The untimed warm-up keeps start-up costs out of the readings and shows whether the device
    // can decode the set at all: one failing unit ends the pass.
    for (const QByteArray& unit : units)
        if (!decodeTestPacket(unit.constData(), static_cast<unsigned>(unit.size())))
            return std::nullopt;
    std::vector<int> readings;
    readings.reserve(static_cast<std::size_t>(units.size() * cTimedRounds));
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < cTimedRounds; ++round) {
        for (const QByteArray& unit : units) {
            decodeTestPacket(unit.constData(), static_cast<unsigned>(unit.size()));
            // restart returns the elapsed whole milliseconds and begins the next measurement in
            // the same call. After an abandonment decodeTestPacket returns at once, the rounds run
            // out quickly and _testCodec discards the readings.
            readings.push_back(static_cast<int>(timer.restart()));
        }
    }
    return readings;
}

bool Decoder::decodeTestPacket(const void* data, unsigned size)
{
    // Taken per access unit rather than per pass, so that awaitTesting can get the lock between
    // two units.
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    if (!_codec_ctx || _benchCancelled())
        return false;
    if (!_packet && !(_packet = av_packet_alloc()))
        return false;
    if (!_input.fill(_packet, data, size))
        return false;
    int r = avcodec_send_packet(_codec_ctx, _packet);
    if (r == 0)
        av_packet_unref(_packet);
    if (r < 0) {
        qCWarning(videoRender) << "Failed to send/decode packet:" << r;
        // EAGAIN means that the codec takes no input until a picture is read, so one is received
        // and dropped before the packet is sent again.
        if (r == AVERROR(EAGAIN)) {
            AVFrame* pending = av_frame_alloc();
            avcodec_receive_frame(_codec_ctx, pending);
            av_frame_free(&pending);
            avcodec_send_packet(_codec_ctx, _packet);
        }
        av_packet_free(&_packet);
        return false;
    }
    bool handled = false;
    // One unit can yield no picture, one or several. Reading until the codec has no more leaves it
    // ready for the next packet.
    for (;;) {
        if (!_recv_frame)
            _recv_frame = av_frame_alloc();
        if (!_transfer_frames[0])
            _transfer_frames[0] = av_frame_alloc();
        AVFrame* memory = _transfer_frames[0];
        if (!_recv_frame || !memory)
            return false;
        r = avcodec_receive_frame(_codec_ctx, _recv_frame);
        if (r < 0) {
            av_frame_unref(_recv_frame);
            av_frame_unref(memory);
            // The normal way out. It is a success even without a picture, since a codec may hold
            // the first ones back.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            qCWarning(videoRender) << "Failed to receive frame:" << r;
            av_packet_free(&_packet);
            // With the context gone, further calls return false at the check above until a codec
            // is opened again.
            _freeContext();
            if (_source)
                _source->clear();
            _need_key_frame = true;
            _picture_width = 0;
            return false;
        }
        av_log_set_level(AV_LOG_INFO);
        if (_hw_active.load() && _hw->holds(_recv_frame)) {
            // The hardware's time includes bringing the picture into memory.
            r = _hw->transfer(memory, _recv_frame);
            if (r < 0) {
                qCWarning(videoRender) << "Failed to transfer data" << r;
                av_frame_unref(_recv_frame);
                av_frame_unref(memory);
                // True when an earlier picture of the same unit was already brought over, false
                // when the first one failed.
                return handled;
            }
        } else if (_hw_active.load()) {
            // A hardware opening delivered a picture that is not in device memory. _testCodec
            // reads this after the pass and books the rate under software.
            _benchSoftware = true;
        }
        handled = true;
        // Both frames are kept for the next picture; dropping the reference lets a hardware
        // surface return to its pool, which could otherwise run dry.
        av_frame_unref(_recv_frame);
        av_frame_unref(memory);
    }
}

} // namespace Core::Video::FFMPEG
