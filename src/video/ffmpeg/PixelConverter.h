#pragma once

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

struct AVBufferPool;
struct SwsContext;

namespace Core::Video::FFMPEG {

// Brings decoded pictures into the two formats the renderer draws, planar 4:2:0 and NV12.
// Full-range 4:2:0 has the same planes and is only relabelled; deeper or other layouts are
// converted into frames from a pool, so steady decoding allocates no picture memory.
// Every new source format is logged once. Decode thread only.
class PixelConverter
{
public:
    PixelConverter() = default;
    ~PixelConverter();
    PixelConverter(const PixelConverter&) = delete;
    PixelConverter& operator=(const PixelConverter&) = delete;

    // The format the renderer gets for pictures of this format.
    static AVPixelFormat shownAs(AVPixelFormat format);
    static bool needsConversion(AVPixelFormat format);

    // A new frame with the converted picture in planes of at least rows rows (the caller
    // frees it), or null on failure.
    AVFrame* convert(const AVFrame* src, int rows);
    // Logs the first picture of a format that is not shown as it is.
    void report(AVPixelFormat format);

private:
    bool _prepare(const AVFrame* src, AVPixelFormat target, int rows);

    SwsContext* _sws = nullptr;
    AVBufferPool* _pool = nullptr;
    int _width = 0;
    int _height = 0;
    int _rows = 0;
    AVPixelFormat _from = AV_PIX_FMT_NONE;
    AVPixelFormat _to = AV_PIX_FMT_NONE;
    int _lineSizes[4] = {};
    int _bufferSize = 0;
    AVPixelFormat _reported = AV_PIX_FMT_NONE;
};

} // namespace Core::Video::FFMPEG
