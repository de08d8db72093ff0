#pragma once

#include "video/YUVPtr.h"
#include "video/utils/GPUMemCopy.h"

#include <cstdint>

namespace Core::Video {

// A picture that owns its 16-byte aligned planes: the renderer's record of the geometry
// its textures were made for, or a copy of a picture buffer.
class YUVData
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
    std::uint64_t frameNo = 0;
    Utils::GPUMemCopy copier;

    YUVData() = default;
    YUVData(const YUVData& other);
    YUVData(YUVData&& other) noexcept;
    // Copy and move assignment copy into the planes this picture has, of the same geometry.
    YUVData& operator=(const YUVData& other);
    YUVData& operator=(YUVData&& other) noexcept;
    // A plain copy of the buffer's planes; the geometry must be this picture's.
    YUVData& operator=(const YUVPtr& source);
    ~YUVData();

    void init(int lineSize, int height, AVPixelFormat format);
    bool inited() const { return yLineSize != 0; }
    void clear();
    // Copies the buffer's planes with the streaming copy; the geometry must be this picture's.
    void assign(const YUVPtr& source);
    // Copies height rows of the frame's planes; height must not exceed codedHeight.
    void assign(const std::uint8_t* const planes[3], const int lineSizes[3], int height, std::uint64_t frame);

private:
    std::size_t _ySize() const;
    std::size_t _chromaSize() const;
    void _allocate();
    void _free();
    void _copyGeometry(const YUVData& other);
    template <typename Copy>
    void _copyPlanes(const std::uint8_t* y, const std::uint8_t* u, const std::uint8_t* v, int rows, Copy copy);
};

} // namespace Core::Video
