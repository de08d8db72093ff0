/*
 * Reads 16-bit PCM sound out of a RIFF/WAVE image in memory or a file on disk. Both open calls end
 * in the same header walk, which finds the format and the bounds of the sample data; readNext then
 * hands the data out in pieces and resetToBegin rewinds it. Every read goes through _readAt, which
 * hides which of the two sources is in use and clips to its size.
 */
#include "audio/WavReader.h"

#include <algorithm>
#include <cstring>

namespace Core::Audio {

namespace {

constexpr std::uint16_t cPcm = 1;

std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would not
// fit a signed int.
std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

} // namespace

WavReader::~WavReader()
{
    close();
}

bool WavReader::open(const void* image, std::uint64_t size)
{
    close();
    if (!image)
        return false;
    // Only the pointer is kept, so the image must outlive its use here; close() forgets it without
    // freeing it.
    _image = static_cast<const std::uint8_t*>(image);
    _size = size;
    return _readHeader();
}

bool WavReader::open(const std::string& path)
{
    close();
    _file = std::fopen(path.c_str(), "rb");
    if (!_file)
        return false;
    if (std::fseek(_file, 0, SEEK_END) != 0) {
        close();
        return false;
    }
    const long size = std::ftell(_file);
    // A size that could not be determined counts as 0, so the header read gets no bytes and the
    // open fails.
    _size = size > 0 ? static_cast<std::uint64_t>(size) : 0;
    return _readHeader();
}

void WavReader::close()
{
    if (_file)
        std::fclose(_file);
    _file = nullptr;
    _image = nullptr;
    _size = _dataOffset = _offset = 0;
    _header = Header{};
}

// Counts bytes, not samples or frames. Returns less than asked near the end of the data and 0 once
// it is used up.
std::uint64_t WavReader::readNext(void* destination, std::uint64_t count)
{
    if (!isOpen())
        return 0;
    const std::uint64_t end = _dataOffset + _header.dataSize;
    const std::uint64_t n = _readAt(_offset, destination, std::min(count, end - _offset));
    _offset += n;
    return n;
}

void WavReader::resetToBegin()
{
    if (isOpen())
        _offset = _dataOffset;
}

// "RIFF" size "WAVE", then chunks of a 4-byte id, a 32-bit size and the data padded to an
// even length; the format chunk must come before the data chunk.
bool WavReader::_readHeader()
{
    std::uint8_t riff[12];
    bool valid = _readAt(0, riff, sizeof riff) == sizeof riff && std::memcmp(riff, "RIFF", 4) == 0 &&
                 std::memcmp(riff + 8, "WAVE", 4) == 0;
    bool haveFormat = false;
    std::uint64_t at = sizeof riff;
    while (valid) {
        std::uint8_t chunk[8];
        if (_readAt(at, chunk, sizeof chunk) != sizeof chunk) {
            valid = false;
            break;
        }
        const std::uint32_t size = le32(chunk + 4);
        at += sizeof chunk;
        if (std::memcmp(chunk, "data", 4) == 0) {
            valid = haveFormat;
            _dataOffset = at;
            // A sound cut short plays what there is.
            _header.dataSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, _size - at));
            break;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            std::uint8_t format[16];
            if (size < sizeof format || _readAt(at, format, sizeof format) != sizeof format) {
                valid = false;
                break;
            }
            _header.audioFormat = le16(format);
            _header.channels = le16(format + 2);
            _header.sampleRate = le32(format + 4);
            _header.byteRate = le32(format + 8);
            _header.blockAlign = le16(format + 12);
            _header.bitsPerSample = le16(format + 14);
            haveFormat = true;
        }
        // Skips the whole chunk, including format bytes past the 16 read; a size of 5 advances by
        // 6.
        at += size + (size & 1u);
    }
    valid = valid && _header.audioFormat == cPcm && _header.bitsPerSample == 16 && _header.channels > 0 &&
            _header.sampleRate > 0;
    if (!valid) {
        // What was found stays readable, for the caller's message.
        const Header refused = _header;
        // close() clears _header, hence the copy taken before it.
        close();
        _header = refused;
        return false;
    }
    _offset = _dataOffset;
    return true;
}

std::uint64_t WavReader::_readAt(std::uint64_t offset, void* destination, std::uint64_t count)
{
    if (offset >= _size)
        return 0;
    // offset is below _size here, so the difference is at least 1.
    count = std::min(count, _size - offset);
    if (_image) {
        std::memcpy(destination, _image + offset, count);
        return count;
    }
    if (std::fseek(_file, static_cast<long>(offset), SEEK_SET) != 0)
        return 0;
    return std::fread(destination, 1, count, _file);
}

} // namespace Core::Audio
