/*
 * Copies memory with SSE4.1 streaming loads where the CPU and the alignment allow it, and with
 * plain copies otherwise. A single block goes straight from source to destination. A frame goes in
 * chunks of whole rows, first into the bounce buffer and then out of it, so the slow reads are not
 * mixed with the writes; without a ready buffer it falls back to one block copy per row.
 */
#include "video/utils/GPUMemCopy.h"

extern "C" {
#include <libavutil/cpu.h>
}

#include <QDebug>

#include <immintrin.h>

#include <cstdlib>
#include <cstring>

namespace Core::Video::Utils {

namespace {

constexpr std::size_t cMinCache = 4096;
constexpr std::size_t cBlock = 64;

bool aligned16(const void* p)
{
    return (reinterpret_cast<std::uintptr_t>(p) & 15) == 0;
}

// Both pointers must be 16-byte aligned and the caller must have checked for SSE4.1, since the
// target attribute adds no check at run time. For n = 300 the first loop copies 256 bytes, the
// second 32, and the tail 12.
__attribute__((target("sse4.1"))) void streamCopy(std::uint8_t* d, const std::uint8_t* s, std::size_t n)
{
    _mm_sfence();
    std::size_t done = 0;
    for (; done + 256 <= n; done += 256) {
        __m128i r[16];
        for (int i = 0; i < 16; ++i)
            r[i] = _mm_stream_load_si128(reinterpret_cast<__m128i*>(const_cast<std::uint8_t*>(s + done) + 16 * i));
        for (int i = 0; i < 16; ++i)
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + done + 16 * i), r[i]);
    }
    for (; done + 16 <= n; done += 16)
        _mm_store_si128(reinterpret_cast<__m128i*>(d + done),
                        _mm_stream_load_si128(reinterpret_cast<__m128i*>(const_cast<std::uint8_t*>(s + done))));
    // Streaming stores are weakly ordered; the fence makes them visible before any later store.
    _mm_sfence();
    // The tail is copied byte-exact: a 16-byte load here could cross into an unmapped page.
    if (done < n)
        std::memcpy(d + done, s + done, n - done);
}

__attribute__((target("sse4.1"))) void chunkedCopy(const std::uint8_t* src, std::uint8_t* dst, std::uint8_t* cache,
                                                   unsigned width, unsigned height, unsigned pitch)
{
    // Rounding up may copy padding beyond the picture, but stays within the row because pitch is a
    // multiple of 64 and not below width: 1900 becomes 1920.
    const unsigned w64 = (width + 63) & ~63u;
    // At least 1 because copyFrame admits no pitch above 4096; at 0 the loop over y would not
    // advance. A pitch of 1920 gives 2 rows, 3840 bytes of the buffer.
    const unsigned rowsPerChunk = static_cast<unsigned>(cMinCache) / pitch;
    const unsigned blocks = pitch / cBlock;
    const bool alignedDst = aligned16(dst) && (pitch & 15) == 0;
    for (unsigned y = 0; y < height; y += rowsPerChunk) {
        const unsigned rows = height - y < rowsPerChunk ? height - y : rowsPerChunk;
        // Streaming loads from write-combining memory are weakly ordered, so fences keep them
        // apart from the accesses before and after.
        _mm_mfence();
        std::uint8_t* c = cache;
        const std::uint8_t* s = src + static_cast<std::size_t>(y) * pitch;
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned b = 0; b < blocks; ++b, s += cBlock, c += cBlock)
                for (int i = 0; i < 4; ++i)
                    _mm_store_si128(
                        reinterpret_cast<__m128i*>(c) + i,
                        _mm_stream_load_si128(reinterpret_cast<__m128i*>(const_cast<std::uint8_t*>(s)) + i));
        _mm_mfence();
        c = cache;
        std::uint8_t* d = dst + static_cast<std::size_t>(y) * pitch;
        for (unsigned r = 0; r < rows; ++r, c += pitch, d += pitch) {
            if (alignedDst) {
                for (unsigned x = 0; x < w64; x += 16)
                    _mm_stream_si128(reinterpret_cast<__m128i*>(d + x),
                                     _mm_load_si128(reinterpret_cast<const __m128i*>(c + x)));
            } else {
                std::memcpy(d, c, w64);
            }
        }
    }
    _mm_sfence();
}

} // namespace

bool detect_sse2()
{
    static const bool is_sse2 = (av_get_cpu_flags() & AV_CPU_FLAG_SSE2) != 0;
    return is_sse2;
}

bool detect_sse4()
{
    static const bool is_sse4 = (av_get_cpu_flags() & AV_CPU_FLAG_SSE4) != 0;
    return is_sse4;
}

void* gpu_memcpy(void* dst, const void* src, std::size_t n)
{
    if (!dst || !src)
        return nullptr;
    if (!detect_sse2() || !detect_sse4() || !aligned16(dst) || !aligned16(src))
        return std::memcpy(dst, src, n);
    streamCopy(static_cast<std::uint8_t*>(dst), static_cast<const std::uint8_t*>(src), n);
    return dst;
}

GPUMemCopy::GPUMemCopy()
{
    qDebug() << "SSE4:" << (detect_sse4() ? "true" : "false") << "SSE2:" << (detect_sse2() ? "true" : "false");
}

GPUMemCopy::~GPUMemCopy()
{
    cleanCache();
}

bool GPUMemCopy::initCache(std::size_t width)
{
    cleanCache();
    // A width of 5000 gives 5008 bytes, 1920 gives 4096. A larger buffer does not make larger
    // chunks.
    const std::size_t rounded = (width + 15) & ~static_cast<std::size_t>(15);
    cacheSize = rounded > cMinCache ? rounded : cMinCache;
    void* block = nullptr;
    ready = posix_memalign(&block, 64, cacheSize) == 0;
    cache = static_cast<std::uint8_t*>(block);
    if (!ready)
        cacheSize = 0;
    return ready;
}

void GPUMemCopy::cleanCache()
{
    ready = false;
    std::free(cache);
    cache = nullptr;
    cacheSize = 0;
}

void GPUMemCopy::copyFrame(const std::uint8_t* src, std::uint8_t* dst, unsigned width, unsigned height, unsigned pitch)
{
    if (!src || !dst || pitch == 0)
        return;
    // The aligned loads in chunkedCopy would fault on a misaligned source, and its rows are read
    // in whole 64-byte blocks. The destination may be misaligned, as it has its own path there.
    const bool chunked = isReady() && aligned16(src) && pitch % cBlock == 0 && pitch <= cMinCache && width <= pitch &&
                         cacheSize >= cMinCache;
    if (chunked) {
        chunkedCopy(src, dst, cache, width, height, pitch);
        return;
    }
    for (unsigned y = 0; y < height; ++y)
        gpu_memcpy(dst + static_cast<std::size_t>(y) * pitch, src + static_cast<std::size_t>(y) * pitch, width);
}

} // namespace Core::Video::Utils
