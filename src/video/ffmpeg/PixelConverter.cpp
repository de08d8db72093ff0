/*
 * Converts decoded pictures with swscale, changing the pixel format but not the size. convert
 * picks the target with shownAs, lets _prepare match the scaler and buffer pool to the picture,
 * then scales into a pooled buffer. Scaler and pool are kept until the size, row count or a format
 * changes.
 */
#include "video/ffmpeg/PixelConverter.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <QDebug>

namespace Core::Video::FFMPEG {

namespace {

constexpr int cAlign = 64;

} // namespace

PixelConverter::~PixelConverter()
{
    sws_freeContext(_sws);
    av_buffer_pool_uninit(&_pool);
}

AVPixelFormat PixelConverter::shownAs(AVPixelFormat format)
{
    switch (format) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P:
        return AV_PIX_FMT_YUV420P;
    case AV_PIX_FMT_NV12:
    case AV_PIX_FMT_P010LE:
    case AV_PIX_FMT_P010BE:
    case AV_PIX_FMT_P016LE:
    // NV21 has NV12's layout with the chroma bytes swapped, so it still needs converting.
    case AV_PIX_FMT_NV21:
        return AV_PIX_FMT_NV12;
    default:
        return AV_PIX_FMT_YUV420P;
    }
}

bool PixelConverter::needsConversion(AVPixelFormat format)
{
    return format != AV_PIX_FMT_YUV420P && format != AV_PIX_FMT_YUVJ420P && format != AV_PIX_FMT_NV12;
}

void PixelConverter::report(AVPixelFormat format)
{
    // Only the last format logged is remembered, so one that returns after another is logged
    // again.
    if (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_NV12 || format == _reported)
        return;
    _reported = format;
    const char* name = av_get_pix_fmt_name(format);
    const char* shown = av_get_pix_fmt_name(shownAs(format));
    qInfo() << "Pictures in" << (name ? name : "unknown") << "are shown as" << shown
            << (needsConversion(format) ? "(converted)" : "(same planes)");
}

bool PixelConverter::_prepare(const AVFrame* src, AVPixelFormat target, int rows)
{
    const auto from = static_cast<AVPixelFormat>(src->format);
    // Fewer rows than the picture has count as its height: for 1080 lines, 1088 stays 1088 and 0
    // becomes 1080.
    if (_sws && _width == src->width && _height == src->height && _rows == (rows > src->height ? rows : src->height) &&
        _from == from && _to == target)
        return true;
    sws_freeContext(_sws);
    // Frames still in use keep their buffers; the old pool's memory goes when the last one is
    // returned.
    av_buffer_pool_uninit(&_pool);
    _width = src->width;
    _height = src->height;
    _rows = rows > src->height ? rows : src->height;
    _from = from;
    _to = target;
    _sws = sws_getContext(_width, _height, from, _width, _height, target, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!_sws)
        return false;
    // Line sizes a multiple of the alignment, as the codec's own frames have.
    if (av_image_fill_linesizes(_lineSizes, target, FFALIGN(_width, cAlign)) < 0)
        return false;
    // The extra cAlign bytes leave room for convert to round the start address up, such as 0x1010
    // to 0x1040.
    _bufferSize = av_image_get_buffer_size(target, FFALIGN(_width, cAlign), _rows, cAlign) + cAlign;
    _pool = av_buffer_pool_init(static_cast<std::size_t>(_bufferSize), nullptr);
    return _pool != nullptr;
}

AVFrame* PixelConverter::convert(const AVFrame* src, int rows)
{
    const AVPixelFormat target = shownAs(static_cast<AVPixelFormat>(src->format));
    if (!_prepare(src, target, rows))
        return nullptr;
    AVFrame* out = av_frame_alloc();
    if (!out)
        return nullptr;
    // The frame owns this reference, so freeing the frame hands the buffer back to the pool.
    out->buf[0] = av_buffer_pool_get(_pool);
    if (!out->buf[0]) {
        av_frame_free(&out);
        return nullptr;
    }
    std::uint8_t* base =
        reinterpret_cast<std::uint8_t*>(FFALIGN(reinterpret_cast<std::uintptr_t>(out->buf[0]->data), cAlign));
    // Chroma starts after _rows luma lines, while the frame's height stays the picture's own.
    av_image_fill_pointers(out->data, target, _rows, base, _lineSizes);
    for (int i = 0; i < 4; ++i)
        out->linesize[i] = _lineSizes[i];
    out->format = target;
    out->width = src->width;
    out->height = src->height;
    av_frame_copy_props(out, src);
    // swscale returns the number of lines written; fewer than the full height counts as failure.
    if (sws_scale(_sws, src->data, src->linesize, 0, _height, out->data, out->linesize) != _height) {
        av_frame_free(&out);
        return nullptr;
    }
    return out;
}

} // namespace Core::Video::FFMPEG
