#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Controllers {

// One clip's encoded access units, copied as received by a single feeding thread (the decode
// thread) into large blocks: the feeding side takes no lock and allocates only when a block
// is full, not per unit. The owner reads the units only once the feeder has left.
class ClipVideoBuffer
{
public:
    struct Unit
    {
        const std::uint8_t* data = nullptr;
        int size = 0;
    };

    // Room for that many units and at most blocks × blockBytes bytes; the first block is
    // taken here.
    void open(std::size_t units, std::size_t blocks, std::size_t blockBytes);
    void release();
    // Feeding thread. False when the unit did not fit (it is dropped).
    bool append(const void* bytes, unsigned count);

    std::size_t count() const { return _count.load(std::memory_order_acquire); }
    Unit unit(std::size_t index) const { return _units[index]; }

private:
    std::vector<std::unique_ptr<std::uint8_t[]>> _blocks;
    std::size_t _blockLimit = 0;
    std::size_t _blockBytes = 0;
    std::size_t _blockUsed = 0;
    std::size_t _blockSize = 0;
    std::unique_ptr<Unit[]> _units;
    std::size_t _unitCapacity = 0;
    std::atomic<std::size_t> _count{0};
};

} // namespace Controllers
