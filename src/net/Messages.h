#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// The control messages of a session: the vocabulary the dispatcher compares incoming
// "type" and "action" members against, and one template per outgoing message. A sender
// copies its template, sets members by name (value and kind both replaced) and writes
// the copy with toWire.
namespace Core::Net::Websocket {

// Families and actions of incoming messages.
inline constexpr std::string_view cMsgType_stream = "stream";
inline constexpr std::string_view cMsgType_settings = "settings";
inline constexpr std::string_view cMsgType_Controller = "controller";
inline constexpr std::string_view cMsgType_Message = "message";
inline constexpr std::string_view cMsgType_Cursor = "cursor";
inline constexpr std::string_view cMsgAction_BitRate = "bitrate";
inline constexpr std::string_view cMsgAction_FrameRate = "framerate";
inline constexpr std::string_view cMsgAction_Key = "key";
inline constexpr std::string_view cMsgAction_Status = "getstatus";
inline constexpr std::string_view cMsgAction_SetStatus = "setstatus";
inline constexpr std::string_view cMsgAction_Connected = "connected";
inline constexpr std::string_view cMsgAction_Rumble = "rumble";
inline constexpr std::string_view cMsgAction_streamIds = "streamIds";
inline constexpr std::string_view cMsgAction_Progress = "progress";

// Templates, built during static initialisation of Messages.cpp: read them only once
// main has started, never from another file's static initialiser.
extern const nlohmann::json cPingPacket;
extern const nlohmann::json cQueuePing;
extern const nlohmann::json cRequestKeyFrame;
extern const nlohmann::json cMouseConnected;
extern const nlohmann::json cKeyboardConnected;
extern const nlohmann::json cKey;
extern const nlohmann::json cMousePosition;
extern const nlohmann::json cMouseButton;
extern const nlohmann::json cMouseWheel;
extern const nlohmann::json cImHere;
extern const nlohmann::json cCloseSession;
extern const nlohmann::json cCursorMissedDefault;
extern const nlohmann::json cCursorMissed;
extern const nlohmann::json cGamepadConncted;
extern const nlohmann::json cGamepadDisconnected;
extern const nlohmann::json cGamepadAxis;
extern const nlohmann::json cGamepadButton;
extern const nlohmann::json cGamepadDP;
extern const nlohmann::json cEnableMic;
extern const nlohmann::json cKeyboardLayout;
extern const nlohmann::json cWindowActivity;
extern const nlohmann::json cClipboard;
extern const nlohmann::json cEncryptionKeyOk;
extern const nlohmann::json cBandwidth;
extern const nlohmann::json cFramerate;
extern const nlohmann::json cStatus;
extern const nlohmann::json cNSBitrate;
extern const nlohmann::json cRemoteDebug;
// "action" and "value" are placeholders; the sender always sets both.
extern const nlohmann::json cRequest;
// "value" is null until the sender stores the id array.
extern const nlohmann::json cMissingPackets;
// "value" is null until the sender stores the route object.
extern const nlohmann::json cTraceroute;
extern const nlohmann::json cRefreshRate;
extern const nlohmann::json cScreenSize;
extern const nlohmann::json cBitrateMax;
extern const nlohmann::json cFramerateMax;

// The text the host expects: compact, members in bytewise name order, invalid UTF-8
// replaced by U+FFFD rather than throwing, doubles in shortest round-trip form.
std::string toWire(const nlohmann::json& message);

// Steady-clock nanoseconds for the "time" member; the host echoes it back, so it must
// stay on one clock for the whole process.
std::int64_t timeSample();

} // namespace Core::Net::Websocket
