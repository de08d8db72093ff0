/*
 * Counts the heap allocations that one thread makes between a start and a stop call. Both builds
 * lead to note(), either from the malloc, calloc and realloc defined here, which pass the work on
 * to glibc's own functions, or from a hook in a sanitizer's allocator.
 */
#include "AllocationCount.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VTRL_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define VTRL_SANITIZED_HEAP 1
#endif
#endif

namespace {

// Per thread, so what other threads allocate meanwhile stays out of the count.
thread_local bool tCounting = false;
thread_local long tAllocations = 0;

void note()
{
    if (tCounting)
        ++tAllocations;
}

} // namespace

#ifdef VTRL_SANITIZED_HEAP

// A sanitizer owns malloc and cannot share it, but reports every allocation to a hook.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {

void onMalloc(const volatile void*, std::size_t)
{
    note();
}

// The sanitizer takes no hook pair without both halves.
void onFree(const volatile void*)
{
}

// The initialiser installs the hooks during static initialisation, before a test can start
// counting.
const int gHooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);

} // namespace

#else

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* pointer, std::size_t size);

extern "C" void* malloc(std::size_t size)
{
    note();
    // Calling malloc here would recurse without end.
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

#endif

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
