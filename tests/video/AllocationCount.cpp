#include "AllocationCount.h"

#include <cstddef>

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

namespace {

thread_local bool tCounting = false;
thread_local long tAllocations = 0;

void note()
{
    if (tCounting)
        ++tAllocations;
}

} // namespace

extern "C" void* malloc(std::size_t size)
{
    note();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* pointer, std::size_t size)
{
    note();
    return __libc_realloc(pointer, size);
}

namespace VideoTests {

void startCountingAllocations()
{
    tAllocations = 0;
    tCounting = true;
}

long stopCountingAllocations()
{
    tCounting = false;
    return tAllocations;
}

} // namespace VideoTests
