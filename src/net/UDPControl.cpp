/*
 * Turns keepalives, key frame requests, cursor moves and gamepad axes into JSON datagrams and
 * sends them through the socket of a UDPReceiver. The two fixed requests are serialised once and
 * go straight to _send, while input messages are filled from a template and pass through
 * _stampAndSend for their number. That number is the only state that changes after construction,
 * and _lock guards it.
 */
#include "net/UDPControl.h"

#include "net/Messages.h"
#include "net/UDPReceiver.h"

#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(udpControl, "UDP Control")

namespace Core::Net {

namespace {

using nlohmann::json;

const json cKeepalive = {{"type", "keepalive"}};
const json cRequestKeyFrame = {{"type", "stream"}, {"action", "lostkeyframe_udp"}};
const json cMousePosition = {{"type", "mouse"}, {"action", "move"}, {"X", 0.0},         {"Y", 0.0},
                             {"offsetX", 0.0},  {"offsetY", 0.0},   {"isVisible", true}};
const json cGamepadAxis = {{"type", "controller"}, {"action", "axes"}, {"id", 0}, {"axes", 0}, {"value", 0}};

constexpr std::uint64_t cSampleEvery = 40;

} // namespace

// Keeps the receiver as a plain pointer without owning it, so the receiver must outlive this
// object.
UDPControl::UDPControl(UDPReceiver* receiver, std::string_view address, unsigned port, unsigned firstCommandId)
    : _receiver(receiver),
      _address(address),
      _port(port),
      _commandId(firstCommandId)
{
    qCInfo(udpControl) << "UDP Control created:" << _address.c_str() << _port;
}

bool UDPControl::_send(const std::string& text)
{
    return _receiver->send(_address.c_str(), static_cast<unsigned short>(_port), text.data(),
                           static_cast<unsigned>(text.size()));
}

// Mouse moves and axes share one strictly increasing number; every 40th carries a
// send-time sample for the round trip.
void UDPControl::_stampAndSend(nlohmann::json& message)
{
    {
        // The lock covers numbering only; the send runs after it is released. The number is
        // written before it is incremented, so counting from 0 the time sample travels with ids
        // 39, 79 and so on.
        std::lock_guard<std::mutex> guard(_lock);
        message["id_cmd"] = _commandId;
        message["from_udp"] = true;
        if (++_commandId % cSampleEvery == 0)
            message["time"] = Websocket::timeSample();
    }
    _send(Websocket::toWire(message));
}

bool UDPControl::sendKeepalive()
{
    qCDebug(udpControl) << "Sending keepalive";
    // Built on the first call and reused afterwards, as a keepalive never changes.
    static const std::string cText = Websocket::toWire(cKeepalive);
    return _send(cText);
}

bool UDPControl::sendLostKeyFrame()
{
    qCInfo(udpControl) << "Sending request of key frame over UDP";
    static const std::string cText = Websocket::toWire(cRequestKeyFrame);
    return _send(cText);
}

void UDPControl::sendCursorPosition(double x, double y, int offsetX, int offsetY, bool visible)
{
    // Works on a copy, so the shared template keeps its placeholder values.
    json message = cMousePosition;
    message["X"] = x;
    message["Y"] = y;
    message["offsetX"] = offsetX;
    message["offsetY"] = offsetY;
    message["isVisible"] = visible;
    _stampAndSend(message);
}

void UDPControl::sendPadAxis(unsigned padId, unsigned axis, short value)
{
    json message = cGamepadAxis;
    message["id"] = padId;
    message["axes"] = axis;
    message["value"] = static_cast<int>(value);
    _stampAndSend(message);
}

} // namespace Core::Net
