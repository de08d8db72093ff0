/*
 * Keeps samples in a fixed array whose fill count is published atomically: append copies first and
 * raises the count after.
 */
#include "controllers/ClipSoundBuffer.h"

#include <algorithm>
#include <cstring>

namespace Controllers {

void ClipSoundBuffer::open(std::size_t capacity)
{
    // Default-initialised: a clip that is stopped early never touches most of it.
    _samples.reset(new std::int16_t[capacity]);
    _capacity = capacity;
    _size.store(0, std::memory_order_release);
}

void ClipSoundBuffer::release()
{
    _samples.reset();
    _capacity = 0;
    _size.store(0, std::memory_order_release);
}

void ClipSoundBuffer::append(const std::int16_t* samples, std::size_t count)
{
    const std::size_t used = _size.load(std::memory_order_relaxed);
    // With room for 10 and 8 used, 5 samples are cut to 2; an unopened buffer takes none.
    const std::size_t n = std::min(count, _capacity - used);
    if (n == 0)
        return;
    std::memcpy(_samples.get() + used, samples, n * sizeof(std::int16_t));
    _size.store(used + n, std::memory_order_release);
}

} // namespace Controllers
