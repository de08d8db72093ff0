#pragma once

namespace Core {

// A consumer of media datagrams, called on a receive thread. The bytes live in the
// receiver's buffer and are overwritten by the next read: copy what is kept.
class IBaseDecoder
{
public:
    virtual ~IBaseDecoder() = default;
    virtual bool decodePacket(const void* data, unsigned length) = 0;
    virtual bool isPlaying() const = 0;
};

} // namespace Core
