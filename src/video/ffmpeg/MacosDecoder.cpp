#include "video/ffmpeg/MacosDecoder.h"

namespace Core::Video::FFMPEG {

MacosDecoder::MacosDecoder(QObject* parent, LaunchOptions* options)
    : Decoder(parent, options)
{
}

MacosDecoder::~MacosDecoder()
{
    // The benchmark task calls this class's overrides: it ends while they are still there.
    _endBenchmark();
    stop();
    _freeContext();
}

nlohmann::json MacosDecoder::decoderErrors() const
{
    return nlohmann::json::array(
        {{{"decoder", av_hwdevice_get_type_name(cDeviceType)}, {"count", _hw_retries.load()}}});
}

void MacosDecoder::helperInit(AVHWDeviceType)
{
}

void MacosDecoder::reinitHW()
{
    _preReinitClear();
    std::lock_guard<std::recursive_mutex> lock(_decode_lock);
    AVHWDeviceType type = AV_HWDEVICE_TYPE_NONE;
    if (_hwDeviceType() != AV_HWDEVICE_TYPE_NONE && _hw_retries.load() < cHwRetries) {
        const int tries = ++_hw_retries;
        qCWarning(videoRender).noquote() << "\t\tReinit HW decoder, try: " + QString::number(tries);
        type = _hwDeviceType();
    } else {
        qCInfo(videoRender) << "  Reinit with SW decoder";
    }
    // The stream's codec, which a switch may have changed since the benchmark's choice.
    const AVCodecID codec = currentCodec();
    if (_initDecoder(type, codec) || type == AV_HWDEVICE_TYPE_NONE)
        return;
    // Hardware that does not open again leaves no context, and nothing would call this again:
    // software at once, as a codec switch does.
    qCInfo(videoRender) << "  Reinit with SW decoder";
    _initDecoder(AV_HWDEVICE_TYPE_NONE, codec);
}

void MacosDecoder::fillFormats(QList<AVHWDeviceType>& formats)
{
    formats.append(cDeviceType);
    formats.append(AV_HWDEVICE_TYPE_NONE);
}

int MacosDecoder::getKey()
{
    return 0;
}

} // namespace Core::Video::FFMPEG
