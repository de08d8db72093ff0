/*
 * Checks the picture buffers and the copy routine beneath them by moving known bytes through each
 * and comparing what arrives. A YUVPtr is given its geometry by init and then points at planes the
 * caller owns, while a YUVData allocates its own planes and copies a YUVPtr's picture into them,
 * so the source memory must live until that copy is done. GPUMemCopy needs initCache before
 * copyFrame, and its plain function gpu_memcpy works without a cache. Each test builds its own
 * objects, so their order does not matter.
 */
#include "video/YUVData.h"
#include "video/YUVPtr.h"
#include "video/utils/GPUMemCopy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using Core::Video::YUVData;
using Core::Video::YUVPtr;
using Core::Video::Utils::gpu_memcpy;
using Core::Video::Utils::GPUMemCopy;

namespace {

// The i >> 7 term keeps the bytes from repeating every 256, so a block copied from the wrong
// multiple of 256 shows up. Seeds 1, 2 and 3 start at 17, 34 and 51, which tells swapped planes
// apart.
std::vector<std::uint8_t> pattern(std::size_t n, int seed = 3)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>((i * 131 + seed * 17 + (i >> 7)) & 0xff);
    return v;
}

// Owns a block aligned to 64 with 64 spare bytes behind the n asked for, so a guard byte at index
// n is still inside it. Don't copy one: both copies would free the same block.
struct Aligned
{
    explicit Aligned(std::size_t n) { EXPECT_EQ(posix_memalign(&data, 64, n + 64), 0); }
    ~Aligned() { std::free(data); }
    std::uint8_t* bytes() { return static_cast<std::uint8_t*>(data); }
    void* data = nullptr;
};

TEST(YUVPtrTest, InitGivesTheChromaLineSizesOfTheFormat)
{
    struct Case
    {
        AVPixelFormat format;
        int u, v;
    };
    // Planar chroma has half the luma line, 1920 / 2 = 960, in each plane; the interleaved formats
    // use one chroma plane with a full line and leave v at 0. P010LE also gives 1920, so the width
    // passed to init counts as a line size in bytes, not in 16-bit samples.
    for (const Case& c :
         {Case{AV_PIX_FMT_YUV420P, 960, 960}, Case{AV_PIX_FMT_NV12, 1920, 0}, Case{AV_PIX_FMT_P010LE, 1920, 0}}) {
        YUVPtr p;
        p.init(1920, 1088, c.format);
        EXPECT_EQ(p.uLineSize, c.u) << c.format;
        EXPECT_EQ(p.vLineSize, c.v) << c.format;
        EXPECT_EQ(p.codedHeight, 1088);
        EXPECT_EQ(p.yPlane, nullptr);
    }
}

TEST(YUVPtrTest, AssignTakesOnlyPlanesOfItsGeometry)
{
    std::uint8_t y[4], u[4], v[4];
    std::uint8_t* planes[3] = {y, u, v};
    struct Case
    {
        int lines[3];
        int height;
        bool accepted;
    };
    // The luma line, the u line and the height must match init exactly; a v line of 7 still
    // passes, so that one is not compared.
    for (const Case& c :
         {Case{{2048, 1024, 1024}, 1080, true}, Case{{1920, 960, 960}, 1080, false}, Case{{2048, 2048, 0}, 1080, false},
          Case{{2048, 1024, 7}, 1080, true}, Case{{2048, 1024, 1024}, 1088, false}}) {
        YUVPtr p;
        p.init(2048, 1080, AV_PIX_FMT_YUV420P);
        // Taken after init, so a refused assign can be shown to leave the pointers as they were.
        std::uint8_t* const old[3] = {p.yPlane, p.uPlane, p.vPlane};
        EXPECT_EQ(p.assign(planes, c.lines, c.height, 1), c.accepted) << c.lines[0] << " " << c.height;
        EXPECT_EQ(p.yPlane, c.accepted ? y : old[0]);
        EXPECT_EQ(p.vPlane, c.accepted ? v : old[2]);
    }
}

TEST(YUVDataTest, OwnsAlignedPlanesAndCopiesAPictureBuffer)
{
    YUVData data;
    EXPECT_FALSE(data.inited());
    data.init(64, 32, AV_PIX_FMT_YUV420P);
    ASSERT_TRUE(data.inited());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data.yPlane) % 16, 0u);
    EXPECT_EQ(data.copier.size(), 4096u);

    auto y = pattern(64 * 32, 1), u = pattern(32 * 16, 2), v = pattern(32 * 16, 3);
    YUVPtr source;
    source.init(64, 32, AV_PIX_FMT_YUV420P);
    std::uint8_t* planes[3] = {y.data(), u.data(), v.data()};
    const int lines[3] = {64, 32, 32};
    ASSERT_TRUE(source.assign(planes, lines, 32, 5));
    // The visible 60x30 is smaller than the 64x32 planes, yet the comparisons below cover the
    // whole planes, padding included.
    source.frameWidth = 60;
    source.frameHeight = 30;
    data.assign(source);
    EXPECT_EQ(std::memcmp(data.yPlane, y.data(), y.size()), 0);
    EXPECT_EQ(std::memcmp(data.uPlane, u.data(), u.size()), 0);
    EXPECT_EQ(std::memcmp(data.vPlane, v.data(), v.size()), 0);
    EXPECT_EQ(data.frameWidth, 60);

    // Copying must allocate new planes, as each object releases its own.
    YUVData copy(data);
    EXPECT_NE(copy.yPlane, data.yPlane);
    EXPECT_EQ(std::memcmp(copy.vPlane, v.data(), v.size()), 0);
    data.clear();
    EXPECT_FALSE(data.inited());
    EXPECT_EQ(data.pixFormat, AV_PIX_FMT_NONE);
}

TEST(GPUMemCopyTest, CopiesEveryLengthExactlyAlignedOrNot)
{
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 255u, 256u, 1000u, 4103u}) {
        for (std::size_t offset : {0u, 3u}) {
            Aligned src(n + offset), dst(n + offset);
            const auto bytes = pattern(n);
            // An empty vector may return a null data(), which memcpy must not be given even for
            // zero bytes.
            if (n)
                std::memcpy(src.bytes() + offset, bytes.data(), n);
            // Fills the whole block, so the byte just behind the copy, index 20 for n = 17 at
            // offset 3, must still read 0xee.
            std::memset(dst.bytes(), 0xee, n + offset + 64);
            EXPECT_EQ(gpu_memcpy(dst.bytes() + offset, src.bytes() + offset, n), dst.bytes() + offset);
            EXPECT_EQ(n ? std::memcmp(dst.bytes() + offset, bytes.data(), n) : 0, 0) << n << " +" << offset;
            EXPECT_EQ(dst.bytes()[offset + n], 0xee) << "wrote past the end, " << n;
        }
    }
    EXPECT_EQ(gpu_memcpy(nullptr, "x", 1), nullptr);
}

TEST(GPUMemCopyTest, TheTailIsCopiedFromTheSourceAlone)
{
    // An aligned block never crosses a page, so only a memory checker sees a load past the
    // end; the source here is exactly n bytes of the heap, as a checker wants it.
    for (std::size_t n : {1u, 8u, 1000u}) {
        // Allocated by hand because the spare bytes of Aligned would hide an over-long load. A
        // length of 1000 leaves 8 bytes after the last full 16.
        void* block = nullptr;
        ASSERT_EQ(posix_memalign(&block, 16, n), 0);
        auto* src = static_cast<std::uint8_t*>(block);
        const auto bytes = pattern(n, 9);
        std::memcpy(src, bytes.data(), n);
        Aligned dst(n);
        gpu_memcpy(dst.bytes(), src, n);
        EXPECT_EQ(std::memcmp(dst.bytes(), bytes.data(), n), 0) << n;
        std::free(block);
    }
}

TEST(GPUMemCopyTest, CacheSizeIsTheWidthRoundedUpToSixteenAndAtLeastOnePage)
{
    struct Case
    {
        std::size_t width, size;
    };
    // 4100 rounds up to 4112, while 0 and 2048 are raised to 4096.
    for (const Case& c : {Case{0, 4096}, Case{2048, 4096}, Case{4096, 4096}, Case{4100, 4112}}) {
        GPUMemCopy copier;
        ASSERT_TRUE(copier.initCache(c.width));
        EXPECT_EQ(copier.size(), c.size) << c.width;
        // initCache succeeds even where the fast copy is unavailable; only isReady tells the
        // difference.
        EXPECT_EQ(copier.isReady(), GPUMemCopy::isAvailable());
        copier.cleanCache();
        EXPECT_FALSE(copier.isReady());
    }
}

TEST(GPUMemCopyTest, CopyFrameCopiesTheRowsChunkedOrRowByRow)
{
    struct Case
    {
        unsigned width, height, pitch;
    };
    // 2048 and 64 chunk through the bounce buffer; 100 and 8192 take the row copy.
    for (const Case& c : {Case{1920, 1620, 2048}, Case{60, 9, 64}, Case{90, 7, 100}, Case{5000, 3, 8192}}) {
        // Widened before multiplying so the product is not computed in unsigned int.
        const std::size_t size = static_cast<std::size_t>(c.pitch) * c.height;
        Aligned src(size), dst(size);
        const auto bytes = pattern(size);
        std::memcpy(src.bytes(), bytes.data(), size);
        std::memset(dst.bytes(), 0, size);
        GPUMemCopy copier;
        ASSERT_TRUE(copier.initCache(c.width));
        copier.copyFrame(src.bytes(), dst.bytes(), c.width, c.height, c.pitch);
        // Only the first width bytes of a row are promised; the padding up to pitch may or may not
        // be copied.
        for (unsigned y = 0; y < c.height; ++y)
            ASSERT_EQ(std::memcmp(dst.bytes() + y * c.pitch, bytes.data() + y * c.pitch, c.width), 0)
                << c.pitch << " row " << y;
    }
}

} // namespace
