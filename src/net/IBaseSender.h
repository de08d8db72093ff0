#pragma once

#include <functional>

namespace Core::Net {

// Receives the function that sends one encoded microphone frame.
class IBaseSender
{
public:
    using SendFn = std::function<bool(void* data, unsigned long length)>;

    virtual ~IBaseSender() = default;
    virtual void setSendInputFn(SendFn fn) = 0;
};

} // namespace Core::Net
