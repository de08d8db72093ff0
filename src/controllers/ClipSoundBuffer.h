#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Controllers {

// One clip's sound from one source: 16-bit samples appended by a single feeding thread into
// room taken before the clip starts, so the feeding side neither locks nor allocates. The
// owner reads it only once the feeder has left (the recorder's drain).
class ClipSoundBuffer
{
public:
    // Takes room for that many samples; the pages come only as sound arrives (or a
    // ClipPrefaulter brings them in ahead of it).
    void open(std::size_t capacity);
    void release();
    // Feeding thread. What does not fit is dropped.
    void append(const std::int16_t* samples, std::size_t count);

    std::size_t size() const { return _size.load(std::memory_order_acquire); }
    const std::int16_t* data() const { return _samples.get(); }

private:
    std::unique_ptr<std::int16_t[]> _samples;
    std::size_t _capacity = 0;
    std::atomic<std::size_t> _size{0};
};

} // namespace Controllers
