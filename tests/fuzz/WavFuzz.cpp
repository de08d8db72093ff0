// WAV images through the reader: the header walk, then the whole sound in blocks, twice.

#include "audio/WavReader.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Core::Audio::WavReader reader;
    // An image of its own, so a read past the end is a read past the allocation.
    const std::vector<std::uint8_t> image(data, data + size);
    if (!reader.open(image.data(), image.size()))
        return 0;
    std::vector<std::uint8_t> block(4096);
    for (int round = 0; round < 2; ++round) {
        while (reader.readNext(block.data(), block.size()) == block.size()) {
        }
        reader.resetToBegin();
    }
    return 0;
}
