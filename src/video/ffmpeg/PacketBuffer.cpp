#include "video/ffmpeg/PacketBuffer.h"

extern "C" {
#include <libavcodec/defs.h>
}

#include <cstddef>
#include <cstring>

namespace Core::Video::FFMPEG {

namespace {

constexpr std::size_t cPadding = AV_INPUT_BUFFER_PADDING_SIZE;
// Room for a typical picture's unit, so steady decoding seldom grows the buffer.
constexpr std::size_t cFirstSize = 64 * 1024;

} // namespace

PacketBuffer::~PacketBuffer()
{
    av_buffer_unref(&_buffer);
}

bool PacketBuffer::fill(AVPacket* packet, const void* data, unsigned size)
{
    const std::size_t needed = static_cast<std::size_t>(size) + cPadding;
    // A buffer the codec still holds a reference to is its own until it lets go.
    if (!_buffer || !av_buffer_is_writable(_buffer) || _buffer->size < needed) {
        av_buffer_unref(&_buffer);
        _buffer = av_buffer_alloc(needed > cFirstSize ? needed + needed / 2 : cFirstSize);
        if (!_buffer)
            return false;
    }
    AVBufferRef* reference = av_buffer_ref(_buffer);
    if (!reference)
        return false;
    if (size > 0)
        std::memcpy(_buffer->data, data, size);
    std::memset(_buffer->data + size, 0, cPadding);
    packet->buf = reference;
    packet->data = _buffer->data;
    packet->size = static_cast<int>(size);
    return true;
}

} // namespace Core::Video::FFMPEG
