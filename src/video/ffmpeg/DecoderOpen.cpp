// Opening the codec context, reopening it after failures and switching codecs.
#include "video/ffmpeg/Decoder.h"

#include "video/IDecoder.h"
#include "video/IStreamRenderer.h"
#include "video/ffmpeg/HWHelper.h"
#include "video/ffmpeg/HwDevice.h"

extern "C" {
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

#include <QDebug>

#include <chrono>
#include <cstdio>

namespace Core::Video::FFMPEG {

// Builds, swaps and frees the codec context that the decode step feeds. A codec switch runs from
// reinitWith264 or reinitWith265 into _reinitWith, which takes the device from the stored
// measurements, empties the source and calls _initDecoder, with software as the second try when
// hardware does not open. A null _codec_ctx means there is nothing to decode with, and
// decodePacket and the size getters test for it. The wanted pixel format and the device reference
// are globals, so they are shared by the whole process, not kept per decoder.
std::atomic<AVPixelFormat> hw_pix_fmt{AV_PIX_FMT_NONE};
// Holds one reference of its own. A codec context takes another, so replacing this one does not
// pull the device from under a context still using it.
AVBufferRef* hw_device_ctx = nullptr;

namespace {

constexpr int cLogLineBytes = 4096;
// Compared with <=, so 59 is warned about and 60 is not.
constexpr int cSwitchWarnFps = 59;

QString codecName(AVCodecID id)
{
    return id == AV_CODEC_ID_HEVC ? QStringLiteral("h265") : QStringLiteral("h264");
}

bool isHardwareFormat(AVPixelFormat format)
{
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    return desc && (desc->flags & AV_PIX_FMT_FLAG_HWACCEL);
}

} // namespace

// Called by the codec with the formats it can produce, ended by AV_PIX_FMT_NONE. The first pass
// looks for the hardware format of the current opening; the second settles for the first software
// format, and then _takeOut sees pictures the device does not hold. Returning AV_PIX_FMT_NONE
// means neither was offered.
AVPixelFormat get_hw_format(AVCodecContext*, const AVPixelFormat* formats)
{
    const AVPixelFormat wanted = hw_pix_fmt.load();
    for (const AVPixelFormat* p = formats; p && *p != AV_PIX_FMT_NONE; ++p)
        if (*p == wanted && wanted != AV_PIX_FMT_NONE)
            return *p;
    for (const AVPixelFormat* p = formats; p && *p != AV_PIX_FMT_NONE; ++p) {
        const char* name = av_get_pix_fmt_name(*p);
        qCDebug(videoRender) << "  " << *p << (name ? name : "");
        if (!isHardwareFormat(*p)) {
            qCDebug(videoRender) << "  Found fallback format, take it";
            return *p;
        }
    }
    return AV_PIX_FMT_NONE;
}

void my_log_callback(void*, int level, const char* format, va_list args)
{
    // Lower levels are more severe. FFmpeg applies av_log_set_level only in its default callback,
    // so this test is what keeps verbose and debug lines out.
    if (level > AV_LOG_INFO)
        return;
    char line[cLogLineBytes];
    // Longer messages are cut to 4095 bytes plus the terminator. The buffer is local because codec
    // threads may log at the same time.
    std::vsnprintf(line, sizeof line, format, args);
    qDebug().noquote() << QString::fromUtf8(line).trimmed();
}

bool Decoder::_initDecoder(AVHWDeviceType type, AVCodecID id)
{
    // Recursive, because _reinitWith already holds this lock and _freeContext below takes it
    // again.
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    if (id != AV_CODEC_ID_H264 && id != AV_CODEC_ID_HEVC) {
        qCWarning(videoRender) << "\t\tSupports only H264 and H265 codecs!";
        return false;
    }
    const bool hardware = type != AV_HWDEVICE_TYPE_NONE;
    if (!silentInit)
        qCInfo(videoRender) << "Initializing ffmpeg" << (hardware ? "with" : "without") << "HW acceleration";
    av_log_set_level(AV_LOG_DEBUG);
    av_log_set_callback(my_log_callback);
    _helper.reset();
    const AVCodec* codec = avcodec_find_decoder(id);
    if (!codec)
        return false;
    AVPixelFormat hwFormat = AV_PIX_FMT_NONE;
    if (hardware) {
        if (!silentInit)
            qCDebug(videoRender) << "Selected HW format:" << type << av_hwdevice_get_type_name(type);
        for (int i = 0;; ++i) {
            // The list ends with a null config, which here means that no entry matched the device
            // type. An entry counts only if it works through a device context, the way the device
            // is passed in below.
            const AVCodecHWConfig* config = avcodec_get_hw_config(codec, i);
            if (!config) {
                qCWarning(videoRender) << "Decoder" << codec->name << "does not support device type"
                                       << av_hwdevice_get_type_name(type);
                return false;
            }
            if ((config->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX) && config->device_type == type) {
                hwFormat = config->pix_fmt;
                qCInfo(videoRender) << "Found decoder config format:" << hwFormat << av_get_pix_fmt_name(hwFormat);
                break;
            }
        }
    }

    // Built aside and put in place only once open: a failure leaves no context at all,
    // never one that cannot decode.
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx)
        return false;
    const SoftwareThreads threads = softwareThreads();
    if (hardware || threads.lowDelay)
        ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
    ctx->flags2 |= AV_CODEC_FLAG2_FAST;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->skip_loop_filter = AVDISCARD_DEFAULT;
    ctx->skip_frame = AVDISCARD_DEFAULT;
    ctx->has_b_frames = 0;
    if (hardware) {
        // The callback and the thread settings have to be in place before avcodec_open2.
        ctx->thread_count = 1;
        ctx->get_format = get_hw_format;
        ctx->hwaccel_flags |= AV_HWACCEL_FLAG_IGNORE_LEVEL;
        AVBufferRef* device = nullptr;
        const int r = _hw->create(type, &device);
        if (r < 0) {
            char text[AV_ERROR_MAX_STRING_SIZE] = {};
            av_strerror(r, text, sizeof text);
            qCDebug(videoRender) << "Failed to create specified HW device." << text << r;
            qCWarning(videoRender) << "Failed to initialize HW decoder:" << av_hwdevice_get_type_name(type);
            avcodec_free_context(&ctx);
            _freeContext();
            return false;
        }
        // The old device is let go only after the new one exists. The global keeps the reference
        // that create returned, and the context gets a second one, released when the context is
        // freed.
        av_buffer_unref(&hw_device_ctx);
        hw_device_ctx = device;
        qCInfo(videoRender) << "HW Decoder ctx received";
        if (device)
            ctx->hw_device_ctx = av_buffer_ref(device);
    } else {
        ctx->thread_count = threads.count;
        ctx->thread_type = threads.type;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "tune", "zerolatency", 0);
    av_dict_set(&options, "preset", "ultrafast", 0);
    av_dict_set(&options, "zerolatency", "1", 0);
    const int opened = avcodec_open2(ctx, codec, &options);
    // avcodec_open2 leaves the entries it did not recognise in the dictionary without failing, so
    // the dictionary is freed on success and failure alike.
    av_dict_free(&options);
    if (opened < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(opened, text, sizeof text);
        qCCritical(videoRender) << "Failed to open H264 codec:" << text;
        avcodec_free_context(&ctx);
        _freeContext();
        return false;
    }
    // The new context is open, so the old one can go. The fields below change under the same lock,
    // so decodePacket cannot see a new context with the old codec or device.
    _freeContext();
    _codec = codec;
    _codec_ctx = ctx;
    _current_codec = id;
    _hw_device_type = type;
    hw_pix_fmt = hwFormat;
    // Software decoding counts as an error here, as it does in _takeOut when a hardware
    // configuration yields software pictures.
    _have_error = !hardware;
    _hw_active = hardware;
    _hw_frames = false;
    _softwareSeen = false;
    if (hardware)
        helperInit(type);
    if (!silentInit) {
        qCInfo(videoRender) << (id == AV_CODEC_ID_HEVC ? "H265" : "H264") << "codec/parser opened and initialized";
        qCDebug(videoRender) << "Codec has been opened: " << id << ", threads:" << ctx->thread_count;
    }
    return true;
}

Decoder::SoftwareThreads Decoder::softwareThreads()
{
    // Two slice threads: slices of one picture are decoded in parallel, which adds no delay, while
    // frame threading would hold back one picture with two threads. A picture made of a single
    // slice gains nothing.
    return {2, FF_THREAD_SLICE, true};
}

void Decoder::_freeContext()
{
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    // Sets the pointer to null and accepts a null one, so repeated calls do no harm.
    avcodec_free_context(&_codec_ctx);
}

void Decoder::_preReinitClear()
{
    if (_source)
        _source->clear();
    _need_key_frame = true;
    // No real picture has width 0, so _sendDecodedFrame treats the next one as a change of size,
    // initialises both buffers again and attaches them to the renderer.
    _picture_width = 0;
    if (_renderer)
        _renderer->pause();
    _reinitPause();
}

void Decoder::setReinitPause(int ms)
{
    _reinitPauseMs = ms;
}

void Decoder::_reinitPause()
{
    // Ends early when the stream stops, so stop() never waits for it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(_reinitPauseMs.load());
    // Only the decode thread gives up when playing stops; another caller waits the full time. With
    // 12 ms set, the loop sleeps three times 5 ms, and a stop is noticed after about one such
    // slice.
    const bool decodeThread = std::this_thread::get_id() == _decode_thread.get_id();
    while (std::chrono::steady_clock::now() < end && (!decodeThread || _playing.load()))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void Decoder::reinitHW()
{
}

void Decoder::reinitWith264()
{
    if (_current_codec.load() == AV_CODEC_ID_H264) {
        qCDebug(videoRender) << "Already h264";
        return;
    }
    _reinitWith(Codec::H264);
}

void Decoder::reinitWith265()
{
    if (_current_codec.load() == AV_CODEC_ID_HEVC) {
        qCDebug(videoRender) << "Already h265";
        return;
    }
    // Only a warning: the switch goes ahead against the preference.
    if (preferredCodec() == AV_CODEC_ID_H264)
        qCWarning(videoRender).noquote() << "\t\tPreferred codec " + codecName(AV_CODEC_ID_H264) +
                                                " but we want to reinit with " + codecName(AV_CODEC_ID_HEVC);
    _reinitWith(Codec::H265);
}

void Decoder::_reinitWith(Codec codec)
{
    const AVCodecID id = codec == Codec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
    std::optional<DecodersResults::Entry> best;
    {
        // The entry is copied out and this lock released before the decode lock is taken, so the
        // two are never held together here.
        std::lock_guard<std::mutex> guard(_resultsLock);
        // Slot 0 is H265 and slot 1 is H264, the reverse of the numbers given to setCodecType
        // below.
        const DecodersResults& record = _results[codec == Codec::H265 ? 0 : 1];
        if (!record.fpsMap.empty())
            best = record.best;
    }
    if (!best) {
        qCWarning(videoRender).noquote() << codecName(id) + " doesnt have results, but we want to reinit. Canceled!";
        return;
    }
    if (best->fps <= cSwitchWarnFps)
        qCWarning(videoRender).noquote() << codecName(id) + " show <60 fps, but we want to reinit";
    const AVHWDeviceType type = best->device;
    // The receiver's queue holds the old codec's frames: drop them, switch the receiver and
    // wait for the new codec's key frame in the same step.
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    if (_source) {
        _source->clear();
        _source->setCodecType(codec == Codec::H265 ? 1 : 0);
    }
    _need_key_frame = true;
    _picture_width = 0;
    // A measured best of software is not tried a second time; only a failed hardware opening falls
    // back.
    if (!_initDecoder(type, id) && type != AV_HWDEVICE_TYPE_NONE)
        _initDecoder(AV_HWDEVICE_TYPE_NONE, id);
}

void Decoder::fillFormats(QList<AVHWDeviceType>& formats)
{
    formats.append(AV_HWDEVICE_TYPE_NONE);
}

void Decoder::helperInit(AVHWDeviceType)
{
}

int Decoder::getKey()
{
    return 0;
}

void Decoder::clearFrame(AVFrame*)
{
}

int Decoder::_getCodedWidth()
{
    return _codec_ctx ? _codec_ctx->coded_width : 0;
}

int Decoder::_getCodedHeight()
{
    // Can exceed the visible height because codecs work in whole blocks: 1080 lines are commonly
    // coded as 1088. _sendDecodedFrame takes the larger of this and the frame's height, so the 0
    // returned without a context lets the frame's height win.
    return _codec_ctx ? _codec_ctx->coded_height : 0;
}

int Decoder::_getWidth()
{
    return _codec_ctx ? _codec_ctx->width : 0;
}

int Decoder::_getHeight()
{
    return _codec_ctx ? _codec_ctx->height : 0;
}

} // namespace Core::Video::FFMPEG
