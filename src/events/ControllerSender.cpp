/*
 * Translates SDL buttons and axes into the host's codes through the binding table and hands the
 * values to the client, with axes also going to the streamer, while directions go out as they
 * come.
 */
#include "events/ControllerSender.h"

#include "net/Client.h"
#include "net/Streamer.h"

namespace Core::Events {

ControllerSender::ControllerSender(Core::Net::Websocket::Client* client, Core::Net::Streaming::Streamer* streamer)
    : _client(client),
      _streamer(streamer),
      _bindings(&Bindings::CB_Win_Default)
{
}

bool ControllerSender::send(unsigned padId, XboxOutput::ControlType type, unsigned char index, short value)
{
    if (padId == 0)
        return false;
    // An index beyond its part of the table stays Nothing: no message goes out, yet the result is
    // still true.
    Bindings::Binding binding{Bindings::Binding::Nothing, 0};
    if (type == XboxOutput::Button && index < Bindings::cButtonRows)
        binding = (*_bindings)[index];
    else if (type != XboxOutput::Button && index < Bindings::cAxisRows)
        binding = (*_bindings)[Bindings::cButtonRows + index];
    // Tested before the binding's kind: a Direction with index 0 has picked up row 16, which is an
    // axis.
    if (type == XboxOutput::Direction) {
        if (_client)
            _client->sendPadDirection(padId, static_cast<Core::Controls::GamepadDPs>(value));
    } else if (binding.kind == Bindings::Binding::Axis) {
        if (_client)
            _client->sendPadAxis(padId, static_cast<Core::Controls::GamepadAxes>(binding.code), value);
        if (_streamer)
            _streamer->sendPadAxis(padId, binding.code, value);
    } else if (binding.kind == Bindings::Binding::Button && _client) {
        _client->sendPadButton(padId, static_cast<Core::Controls::GamepadButtons>(binding.code),
                               static_cast<unsigned short>(value));
    }
    return true;
}

} // namespace Core::Events
