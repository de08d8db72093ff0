#pragma once

extern "C" {
#include <libavcodec/packet.h>
}

namespace Core::Video::FFMPEG {

// The codec's input: a copy of an access unit followed by the zeroed padding the codec may
// read past its end, in a reference-counted buffer. The codec takes a reference to it where
// it would otherwise allocate and copy the unit once more; the buffer is used again for the
// next unit once the codec has let go of it. Used under the decoder's decode lock.
class PacketBuffer
{
public:
    PacketBuffer() = default;
    ~PacketBuffer();
    PacketBuffer(const PacketBuffer&) = delete;
    PacketBuffer& operator=(const PacketBuffer&) = delete;

    // Points the packet, which holds no data, at a padded copy of the bytes with a reference
    // of its own; false (and the packet is left as it was) without memory.
    bool fill(AVPacket* packet, const void* data, unsigned size);

private:
    AVBufferRef* _buffer = nullptr;
};

} // namespace Core::Video::FFMPEG
