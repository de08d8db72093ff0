#pragma once

#include <cstdint>

namespace Core::Audio {

// Where the capture side hands 48 kHz mono blocks to be encoded and sent.
class IEncodedSender
{
public:
    virtual ~IEncodedSender() = default;
    virtual void encodeAndSend(const std::int16_t* samples, unsigned long frames) = 0;
};

} // namespace Core::Audio
