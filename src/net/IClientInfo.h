#pragma once

#include <cstdint>

namespace Core::Net::Websocket {

// What the media streamer may ask of the control client.
class IClientInfo
{
public:
    virtual ~IClientInfo() = default;
    virtual bool isConnected() const = 0;
    // The command number of mouse and pad moves, from which the UDP control channel
    // starts its own numbering.
    virtual std::uint32_t getIdCmd() const = 0;
};

} // namespace Core::Net::Websocket
