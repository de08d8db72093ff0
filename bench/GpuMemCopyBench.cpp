/*
 * Times gpu_memcpy and memcpy over equal buffers, one whole copy per iteration, and reports both
 * as bytes per second so the rates compare directly.
 */
#include "video/utils/GPUMemCopy.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

// The planes of one 1080p 4:2:0 picture.
constexpr std::size_t cPlanes = 1920 * 1080 * 3 / 2;

struct Buffers
{
    Buffers()
    {
        posix_memalign(&src, 64, cPlanes);
        posix_memalign(&dst, 64, cPlanes);
        // Writing both blocks here brings their pages in before the timed loop; otherwise the
        // first copy would also pay for the page faults.
        std::memset(src, 0x5a, cPlanes);
        std::memset(dst, 0, cPlanes);
    }
    ~Buffers()
    {
        std::free(src);
        std::free(dst);
    }
    void* src = nullptr;
    void* dst = nullptr;
};

void BM_GpuMemCopy(benchmark::State& state)
{
    Buffers b;
    for (auto _ : state) {
        Core::Video::Utils::gpu_memcpy(b.dst, b.src, cPlanes);
        // Makes the compiler assume the copied bytes are read, so it cannot drop the copy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * cPlanes);
}
BENCHMARK(BM_GpuMemCopy);

// The peer: the C library's copy of the same planes.
void BM_MemcpyPlanes(benchmark::State& state)
{
    Buffers b;
    for (auto _ : state) {
        std::memcpy(b.dst, b.src, cPlanes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * cPlanes);
}
BENCHMARK(BM_MemcpyPlanes);

} // namespace
