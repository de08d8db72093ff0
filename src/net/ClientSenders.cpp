#include "net/Client.h"

#include "base/GTexts.h"
#include "net/Messages.h"
#include "platform/mac/os/Keyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Core::Net::Websocket {

using nlohmann::json;

namespace {

// The host samples key round trips from these; one in twenty is enough and keeps
// the messages small.
constexpr unsigned cKeySampleEvery = 20;
// Mouse moves and pad axes share one numbering, sampled once per forty.
constexpr std::uint32_t cMoveSampleEvery = 40;
// Long loss lists go out in bounded runs so that no single message grows large.
constexpr std::size_t cLostPacketsPerMessage = 200;
constexpr int cLocalPortInfoRounds = 10;

// Keys that a lost focus or a switched overlay most often leaves stuck on the remote
// side, released even when we never saw them go down.
constexpr std::array<unsigned, 7> cRecoveryKeys = {
    1,     // Escape
    15,    // Tab
    28,    // Enter
    57372, // keypad Enter
    57,    // Space
    57435, // left Windows key
    57436, // right Windows key
};

// Under the command lock: the number the message goes out with, and the decision to
// sample its send time. The number wraps at 2^32 by design.
void stampCommand(std::mutex& lock, std::uint32_t& counter, json& message)
{
    std::lock_guard<std::mutex> guard(lock);
    message["id_cmd"] = counter;
    ++counter;
    if (counter % cMoveSampleEvery == 0)
        message["time"] = timeSample();
}

// Ceiling in the current (upward) rounding mode. The volatile hops keep the compiler
// from evaluating the rounding outside the window where the mode is set.
std::int64_t roundedUp(float value)
{
    volatile double in = static_cast<double>(value);
    volatile double out = std::nearbyint(in);
    const double result = out;
    if (!(result == result))
        return 0;
    if (result >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    if (result <= static_cast<double>(std::numeric_limits<std::int64_t>::min()))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(result);
}

std::string stageDurations(unsigned stage1, unsigned stage2, unsigned stage3, unsigned stage4, unsigned total)
{
    const auto cap = [](unsigned v) { return std::min(v, 255u); };
    char text[11];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x", cap(stage1), cap(stage2), cap(stage3), cap(stage4),
                  cap(total));
    return text;
}

} // namespace

// ---- Session and stream senders --------------------------------------------------

bool Client::requestKeyFrame()
{
    _sendMsg(cRequestKeyFrame);
    qCDebug(wsClient) << "Request of the key frame has been sent";
    return true;
}

void Client::sendLocalPortInfo(const std::string& first, const std::string& second)
{
    // Repeated rather than acknowledged; a socket that goes away mid-way ends the
    // repetition instead of queueing frames nobody will read.
    for (int i = 0; i < 2 * cLocalPortInfoRounds; ++i) {
        if (link != Link::Open)
            return;
        _sendStrMsg(i % 2 == 0 ? first : second);
    }
}

void Client::sendImHere()
{
    qCDebug(wsClient) << "Sending \"I'M HERE\" packet...";
    _sendMsg(cImHere);
}

void Client::sendCloseSession()
{
    qCInfo(wsClient) << "Sending stop session message...";
    const json notice = {
        {"title", TextsManager::_gTexts->get(GTexts::Txt_Cpp_ThankYouForTheGame).toStdString()},
        {"value", TextsManager::_gTexts->get(GTexts::Txt_Cpp_SeeYouSoon).toStdString()},
        {"icon", "happy"},
    };
    std::size_t released = 0;
    {
        std::lock_guard<std::mutex> sends(sendLock);
        // The host hears the keys go up before the farewell, after which it listens no more.
        released = _releaseKeys(true);
        _route(toWire(cCloseSession));
    }
    _logReleases(released, true);
    // The farewell is shown whether or not the host heard us, as if it had answered.
    emit message(WSClientMessage(WSClientMessage::Terminating,
                                 QString::fromStdString(notice["title"].get<std::string>()), notice));
}

void Client::sendEnableMic(bool enabled)
{
    json msg = cEnableMic;
    msg["value"] = enabled;
    qCDebug(wsClient) << "Sending mic enabled:" << enabled;
    _sendMsg(msg);
}

void Client::sendWindowActivity(bool visible, bool focus)
{
    json msg = cWindowActivity;
    msg["is_visible"] = visible;
    msg["is_focus"] = focus;
    qCDebug(wsClient) << "Sending window activity:" << visible << "focus" << focus;
    _sendMsg(msg);
}

void Client::sendEncryptionKeyOk()
{
    _sendMsg(cEncryptionKeyOk);
}

void Client::sendBandwidth(unsigned value)
{
    json msg = cBandwidth;
    msg["value"] = value;
    qCInfo(wsClient) << "Sending bandwidth:" << value;
    _sendMsg(msg);
}

void Client::sendFramerate(unsigned value)
{
    json msg = cFramerate;
    msg["value"] = value;
    qCInfo(wsClient) << "Sending framerate:" << value;
    _sendMsg(msg);
}

void Client::sendStatus(const std::string& ver, const std::string& gpu, int proto, const std::string& codec,
                        int bitrateMax, int bitrateTest, int framerateMax, int framerateTest, int mtu)
{
    json msg = cStatus;
    json& params = msg["params"];
    params["type"] = "macos";
    params["ver"] = ver;
    params["gpu"] = gpu;
    params["proto"] = proto;
    params["codec"] = codec;
    params["bitrate_max"] = bitrateMax * 1000000;
    if (bitrateTest > 0)
        params["bitrate_test"] = bitrateTest;
    params["framerate_max"] = framerateMax;
    params["framerate_test"] = framerateTest;
    params["cursor_zip"] = true;
    // Without a probe result the host keeps its own default datagram size.
    if (mtu > 0)
        params["mtu"] = mtu;
    const std::string wire = toWire(msg);
    qCInfo(wsClient) << "Sending status:" << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendEnableRemoteDebug(bool enable, bool trace)
{
    json msg = cRemoteDebug;
    if (trace) {
        msg["value"] = "trace";
        qCInfo(wsClient) << "Enabling remote trace...";
    } else {
        msg["value"] = enable ? "debug" : "info";
        qCInfo(wsClient) << (enable ? "Enabling" : "Disabling") << "remote debug...";
    }
    _sendMsg(msg);
}

bool Client::requestMissingPackets(const std::vector<int>& ids)
{
    bool sent = true;
    for (std::size_t begin = 0; begin < ids.size(); begin += cLostPacketsPerMessage) {
        const std::size_t end = std::min(ids.size(), begin + cLostPacketsPerMessage);
        json msg = cMissingPackets;
        msg["value"] = json::array();
        json& run = msg["value"];
        for (std::size_t i = begin; i < end; ++i)
            run.push_back(ids[i]);
        sent = _sendMsg(msg) && sent;
    }
    return sent;
}

void Client::sendRefreshRate(float hz)
{
    json msg = cRefreshRate;
    msg["value"] = static_cast<double>(hz);
    const std::string wire = toWire(msg);
    qCInfo(wsClient) << "Sending refresh rate:" << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendScreenSize(const QSize& size)
{
    json msg = cScreenSize;
    msg["value"]["width"] = size.width();
    msg["value"]["height"] = size.height();
    const std::string wire = toWire(msg);
    qCInfo(wsClient) << "Sending screen size:" << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendTraceroute(const json& route)
{
    json msg = cTraceroute;
    msg["value"] = json::object({{"route", route}});
    const std::string wire = toWire(msg);
    qCInfo(wsClient) << "Sending traceroute:" << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendRequest(Request what, float value)
{
    static const std::array<const char*, 3> cWhat = {"bitrate", "framerate", "redundancy"};
    const char* name = cWhat.at(static_cast<std::size_t>(what));
    json msg = cRequest;
    msg["action"] = name;
    msg["value"] = static_cast<double>(value);
    const std::string wire = toWire(msg);
    qCInfo(wsClient) << "Requesting" << name << "value:" << value << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendBitrateMax(int mbit)
{
    json msg = cBitrateMax;
    msg["value"] = mbit * 1000000;
    const std::string wire = toWire(msg);
    qCInfo(wsClient) << "Sending bitrate max:" << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendFramerateMax(int fps)
{
    json msg = cFramerateMax;
    msg["value"] = fps;
    const std::string wire = toWire(msg);
    qCInfo(wsClient) << "Sending framerate max:" << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendNSBitrate(float lossFrame, float lossPacket, float realBitrate, unsigned decodedFrames,
                           unsigned realFrames, unsigned receivedFrames, unsigned rsBufSize, unsigned stage1,
                           unsigned stage2, unsigned stage3, unsigned stage4, unsigned total)
{
    json msg = cNSBitrate;
    // Any loss at all must show as at least one: round up, on this thread only.
    const int previousMode = std::fegetround();
    std::fesetround(FE_UPWARD);
    msg["lossFrame"] = roundedUp(lossFrame);
    msg["lossPacket"] = roundedUp(lossPacket);
    msg["realBitrate"] = roundedUp(realBitrate);
    std::fesetround(previousMode);

    msg["decodedFrames"] = decodedFrames;
    msg["realFrames"] = realFrames;
    msg["receivedFrames"] = receivedFrames;
    msg["rsBufSize"] = rsBufSize;
    msg["duration"] = stageDurations(stage1, stage2, stage3, stage4, total);
    msg["time"] = timeSample();
    const std::string wire = toWire(msg);
    qCDebug(wsClient) << "NSStat:" << wire.c_str();
    _sendStrMsg(wire);
}

// ---- Input senders -----------------------------------------------------------------

void Client::sendKey(bool pressed, unsigned scancode)
{
    // The pressed keys change in the order the messages take: a stop's release on another
    // thread sees either this message sent or the key still down.
    std::lock_guard<std::mutex> sends(sendLock);
    _route(_keyText(pressed, scancode), pressed ? std::nullopt : std::optional<unsigned>(scancode));
}

bool Client::isKeyPressed(unsigned scancode) const
{
    std::lock_guard<std::mutex> keys(keyLock);
    return pressedKeys.count(scancode) != 0;
}

std::string Client::_keyText(bool pressed, unsigned scancode)
{
    bool sample = false;
    {
        std::lock_guard<std::mutex> guard(keyLock);
        if (pressed)
            pressedKeys.insert(scancode);
        else
            pressedKeys.erase(scancode);
        if (++keyCounter >= cKeySampleEvery) {
            keyCounter = 0;
            sample = true;
        }
    }
    json msg = cKey;
    msg["isPressed"] = pressed;
    msg["scancode"] = scancode;
    if (sample)
        msg["time"] = timeSample();
    return toWire(msg);
}

void Client::releasePressedKeys(bool recovery)
{
    std::size_t released = 0;
    {
        std::lock_guard<std::mutex> sends(sendLock);
        released = _releaseKeys(recovery);
    }
    _logReleases(released, recovery);
}

std::size_t Client::_releaseKeys(bool recovery)
{
    auto texts = _releaseTexts(recovery);
    for (auto& [scancode, text] : texts)
        _route(std::move(text), scancode);
    return texts.size();
}

void Client::_logReleases(std::size_t count, bool recovery)
{
    if (count > 0)
        qCInfo(wsClient) << "Releasing pressed keys:" << count << "recovery:" << recovery;
}

std::vector<std::pair<unsigned, std::string>> Client::_releaseTexts(bool recovery)
{
    std::set<unsigned> keys;
    {
        std::lock_guard<std::mutex> guard(keyLock);
        keys.swap(pressedKeys);
    }
    if (recovery)
        keys.insert(cRecoveryKeys.begin(), cRecoveryKeys.end());
    std::vector<std::pair<unsigned, std::string>> texts;
    for (const unsigned scancode : keys)
        texts.emplace_back(scancode, _keyText(false, scancode));
    return texts;
}

void Client::sendKeyboardConnected()
{
    // Callers come from any thread; the toolkit's modifier state is read on ours.
    emit resendInitialKeyboard();
}

void Client::doSendKeyboardConnected()
{
    releasePressedKeys(true);

    json msg = cKeyboardConnected;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // Without a GUI application there is no keyboard to ask: report nothing held.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        modifiers = QGuiApplication::queryKeyboardModifiers();
    // The toolkit does not tell left from right, so both sides get the same state.
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    msg["LAltBtnState"] = alt;
    msg["RAltBtnState"] = alt;
    msg["LShiftBtnState"] = shift;
    msg["RShiftBtnState"] = shift;
    msg["LCtrlBtnState"] = ctrl;
    msg["RCtrlBtnState"] = ctrl;

    const Platform::Mac::Os::Keyboard::LockStates locks = Platform::Mac::Os::Keyboard::lockStates();
    if (!locks.serviceFound) {
        qCWarning(wsClient) << "Failed to get matching service";
    } else {
        if (!locks.capsRead)
            qCWarning(wsClient) << "Failed to get Caps Lock state";
        if (!locks.numRead)
            qCWarning(wsClient) << "Failed to get Num Lock state";
    }
    msg["CapslockState"] = locks.capsRead && locks.caps;
    msg["NumlockState"] = locks.numRead && locks.num;

    const std::string wire = toWire(msg);
    qCDebug(wsClient) << "Sending initial keyboard connected" << wire.c_str();
    _sendStrMsg(wire);
}

void Client::sendKeyboardLayout(unsigned code)
{
    json msg = cKeyboardLayout;
    msg["code"] = code;
    qCDebug(wsClient, "Sending keyboard layout: 0x%X", code);
    _sendMsg(msg);
}

void Client::sendClipboard(const std::string& text)
{
    // Clipboard contents are the user's own: never logged.
    json msg = cClipboard;
    msg["text"] = text;
    _sendMsg(msg);
}

void Client::sendMouseConnected()
{
    qCDebug(wsClient) << "Sending initial mouse connected";
    _sendMsg(cMouseConnected);
}

void Client::sendCursorPosition(double x, double y, int offsetX, int offsetY, bool isVisible)
{
    json msg = cMousePosition;
    msg["X"] = x;
    msg["Y"] = y;
    msg["offsetX"] = offsetX;
    msg["offsetY"] = offsetY;
    msg["isVisible"] = isVisible;
    stampCommand(cmdLock, idCmd, msg);
    _sendMsg(msg);
}

void Client::sendMouseButton(bool isPressed, int btn)
{
    json msg = cMouseButton;
    msg["isPressed"] = isPressed;
    msg["btn"] = btn;
    _sendMsg(msg);
}

void Client::sendMouseWheel(int deltaY)
{
    json msg = cMouseWheel;
    msg["deltaY"] = deltaY;
    _sendMsg(msg);
}

void Client::sendCursorMissedDefault()
{
    qCDebug(wsClient) << "Sending the default missing cursor";
    _sendMsg(cCursorMissedDefault);
}

void Client::sendCursorMissed(const std::string& name)
{
    json msg = cCursorMissed;
    msg["name"] = name;
    qCDebug(wsClient) << "Sending missing cursor:" << name.c_str();
    _sendMsg(msg);
}

void Client::sendPadConnected(const std::string& name)
{
    json msg = cGamepadConncted;
    msg["name"] = name;
    _sendMsg(msg);
}

void Client::sendPadDisconnected(unsigned id)
{
    json msg = cGamepadDisconnected;
    msg["id"] = id;
    _sendMsg(msg);
}

void Client::sendPadAxis(unsigned id, Core::Controls::GamepadAxes axis, std::int16_t value)
{
    json msg = cGamepadAxis;
    msg["id"] = id;
    msg["axes"] = static_cast<int>(axis);
    msg["value"] = value;
    stampCommand(cmdLock, idCmd, msg);
    _sendMsg(msg);
}

void Client::sendPadButton(unsigned id, Core::Controls::GamepadButtons button, std::uint16_t value)
{
    json msg = cGamepadButton;
    msg["id"] = id;
    msg["button"] = static_cast<int>(button);
    msg["value"] = value;
    _sendMsg(msg);
}

void Client::sendPadDirection(unsigned id, Core::Controls::GamepadDPs hat)
{
    json msg = cGamepadDP;
    msg["id"] = id;
    msg["hat"] = static_cast<int>(hat);
    _sendMsg(msg);
}

} // namespace Core::Net::Websocket
