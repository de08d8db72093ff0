#pragma once

#include <cstddef>
#include <cstdint>

namespace Core::Video::Utils {

// Whether the CPU has SSE2 / SSE4.1; asked once per process.
bool detect_sse2();
bool detect_sse4();

// Copies n bytes out of memory the graphics hardware wrote (write-combining memory reads
// fast only with streaming loads). Null pointers copy nothing and give null; without
// SSE4.1 or with a pointer not 16-byte aligned it is a plain copy. Never reads past src + n.
void* gpu_memcpy(void* dst, const void* src, std::size_t n);

// Streaming copies through a small bounce buffer that stays in the cache.
class GPUMemCopy
{
public:
    GPUMemCopy();
    ~GPUMemCopy();
    GPUMemCopy(const GPUMemCopy&) = delete;
    GPUMemCopy& operator=(const GPUMemCopy&) = delete;

    // A bounce buffer for rows of width bytes: rounded up to 16, at least 4096.
    bool initCache(std::size_t width);
    void cleanCache();
    bool isReady() const { return ready && isAvailable(); }
    static bool isAvailable() { return detect_sse2() && detect_sse4(); }
    std::size_t size() const { return cacheSize; }

    void* memcpy(void* dst, const void* src, std::size_t n) { return gpu_memcpy(dst, src, n); }
    // height rows of pitch bytes, of which width are the picture's; source and destination
    // share the pitch. Chunks through the bounce buffer when the source is 16-byte aligned
    // and the pitch a multiple of 64 that fits the buffer; a row copy otherwise.
    void copyFrame(const std::uint8_t* src, std::uint8_t* dst, unsigned width, unsigned height, unsigned pitch);

private:
    std::uint8_t* cache = nullptr;
    std::size_t cacheSize = 0;
    bool ready = false;
};

} // namespace Core::Video::Utils
