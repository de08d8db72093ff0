#include "controllers/ClipVideoBuffer.h"

#include <sys/mman.h>

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace Controllers {

namespace {

// The clip is read only when it is saved: the copy goes past the caches, so it neither
// fetches the room's lines first nor pushes the decoder's out.
void streamCopy(std::uint8_t* to, const std::uint8_t* from, std::size_t count)
{
    const std::size_t head = std::min(count, (16 - reinterpret_cast<std::uintptr_t>(to) % 16) % 16);
    std::memcpy(to, from, head);
    to += head;
    from += head;
    count -= head;
    for (; count >= 64; count -= 64, to += 64, from += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
        _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
    }
    std::memcpy(to, from, count);
    // Ordered before the count that publishes the unit.
    _mm_sfence();
}

} // namespace

ClipVideoBuffer::~ClipVideoBuffer()
{
    release();
}

bool ClipVideoBuffer::open(std::size_t units, std::size_t bytes)
{
    release();
    // Reserved, not committed: a short clip takes only the pages it fills.
    void* room = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    _room = static_cast<std::uint8_t*>(room);
    _roomBytes = bytes;
    _units.reset(new Unit[units]);
    _unitCapacity = units;
    return true;
}

void ClipVideoBuffer::release()
{
    if (_room)
        ::munmap(_room, _roomBytes);
    _room = nullptr;
    _roomBytes = 0;
    _filled.store(0, std::memory_order_relaxed);
    _units.reset();
    _unitCapacity = 0;
    _count.store(0, std::memory_order_release);
}

bool ClipVideoBuffer::append(const void* bytes, unsigned count)
{
    const std::size_t index = _count.load(std::memory_order_relaxed);
    const std::size_t used = _filled.load(std::memory_order_relaxed);
    if (index >= _unitCapacity || count > static_cast<unsigned>(INT32_MAX) || _roomBytes - used < count)
        return false;
    std::uint8_t* place = _room + used;
    streamCopy(place, static_cast<const std::uint8_t*>(bytes), count);
    _filled.store(used + count, std::memory_order_relaxed);
    _units[index] = Unit{place, static_cast<int>(count)};
    _count.store(index + 1, std::memory_order_release);
    return true;
}

} // namespace Controllers
