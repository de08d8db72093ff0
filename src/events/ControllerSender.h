#pragma once

#include "events/Bindings.h"

#include <array>

namespace Core::Net {
namespace Websocket {
class Client;
}
namespace Streaming {
class Streamer;
}
} // namespace Core::Net

namespace Core::Events {

namespace XboxOutput {
enum ControlType : int {
    Button = 1,
    Axis = 2,
    Direction = 3,
};
} // namespace XboxOutput

// Turns SDL buttons and axes into the host's gamepad messages through the binding table.
// Called on the game-controller thread.
class ControllerSender
{
public:
    ControllerSender(Core::Net::Websocket::Client* client, Core::Net::Streaming::Streamer* streamer);

    // False only when the pad has no id from the host yet (0); the id keeps its full width.
    // Axes also go over the media control channel.
    bool send(unsigned padId, XboxOutput::ControlType type, unsigned char index, short value);

private:
    Core::Net::Websocket::Client* _client;
    Core::Net::Streaming::Streamer* _streamer;
    const std::array<Bindings::Binding, Bindings::cButtonRows + Bindings::cAxisRows>* _bindings;
};

} // namespace Core::Events
