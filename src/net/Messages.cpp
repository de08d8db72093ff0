/*
 * Holds the JSON prototypes of outgoing messages and two helpers for completing them: one renders
 * a finished copy as text, the other yields a clock reading to put into it. The prototypes are
 * const and share no state, so changing a copy affects neither its template nor another sender's
 * copy. Members left untouched in a copy go out with the defaults given here, which makes each
 * default part of the protocol.
 */
#include "net/Messages.h"

#include <chrono>

namespace Core::Net::Websocket {

using nlohmann::json;

// Literal kinds matter: 0 stays an integer on the wire, 0.0 a double.

const json cPingPacket = json::object({{"type", "ping"}});
// Equal in content to cPingPacket but a separate object, so editing one leaves the other's wire
// text as it was.
const json cQueuePing = json::object({{"type", "ping"}});
const json cRequestKeyFrame = json::object({{"type", "stream"}, {"action", "lostkeyframe"}});
const json cMouseConnected = json::object({{"type", "mouse"}, {"action", "connected"}});
// Bytewise order puts upper-case names first: the text starts with CapslockState and LAltBtnState,
// and action and type come last.
const json cKeyboardConnected = json::object({
    {"type", "keyboard"},
    {"action", "connected"},
    {"LShiftBtnState", false},
    {"RShiftBtnState", false},
    {"LAltBtnState", false},
    {"RAltBtnState", false},
    {"LCtrlBtnState", false},
    {"RCtrlBtnState", false},
    {"NumlockState", false},
    {"CapslockState", false},
});
const json cKey = json::object({{"type", "keyboard"}, {"action", "button"}, {"isPressed", false}, {"scancode", 0}});
const json cMousePosition = json::object({
    {"type", "mouse"},
    {"action", "move"},
    {"X", 0.0},
    {"Y", 0.0},
    {"offsetX", 0.0},
    {"offsetY", 0.0},
    {"isVisible", true},
});
const json cMouseButton = json::object({{"type", "mouse"}, {"action", "button"}, {"isPressed", false}, {"btn", 0}});
const json cMouseWheel = json::object({{"type", "mouse"}, {"action", "wheel"}, {"deltaY", 0}});
const json cImHere = json::object({{"type", "settings"}, {"action", "activity"}, {"value", "I am here"}});
const json cCloseSession = json::object({{"type", "settings"}, {"action", "terminating"}});
// Has no name member at all, whereas a copy of cCursorMissed whose name is never set still sends
// an empty one.
const json cCursorMissedDefault = json::object({{"type", "cursor"}, {"action", "missed"}});
const json cCursorMissed = json::object({{"type", "cursor"}, {"action", "missed"}, {"name", ""}});
const json cGamepadConncted = json::object({{"type", "controller"}, {"action", "connected"}, {"name", ""}});
const json cGamepadDisconnected = json::object({{"type", "controller"}, {"action", "disconnected"}, {"id", 0}});
const json cGamepadAxis =
    json::object({{"type", "controller"}, {"action", "axes"}, {"id", 0}, {"axes", 0}, {"value", 0}});
const json cGamepadButton =
    json::object({{"type", "controller"}, {"action", "button"}, {"id", 0}, {"button", 0}, {"value", 0}});
const json cGamepadDP = json::object({{"type", "controller"}, {"action", "pad"}, {"id", 0}, {"hat", 0}});
const json cEnableMic = json::object({{"type", "settings"}, {"action", "microphone"}, {"value", false}});
const json cKeyboardLayout = json::object({{"type", "keyboard"}, {"action", "language"}, {"code", 0}});
const json cWindowActivity =
    json::object({{"type", "stream"}, {"action", "page"}, {"is_visible", true}, {"is_focus", true}});
const json cClipboard = json::object({{"type", "keyboard"}, {"action", "clipboard"}, {"text", ""}});
const json cEncryptionKeyOk = json::object({{"type", "stream"}, {"action", "key"}, {"value", "ok"}});
const json cBandwidth = json::object({{"type", "stream"}, {"action", "bandwidth"}, {"value", 0}});
const json cFramerate = json::object({{"type", "stream"}, {"action", "framerate"}, {"value", 0}});
// The details sit one level down: a sender writes message["params"]["codec"], since
// message["codec"] would add a new member beside params. The outer and inner type members are
// likewise independent of each other.
const json cStatus = json::object({
    {"type", "stream"},
    {"action", "status"},
    {"value", "ok"},
    {"params", json::object({
                   {"type", ""},
                   {"ver", ""},
                   {"gpu", ""},
                   {"proto", 0},
                   {"codec", ""},
                   {"bitrate_max", 0},
                   {"bitrate_test", 0},
                   {"framerate_max", 60},
                   {"framerate_test", 60},
               })},
});
const json cNSBitrate = json::object({
    {"type", "stream"},
    {"action", "bitrate"},
    {"lossFrame", 0},
    {"lossPacket", 0},
    {"realBitrate", 0},
    {"decodedFrames", 0},
    {"rsBufSize", 0},
    {"duration", ""},
});
const json cRemoteDebug = json::object({{"type", "command"}, {"action", "loglevel"}, {"value", ""}});
const json cRequest = json::object({{"type", "request"}, {"action", ""}, {"value", 0.0}});
const json cMissingPackets = json::object({{"type", "stream"}, {"action", "lostpackets"}, {"value", nullptr}});
const json cTraceroute = json::object({{"type", "statistic"}, {"action", "computer"}, {"value", nullptr}});
// A float stored here is widened to double before printing, so 0.1f goes out as
// 0.10000000149011612, while 60.0f gives 60.0.
const json cRefreshRate = json::object({{"type", "stream"}, {"action", "refreshRate"}, {"value", 0.0}});
const json cScreenSize = json::object({
    {"type", "stream"},
    {"action", "screenSize"},
    {"value", json::object({{"width", 0}, {"height", 0}})},
});
const json cBitrateMax = json::object({{"type", "stream"}, {"action", "bitrate_max"}, {"value", 0}});
const json cFramerateMax = json::object({{"type", "stream"}, {"action", "framerate_max"}, {"value", 0}});

std::string toWire(const json& message)
{
    // json's default object is a std::map, so members already come out in bytewise order.
    return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::int64_t timeSample()
{
    using namespace std::chrono;
    // The steady clock's epoch is arbitrary, so only the difference between two samples means
    // anything; setting the system time does not disturb it.
    return static_cast<std::int64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace Core::Net::Websocket
