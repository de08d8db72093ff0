#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <cstdint>

namespace Core::Video {

// A picture buffer that points into a decoded frame's planes without owning them. Planar
// 4:2:0 has two chroma planes of half the line size; every other format is taken as two
// planes, the second holding interleaved chroma with the luma line size.
class YUVPtr
{
public:
    std::uint8_t* yPlane = nullptr;
    std::uint8_t* uPlane = nullptr;
    std::uint8_t* vPlane = nullptr;
    int yLineSize = 0;
    int uLineSize = 0;
    int vLineSize = 0;
    int frameHeight = 0;
    int frameWidth = 0;
    int codedHeight = 0;
    AVPixelFormat pixFormat = AV_PIX_FMT_NONE;

    // Sets the geometry; the planes are pointed later by assign.
    void init(int lineSize, int height, AVPixelFormat format);
    // Takes the planes when their geometry is this buffer's; false (and nothing changes)
    // otherwise.
    bool assign(std::uint8_t* const planes[3], const int lineSizes[3], int height, std::uint64_t frameNo);
    void clear();
};

} // namespace Core::Video
