#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Core::Audio {

// Reads a 16-bit PCM WAV sound block by block, from a memory image of the file (not owned:
// the caller keeps it alive while the reader is open) or from a file. The chunks are walked,
// so a LIST or any other chunk never plays as audio; anything but 16-bit PCM, and an image
// cut short before its audio data, is refused.
class WavReader
{
public:
    struct Header
    {
        std::uint16_t audioFormat = 0;
        std::uint16_t channels = 0;
        std::uint32_t sampleRate = 0;
        std::uint32_t byteRate = 0;
        std::uint16_t blockAlign = 0;
        std::uint16_t bitsPerSample = 0;
        std::uint32_t dataSize = 0;
    };

    WavReader() = default;
    WavReader(const WavReader&) = delete;
    WavReader& operator=(const WavReader&) = delete;
    ~WavReader();

    bool open(const void* image, std::uint64_t size);
    bool open(const std::string& path);
    void close();

    // Bytes delivered; fewer than asked means the end of the sound.
    std::uint64_t readNext(void* destination, std::uint64_t count);
    void resetToBegin();

    bool isOpen() const { return _image || _file; }
    // After a refused open, what the format chunk said.
    const Header& header() const { return _header; }

private:
    bool _readHeader();
    std::uint64_t _readAt(std::uint64_t offset, void* destination, std::uint64_t count);

    Header _header;
    std::FILE* _file = nullptr;
    const std::uint8_t* _image = nullptr;
    std::uint64_t _size = 0;
    std::uint64_t _dataOffset = 0;
    std::uint64_t _offset = 0;
};

} // namespace Core::Audio
