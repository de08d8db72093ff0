#include "controllers/ClipVideoBuffer.h"

#include <algorithm>
#include <cstring>

namespace Controllers {

void ClipVideoBuffer::open(std::size_t units, std::size_t blocks, std::size_t blockBytes)
{
    _blocks.clear();
    _blocks.reserve(blocks);
    _blockLimit = blocks;
    _blockBytes = blockBytes;
    _blocks.emplace_back(new std::uint8_t[blockBytes]);
    _blockSize = blockBytes;
    _blockUsed = 0;
    _units.reset(new Unit[units]);
    _unitCapacity = units;
    _count.store(0, std::memory_order_release);
}

void ClipVideoBuffer::release()
{
    _blocks.clear();
    _blocks.shrink_to_fit();
    _units.reset();
    _unitCapacity = 0;
    _blockSize = 0;
    _blockUsed = 0;
    _count.store(0, std::memory_order_release);
}

bool ClipVideoBuffer::append(const void* bytes, unsigned count)
{
    const std::size_t index = _count.load(std::memory_order_relaxed);
    if (index >= _unitCapacity || count > static_cast<unsigned>(INT32_MAX))
        return false;
    if (_blockSize - _blockUsed < count) {
        if (_blocks.size() >= _blockLimit)
            return false;
        // A unit larger than a block gets a block of its own size.
        _blockSize = std::max<std::size_t>(_blockBytes, count);
        _blocks.emplace_back(new std::uint8_t[_blockSize]);
        _blockUsed = 0;
    }
    std::uint8_t* place = _blocks.back().get() + _blockUsed;
    std::memcpy(place, bytes, count);
    _blockUsed += count;
    _units[index] = Unit{place, static_cast<int>(count)};
    _count.store(index + 1, std::memory_order_release);
    return true;
}

} // namespace Controllers
