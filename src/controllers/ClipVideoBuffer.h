#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Controllers {

// One clip's encoded access units, copied as received by a single feeding thread (the decode
// thread) one after the other into room reserved at the clip's start: address space only,
// whose pages come as the clip grows (a ClipPrefaulter brings them in ahead of the feeder).
// The feeding side takes no lock and allocates nothing. The owner reads the units only once
// the feeder has left.
class ClipVideoBuffer
{
public:
    struct Unit
    {
        const std::uint8_t* data = nullptr;
        int size = 0;
    };

    ClipVideoBuffer() = default;
    ~ClipVideoBuffer();
    ClipVideoBuffer(const ClipVideoBuffer&) = delete;
    ClipVideoBuffer& operator=(const ClipVideoBuffer&) = delete;

    // Room for that many units and that many bytes of them. False when the address space
    // cannot be had: every unit is dropped then.
    bool open(std::size_t units, std::size_t bytes);
    void release();
    // Feeding thread. False when the unit did not fit (it is dropped).
    bool append(const void* bytes, unsigned count);

    std::size_t count() const { return _count.load(std::memory_order_acquire); }
    Unit unit(std::size_t index) const { return _units[index]; }

    // The room and how much of it the units fill, for the prefaulter.
    const std::uint8_t* room() const { return _room; }
    std::size_t roomBytes() const { return _roomBytes; }
    std::size_t filled() const { return _filled.load(std::memory_order_relaxed); }

private:
    std::uint8_t* _room = nullptr;
    std::size_t _roomBytes = 0;
    std::atomic<std::size_t> _filled{0};
    std::unique_ptr<Unit[]> _units;
    std::size_t _unitCapacity = 0;
    std::atomic<std::size_t> _count{0};
};

} // namespace Controllers
