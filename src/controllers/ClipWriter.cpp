/*
 * Turns a finished clip into an MP4 file: the encoded video units are copied unchanged, while the
 * sound is mixed, converted and encoded. write sets up the tracks, opens the file, writes the
 * header, then the whole video followed by the whole sound, and ends in _close. Both tracks share
 * _packet, and _drainAudio moves finished sound packets from the encoder to the file. _writeFailed
 * collects output errors, including those that appear only while closing, so the result is decided
 * after _close.
 */
#include "controllers/ClipWriter.h"

extern "C" {
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

Q_LOGGING_CATEGORY(videoRecorderController, "Video Recorder Controller")

namespace Controllers {

namespace {

constexpr int cRate = 48000;
constexpr int cChannels = 2;
// An encoder that takes frames of any size gets them this long.
constexpr int cAnyFrameSize = 10000;
// Only noted in the track's parameters, as the pictures are not encoded again.
constexpr std::int64_t cVideoBitRate = 20000000;
constexpr std::int64_t cAudioBitRate = 96000;

QString avError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return QString::fromLatin1(text);
}

// The track's codec configuration and picture size come from the stream's own parameter
// sets in front of its first key frame, so the file describes what it holds.
void readParameterSets(AVCodecParameters* par, const std::uint8_t* data, int size)
{
    // FFmpeg's parsers may read a little past the end of their input, so the unit is copied in
    // front of zeroed padding.
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(size) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(padded.data(), data, static_cast<std::size_t>(size));

    AVCodecParserContext* parser = av_parser_init(par->codec_id);
    AVCodecContext* parsing = avcodec_alloc_context3(nullptr);
    if (parser && parsing) {
        // The buffer holds one whole access unit, so the parser need not search for where it ends.
        parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
        std::uint8_t* out = nullptr;
        int outSize = 0;
        av_parser_parse2(parser, parsing, &out, &outSize, padded.data(), size, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        // When the parser finds no size, the one the caller put into par stays.
        if (parser->width > 0 && parser->height > 0) {
            par->width = parser->width;
            par->height = parser->height;
        }
    }
    av_parser_close(parser);
    avcodec_free_context(&parsing);

    // This filter lifts the parameter sets out of the unit and attaches them to the packet as side
    // data, from where they become the track's extradata.
    const AVBitStreamFilter* filter = av_bsf_get_by_name("extract_extradata");
    AVBSFContext* bsf = nullptr;
    AVPacket* packet = av_packet_alloc();
    if (filter && packet && av_bsf_alloc(filter, &bsf) == 0) {
        bsf->par_in->codec_id = par->codec_id;
        bsf->par_in->codec_type = AVMEDIA_TYPE_VIDEO;
        if (av_bsf_init(bsf) == 0 && av_new_packet(packet, size) == 0) {
            std::memcpy(packet->data, data, static_cast<std::size_t>(size));
            if (av_bsf_send_packet(bsf, packet) == 0 && av_bsf_receive_packet(bsf, packet) == 0) {
                std::size_t extraSize = 0;
                const std::uint8_t* extra = av_packet_get_side_data(packet, AV_PKT_DATA_NEW_EXTRADATA, &extraSize);
                if (extra && extraSize > 0) {
                    // Taken from FFmpeg's allocator because the codec parameters own it and free
                    // it together with the format context.
                    par->extradata = static_cast<std::uint8_t*>(av_mallocz(extraSize + AV_INPUT_BUFFER_PADDING_SIZE));
                    if (par->extradata) {
                        std::memcpy(par->extradata, extra, extraSize);
                        par->extradata_size = static_cast<int>(extraSize);
                    }
                }
            }
        }
    }
    av_packet_free(&packet);
    av_bsf_free(&bsf);
}

} // namespace

ClipWriter::ClipWriter(const Content& content)
    : _content(content)
{
}

ClipWriter::~ClipWriter()
{
    _close(false);
}

// Added as int and then clamped, so loud passages clip instead of wrapping round: 30000 + 10000
// gives 32767, not -25536.
std::int16_t ClipWriter::mix(std::int16_t session, std::int16_t mic)
{
    return static_cast<std::int16_t>(std::clamp(static_cast<int>(session) + static_cast<int>(mic), -32768, 32767));
}

// Looks for a start code, 0 0 1, and reads the unit type from the byte after it; a four-byte start
// code is found by its last three bytes. In HEVC, 0x26 gives (0x26 >> 1) & 0x3F = 19, within the
// random-access types 16 to 21. Other codecs are read as H.264, where 0x65 & 0x1F = 5 is an IDR
// slice. Data too short for a start code and header gives false.
bool ClipWriter::isKeyUnit(AVCodecID codec, const std::uint8_t* data, int size)
{
    for (int i = 0; i + 3 < size; ++i) {
        if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1)
            continue;
        const std::uint8_t header = data[i + 3];
        if (codec == AV_CODEC_ID_HEVC) {
            const int type = (header >> 1) & 0x3F;
            if (type >= 16 && type <= 21)
                return true;
        } else if ((header & 0x1F) == 5) {
            return true;
        }
        // Together with the loop's own step this passes the three bytes of the start code.
        i += 2;
    }
    return false;
}

bool ClipWriter::write(const QString& path)
{
    const QByteArray file = path.toLocal8Bit();
    avformat_alloc_output_context2(&_oc, nullptr, "mp4", file.constData());
    if (!_oc) {
        qCWarning(videoRecorderController) << "\tError creting context!";
        return false;
    }
    if (!(_packet = av_packet_alloc())) {
        qCWarning(videoRecorderController) << "Could not allocate AVPacket";
        _close(false);
        return false;
    }
    // A track that cannot be added costs a warning and does not by itself end the writing; without
    // a key frame, for instance, _videoStream stays null and the video is left out.
    if (_oc->oformat->video_codec != AV_CODEC_ID_NONE && !_addVideo())
        qCWarning(videoRecorderController) << "\tError added video stream!";
    if (_oc->oformat->audio_codec != AV_CODEC_ID_NONE && !_addAudio())
        qCWarning(videoRecorderController) << "\tError added audio stream!";

    av_dump_format(_oc, 0, file.constData(), 1);
    if (!(_oc->oformat->flags & AVFMT_NOFILE)) {
        const int r = avio_open(&_oc->pb, file.constData(), AVIO_FLAG_WRITE);
        if (r < 0) {
            qCWarning(videoRecorderController) << "\tCould not open file" << avError(r);
            _close(false);
            return false;
        }
        _fileOpen = true;
    }
    // Must follow the adding of the tracks, whose parameters go into the header. The muxer may
    // replace the streams' time bases here, so the packet times are worked out from the streams
    // afterwards.
    const int r = avformat_write_header(_oc, nullptr);
    if (r < 0) {
        qCWarning(videoRecorderController) << "Error occurred when opening output file" << avError(r);
        _close(false);
        return false;
    }
    qCInfo(videoRecorderController).nospace()
        << "\tWe have " << _content.units << " frames, " << _content.sessionSamples << "/" << _content.micSamples
        << " audio OUT/IN samples, avarage fps: "
        << (_content.elapsedSeconds > 0 ? static_cast<float>(_content.units) / _content.elapsedSeconds : 0.0f);

    // A failure in the video skips the sound, and then _close writes no trailer.
    const bool written = (!_videoStream || _writeVideo()) && (!_audioStream || _writeAudio());
    _close(written);
    return written && !_writeFailed;
}

bool ClipWriter::_addVideo()
{
    const ClipVideoBuffer* video = _content.video;
    // Units before the first key frame are passed over, as the parameter sets are expected with
    // that frame. The search runs before the stream is created, so a clip without a key frame
    // leaves no empty track.
    std::size_t first = 0;
    while (first < _content.units && !isKeyUnit(_content.codec, video->unit(first).data, video->unit(first).size))
        ++first;
    if (first == _content.units) {
        qCWarning(videoRecorderController) << "No key frame among" << _content.units << "units";
        return false;
    }
    if (!(_videoStream = avformat_new_stream(_oc, nullptr))) {
        qCWarning(videoRecorderController) << "Could not allocate stream";
        return false;
    }
    _videoStream->id = static_cast<int>(_oc->nb_streams) - 1;
    // One tick per picture at the nominal rate, as a proposal to the muxer; a rate of zero or less
    // is raised to 1 to keep the fraction valid.
    _videoStream->time_base = AVRational{1, std::max(1, _content.framerate)};
    AVCodecParameters* par = _videoStream->codecpar;
    par->codec_type = AVMEDIA_TYPE_VIDEO;
    par->codec_id = _content.codec;
    par->bit_rate = cVideoBitRate;
    par->width = _content.width;
    par->height = _content.height;
    par->format = AV_PIX_FMT_YUV420P;
    readParameterSets(par, video->unit(first).data, video->unit(first).size);
    return true;
}

bool ClipWriter::_addAudio()
{
    const AVCodec* codec = avcodec_find_encoder(_oc->oformat->audio_codec);
    if (!codec) {
        qCWarning(videoRecorderController)
            << "Could not find encoder for" << avcodec_get_name(_oc->oformat->audio_codec);
        return false;
    }
    if (!(_audioStream = avformat_new_stream(_oc, nullptr))) {
        qCWarning(videoRecorderController) << "Could not allocate stream";
        return false;
    }
    _audioStream->id = static_cast<int>(_oc->nb_streams) - 1;
    if (!(_audioCtx = avcodec_alloc_context3(codec))) {
        qCWarning(videoRecorderController) << "Could not alloc an encoding context";
        return false;
    }
    _audioCtx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    _audioCtx->bit_rate = cAudioBitRate;
    _audioCtx->sample_rate = cRate;
    av_channel_layout_default(&_audioCtx->ch_layout, cChannels);
    _audioCtx->time_base = AVRational{1, cRate};
    _audioStream->time_base = _audioCtx->time_base;
    // MP4 keeps the codec configuration in the file's header rather than in the packets. The flag
    // has to be set before the encoder is opened.
    if (_oc->oformat->flags & AVFMT_GLOBALHEADER)
        _audioCtx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

    int r = avcodec_open2(_audioCtx, codec, nullptr);
    if (r < 0) {
        qCWarning(videoRecorderController) << "Could not open audio codec: " << avError(r);
        qCWarning(videoRecorderController) << "\tError opening audio!";
        return false;
    }
    // The encoder's frame size is known only once it is open.
    const int frameSize =
        (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) ? cAnyFrameSize : _audioCtx->frame_size;
    // Gives null on failure in both cases, because av_frame_free also clears the pointer.
    auto makeFrame = [this, frameSize](AVSampleFormat format) -> AVFrame* {
        AVFrame* frame = av_frame_alloc();
        if (!frame) {
            qCWarning(videoRecorderController) << "Error allocating an audio frame";
            return nullptr;
        }
        frame->format = format;
        av_channel_layout_copy(&frame->ch_layout, &_audioCtx->ch_layout);
        frame->sample_rate = cRate;
        frame->nb_samples = frameSize;
        if (av_frame_get_buffer(frame, 0) < 0) {
            qCWarning(videoRecorderController) << "Error allocating an audio buffer";
            av_frame_free(&frame);
        }
        return frame;
    };
    // Two frames of equal length: _audioTmp takes the interleaved 16-bit mix, _audioFrame the
    // planar floats that the encoder reads.
    _audioFrame = makeFrame(AV_SAMPLE_FMT_FLTP);
    _audioTmp = makeFrame(AV_SAMPLE_FMT_S16);
    if (!_audioFrame || !_audioTmp || (r = avcodec_parameters_from_context(_audioStream->codecpar, _audioCtx)) < 0) {
        if (r < 0)
            qCWarning(videoRecorderController) << "Could not copy the stream parameters";
        qCWarning(videoRecorderController) << "\tError opening audio!";
        return false;
    }
    // Rate and channel layout are the same on both sides, so just the sample format changes.
    if (swr_alloc_set_opts2(&_resampler, &_audioCtx->ch_layout, AV_SAMPLE_FMT_FLTP, cRate, &_audioCtx->ch_layout,
                            AV_SAMPLE_FMT_S16, cRate, 0, nullptr) < 0 ||
        !_resampler) {
        qCWarning(videoRecorderController) << "Could not allocate resampler context";
        qCWarning(videoRecorderController) << "\tError opening audio!";
        return false;
    }
    if (swr_init(_resampler) < 0) {
        qCWarning(videoRecorderController) << "Failed to initialize the resampling context";
        qCWarning(videoRecorderController) << "\tError opening audio!";
        return false;
    }
    return true;
}

// Spreads the units counted for a second evenly over that second, so the playback follows the
// arrival rate and not the nominal one. With 15360 ticks a second, unit 15 of 30 in second 2 gets
// 2 * 15360 + 15 * 15360 / 30 = 38400 and lasts 512 ticks.
bool ClipWriter::_writeVideo()
{
    const AVRational base = _videoStream->time_base;
    const std::int64_t ticks = std::max<std::int64_t>(1, base.den / std::max(1, base.num));
    const ClipVideoBuffer* video = _content.video;
    std::size_t index = 0;
    bool started = false;
    for (std::size_t second = 0; second < _content.perSecond.size(); ++second) {
        const int n = _content.perSecond[second];
        // A second with an unusable count writes nothing, but its units are still stepped over so
        // that later seconds keep their own pictures. The time it took stays in the file as a gap.
        if (n <= 0 || n > cMaxUnitsPerSecond) {
            index += static_cast<std::size_t>(std::max(0, n));
            continue;
        }
        for (int k = 0; k < n; ++k, ++index) {
            if (index >= _content.units) {
                qCWarning(videoRecorderController).nospace()
                    << "\tError getting frame. n: " << index << ", _videoData.length: " << _content.units;
                continue;
            }
            const ClipVideoBuffer::Unit unit = video->unit(index);
            const bool key = isKeyUnit(_content.codec, unit.data, unit.size);
            // Pictures before the clip's first key frame cannot be decoded.
            if (!started && !key)
                continue;
            started = true;
            // Clears the previous fields before the new ones are set. The packet merely borrows
            // the unit's memory and has no buffer of its own, so this does not free the clip.
            av_packet_unref(_packet);
            _packet->data = const_cast<std::uint8_t*>(unit.data);
            _packet->size = unit.size;
            _packet->pts = static_cast<std::int64_t>(second) * ticks + (k * ticks) / n;
            // Equal times require a stream whose pictures are shown in the order they are decoded.
            _packet->dts = _packet->pts;
            _packet->duration = ticks / n;
            _packet->flags = key ? AV_PKT_FLAG_KEY : 0;
            _packet->stream_index = _videoStream->index;
            const int r = av_write_frame(_oc, _packet);
            if (r < 0) {
                qCWarning(videoRecorderController) << "Error while writing video packet:" << avError(r);
                _writeFailed = true;
                return false;
            }
        }
    }
    av_packet_unref(_packet);
    return true;
}

bool ClipWriter::_writeAudio()
{
    // The track may have been only partly set up; true lets the video be finished without sound.
    if (!_audioCtx || !_resampler)
        return true;
    const std::size_t sessionBytes = _content.sessionSamples * 2;
    const std::size_t micBytes = _content.micSamples * 2;
    // The microphone is mixed in when it has at least nine tenths of the session's length: against
    // 1000000 session bytes, 950000 are mixed and 800000 are left out. A mix ends with the shorter
    // of the two.
    const bool mixed = micBytes != 0 && !(static_cast<double>(sessionBytes) * 0.9 > static_cast<double>(micBytes));
    const std::size_t samples = mixed ? std::min(micBytes, sessionBytes) / 2 : sessionBytes / 2;
    if (samples == 0)
        return true;
    // The sound is stretched over the clip's real length; under one second of it, as it is.
    const std::size_t seconds = samples / (cRate * cChannels);
    // Samples of both channels are counted, 96000 a second: 9600000 make 100 seconds, and a clip
    // of 101 seconds gives a factor of 1.01. The seconds are whole, so the check also keeps the
    // division from zero.
    const double factor =
        seconds > 0 ? static_cast<double>(_content.elapsedSeconds) / static_cast<double>(seconds) : 1.0;

    const std::size_t frames = samples / cChannels;
    const auto frameSize = static_cast<std::size_t>(_audioTmp->nb_samples);
    std::size_t written = 0;
    while (written < frames) {
        const std::size_t chunk = std::min(frameSize, frames - written);
        auto* out = reinterpret_cast<std::int16_t*>(_audioTmp->data[0]);
        const std::int16_t* session = _content.session + written * cChannels;
        if (mixed) {
            const std::int16_t* mic = _content.mic + written * cChannels;
            for (std::size_t i = 0; i < chunk * cChannels; ++i)
                out[i] = mix(session[i], mic[i]);
        } else {
            std::memcpy(out, session, chunk * cChannels * sizeof(std::int16_t));
        }
        // The encoder may still hold a reference to the last frame's data, which must not be
        // overwritten.
        if (av_frame_make_writable(_audioFrame) < 0) {
            qCWarning(videoRecorderController) << "Error while make_writable";
            return false;
        }
        const std::uint8_t** in = const_cast<const std::uint8_t**>(_audioTmp->data);
        const int converted =
            swr_convert(_resampler, _audioFrame->data, static_cast<int>(chunk), in, static_cast<int>(chunk));
        if (converted < 0) {
            qCWarning(videoRecorderController) << "Error while converting";
            return false;
        }
        _audioFrame->nb_samples = converted;
        // The stretching lies in the timestamps alone; the samples stay as they are. With a factor
        // of 1.01, the frame starting at 480000 is placed at 484800.
        _audioFrame->pts = std::llround(static_cast<double>(written) * factor);
        written += chunk;
        const int r = avcodec_send_frame(_audioCtx, _audioFrame);
        if (r < 0)
            qCWarning(videoRecorderController) << "Error sending a frame to the encoder: " << avError(r);
        if (!_drainAudio(false))
            return false;
    }
    // A null frame tells the encoder that no more sound follows, so that it gives up the packets
    // it still holds back.
    avcodec_send_frame(_audioCtx, nullptr);
    return _drainAudio(true);
}

// Empties the encoder after each frame. EAGAIN means it wants more input and EOF that the flush is
// complete; both are normal ends. Another encoder error is forgiven during the flush, so that the
// sound written so far is kept.
bool ClipWriter::_drainAudio(bool flush)
{
    while (true) {
        const int got = avcodec_receive_packet(_audioCtx, _packet);
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got < 0)
            return flush;
        // The encoder counts in samples, while the stream may have been given another time base
        // with the header.
        av_packet_rescale_ts(_packet, _audioCtx->time_base, _audioStream->time_base);
        _packet->stream_index = _audioStream->index;
        const int r = av_write_frame(_oc, _packet);
        av_packet_unref(_packet);
        if (r < 0) {
            qCWarning(videoRecorderController) << "Error while writing output packet:" << avError(r);
            _writeFailed = true;
            return false;
        }
    }
}

// Can be called again without harm, as the pointers are cleared when their objects are freed; the
// destructor relies on this after write. The trailer comes first because it needs the streams and
// the open file.
void ClipWriter::_close(bool trailer)
{
    if (_oc && trailer) {
        const int r = av_write_trailer(_oc);
        if (r < 0) {
            qCWarning(videoRecorderController) << "Error writing the trailer:" << avError(r);
            _writeFailed = true;
        }
    }
    avcodec_free_context(&_audioCtx);
    av_frame_free(&_audioFrame);
    av_frame_free(&_audioTmp);
    av_packet_free(&_packet);
    swr_free(&_resampler);
    if (_oc && _fileOpen) {
        // A full disk may only show when the last buffer goes out.
        if (_oc->pb->error < 0 || avio_closep(&_oc->pb) < 0)
            _writeFailed = true;
        // When an earlier error was found, the condition above stopped before closing, so the file
        // is closed here. After a close, pb is null.
        if (_oc->pb)
            avio_closep(&_oc->pb);
        _fileOpen = false;
    }
    // Frees the streams as well, which is why the two stream pointers are dropped with it.
    avformat_free_context(_oc);
    _oc = nullptr;
    _videoStream = nullptr;
    _audioStream = nullptr;
}

} // namespace Controllers
