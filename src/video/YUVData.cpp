/*
 * Manages the memory of an owned picture and copies planes into it. init or the copy constructor
 * sets the geometry and allocates from it; the assignments only overwrite planes that already
 * exist, so they must follow an init of the same geometry. Plain copies use memcpy, while assign
 * from a picture buffer goes through the copier that init prepares.
 */
#include "video/YUVData.h"

extern "C" {
#include <libavutil/mem.h>
}

#include <cstring>

namespace Core::Video {

namespace {

constexpr int cCacheWidth = 2048;

} // namespace

YUVData::YUVData(const YUVData& other)
{
    // Geometry comes first, because both the allocation and the copy take their sizes from it.
    _copyGeometry(other);
    frameNo = other.frameNo;
    _allocate();
    _copyPlanes(other.yPlane, other.uPlane, other.vPlane, codedHeight,
                [](void* d, const void* s, std::size_t n) { std::memcpy(d, s, n); });
}

YUVData::YUVData(YUVData&& other) noexcept
{
    _copyGeometry(other);
    frameNo = other.frameNo;
    yPlane = other.yPlane;
    uPlane = other.uPlane;
    vPlane = other.vPlane;
    // The planes now belong to this picture; they are nulled before clear, which would otherwise
    // free them.
    other.yPlane = other.uPlane = other.vPlane = nullptr;
    other.clear();
}

YUVData& YUVData::operator=(const YUVData& other)
{
    if (this == &other)
        return *this;
    // Nothing is reallocated here: a larger source geometry would make the copy below run past the
    // planes.
    _copyGeometry(other);
    frameNo = other.frameNo;
    _copyPlanes(other.yPlane, other.uPlane, other.vPlane, codedHeight,
                [](void* d, const void* s, std::size_t n) { std::memcpy(d, s, n); });
    return *this;
}

YUVData& YUVData::operator=(YUVData&& other) noexcept
{
    // The move copies too, so this picture keeps its own planes and the source stays intact.
    return *this = static_cast<const YUVData&>(other);
}

YUVData& YUVData::operator=(const YUVPtr& source)
{
    yLineSize = source.yLineSize;
    uLineSize = source.uLineSize;
    vLineSize = source.vLineSize;
    frameHeight = source.frameHeight;
    frameWidth = source.frameWidth;
    codedHeight = source.codedHeight;
    pixFormat = source.pixFormat;
    _copyPlanes(source.yPlane, source.uPlane, source.vPlane, codedHeight,
                [](void* d, const void* s, std::size_t n) { std::memcpy(d, s, n); });
    return *this;
}

YUVData::~YUVData()
{
    _free();
}

void YUVData::init(int lineSize, int height, AVPixelFormat format)
{
    // A temporary buffer works out the chroma line sizes, which keeps the format rule in one
    // place. The visible size and frameNo are left as they were.
    YUVPtr geometry;
    geometry.init(lineSize, height, format);
    yLineSize = geometry.yLineSize;
    uLineSize = geometry.uLineSize;
    vLineSize = geometry.vLineSize;
    codedHeight = geometry.codedHeight;
    pixFormat = format;
    // The old planes must go before _allocate, which overwrites the pointers.
    _free();
    _allocate();
    copier.initCache(cCacheWidth);
}

void YUVData::clear()
{
    _free();
    yLineSize = uLineSize = vLineSize = 0;
    frameHeight = frameWidth = codedHeight = 0;
    frameNo = 0;
    pixFormat = AV_PIX_FMT_NONE;
}

void YUVData::assign(const YUVPtr& source)
{
    yLineSize = source.yLineSize;
    uLineSize = source.uLineSize;
    vLineSize = source.vLineSize;
    frameHeight = source.frameHeight;
    frameWidth = source.frameWidth;
    codedHeight = source.codedHeight;
    pixFormat = source.pixFormat;
    _copyPlanes(source.yPlane, source.uPlane, source.vPlane, codedHeight,
                [this](void* d, const void* s, std::size_t n) { copier.memcpy(d, s, n); });
}

void YUVData::assign(const std::uint8_t* const planes[3], const int lineSizes[3], int height, std::uint64_t frame)
{
    frameNo = frame;
    // A picture taller than the planes is not copied at all, rather than cut off.
    if (height > codedHeight || !yPlane)
        return;
    std::memcpy(yPlane, planes[0], static_cast<std::size_t>(yLineSize) * height);
    // Chroma has half the rows: 1080 rows with a uLineSize of 1920 give 1036800 bytes.
    if (planes[1] && uPlane)
        std::memcpy(uPlane, planes[1], static_cast<std::size_t>(height) * uLineSize / 2);
    if (planes[2] && vPlane && lineSizes[2] > 0)
        std::memcpy(vPlane, planes[2], static_cast<std::size_t>(height) * vLineSize / 2);
}

std::size_t YUVData::_ySize() const
{
    return static_cast<std::size_t>(yLineSize) * codedHeight;
}

std::size_t YUVData::_chromaSize() const
{
    return static_cast<std::size_t>(uLineSize) * (codedHeight / 2);
}

void YUVData::_allocate()
{
    // An unset geometry leaves the planes null, which the copying methods take as nothing to do.
    if (yLineSize <= 0 || codedHeight <= 0)
        return;
    yPlane = static_cast<std::uint8_t*>(av_malloc(_ySize()));
    uPlane = static_cast<std::uint8_t*>(av_malloc(_chromaSize()));
    // Other formats keep both chroma components in uPlane, so vPlane stays null.
    if (pixFormat == AV_PIX_FMT_YUV420P)
        vPlane = static_cast<std::uint8_t*>(av_malloc(_chromaSize()));
}

void YUVData::_free()
{
    // av_freep also nulls the pointer, so freeing twice does no harm.
    av_freep(&yPlane);
    av_freep(&uPlane);
    av_freep(&vPlane);
}

void YUVData::_copyGeometry(const YUVData& other)
{
    yLineSize = other.yLineSize;
    uLineSize = other.uLineSize;
    vLineSize = other.vLineSize;
    frameHeight = other.frameHeight;
    frameWidth = other.frameWidth;
    codedHeight = other.codedHeight;
    pixFormat = other.pixFormat;
}

// The copy function is a parameter, so memcpy and the copier share the same plane rules. A missing
// luma plane on either side skips the whole copy, a missing chroma plane just that plane.
template <typename Copy>
void YUVData::_copyPlanes(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, int rows, Copy copy)
{
    if (!yPlane || !y)
        return;
    copy(yPlane, y, static_cast<std::size_t>(yLineSize) * rows);
    // A luma line of 1920 gives chroma rows of 960 bytes in planar 4:2:0 and 1920 when
    // interleaved.
    const std::size_t chromaRow = pixFormat == AV_PIX_FMT_YUV420P ? yLineSize / 2 : yLineSize;
    const std::size_t chroma = chromaRow * (rows / 2);
    if (u && uPlane && uLineSize > 0)
        copy(uPlane, u, chroma);
    if (v && vPlane && vLineSize > 0)
        copy(vPlane, v, chroma);
}

} // namespace Core::Video
