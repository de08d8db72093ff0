/*
 * Turns each text from the host into signals and stored state. _onMsg parses it into lastMessage,
 * and _dispatchMessage picks a branch by "type" and "action", checks the members it needs and
 * emits. A member that fails its check throws, and _onMsg catches that and drops the rest of the
 * message. Echoed send times go on to _addRoundTrip, whose samples sit behind rttLock for the
 * getters below, while the media target has its own mediaLock.
 */
#include "net/Client.h"

#include "net/Messages.h"
#include "net/TakeAndClear.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace Core::Net::Websocket {

namespace {

// An echoed time further back than this is no round trip of this connection: the
// keep-alive gives a silent connection up after seconds.
constexpr std::int64_t cMaxRoundTripNs = std::int64_t{60} * 1000 * 1000 * 1000;

// nlohmann converts floats to integers silently; the host's integers must be integers.
std::int64_t requireInteger(const nlohmann::json& message, const char* key)
{
    const nlohmann::json& value = message.at(key);
    // The parser stores non-negative integers as unsigned and negative ones as signed, and
    // is_number_integer is true for both. An unsigned 9223372036854775808 would turn negative in
    // the conversion below, so it is refused here.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        throw std::invalid_argument(std::string("member '") + key + "' is not an integer of 64 bits");
    return value.get<std::int64_t>();
}

// Nor does it refuse negatives, fractions or booleans for unsigned types; the
// host's counts, ids, times and ports must be integers that the type holds.
template <typename T>
T unsignedOf(const nlohmann::json& value, std::string_view key)
{
    // The range is checked at 64 bits, before the cast could cut anything off: for a 16-bit port
    // 65535 passes and 65536 throws. Parsed -1, 5.0 and true are not stored as unsigned, so they
    // throw as well.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > std::numeric_limits<T>::max())
        throw std::invalid_argument("member '" + std::string(key) + "' is not an unsigned integer of its range");
    return static_cast<T>(value.get<std::uint64_t>());
}

// A member that must be there.
template <typename T>
T unsignedAt(const nlohmann::json& message, const char* key)
{
    return unsignedOf<T>(message.at(key), key);
}

// A member by name with a fallback; a member of a kind the requested type cannot be
// read from throws, and the message is then dropped.
template <typename T>
T jcGet(const nlohmann::json& value, std::string_view key, const T& fallback)
{
    // Only absence gives the fallback. A member that is present but null is still converted, and
    // throws for strings and unsigned numbers alike.
    if (!value.is_object())
        return fallback;
    const auto it = value.find(key);
    if (it == value.end())
        return fallback;
    if constexpr (std::is_unsigned_v<T>)
        return unsignedOf<T>(*it, key);
    else
        return it->template get<T>();
}

} // namespace

void Client::_onMsg(const std::string& text)
{
    if (link != Link::Open)
        return;
    // The text may carry the stream key: only its size is ever logged.
    if (!nlohmann::json::accept(text, true)) {
        qCWarning(wsClient) << "Failed to accept incoming:" << text.size();
        return;
    }
    // Comments in the JSON are tolerated here just as in the check above; both calls must agree on
    // that. With exceptions switched off, a failure comes back as a discarded value.
    lastMessage = nlohmann::json::parse(text, nullptr, false, true);
    if (lastMessage.is_discarded()) {
        qCWarning(wsClient) << "Failed parse incoming:" << text.size();
        return;
    }
    try {
        _dispatchMessage();
    } catch (const std::exception& e) {
        qCWarning(wsClient) << "Dropping malformed WS message:" << e.what();
    }
}

void Client::_dispatchMessage()
{
    // A reference, not a copy: lastMessage must not be replaced until this method returns, since
    // msg is still read after signals have been emitted.
    const nlohmann::json& msg = lastMessage;
    const std::string type = jcGet<std::string>(msg, "type", std::string());
    const bool hasAction = msg.is_object() && msg.contains("action");
    const bool noTime = msg.is_object() && !msg.contains("time");
    const std::string action = hasAction ? msg.at("action").get<std::string>() : std::string();

    // A stream message that carries "time" skips this branch and serves only as a round trip
    // sample at the end.
    if (type == cMsgType_stream && hasAction && noTime) {
        if (action == cMsgAction_BitRate) {
            emit message(WSClientMessage(WSClientMessage::Bitrate, QString::number(requireInteger(msg, "value")), msg));
        } else if (action == cMsgAction_FrameRate) {
            emit message(
                WSClientMessage(WSClientMessage::Framerate, QString::number(requireInteger(msg, "value")), msg));
        } else if (action == cMsgAction_Key) {
            // The key travels in both the text and the attached JSON, so a receiver must log
            // neither.
            emit message(WSClientMessage(WSClientMessage::EncryptionKey,
                                         QString::fromStdString(msg.at("value").get<std::string>()), msg));
        } else if (action == cMsgAction_Status) {
            emit message(WSClientMessage(WSClientMessage::Status, QString(), msg));
        } else if (action == cMsgAction_SetStatus) {
            emit message(WSClientMessage(WSClientMessage::SetStatus, QString(), msg));
        }
    } else if (type == cMsgType_settings && hasAction && (noTime || action == "terminating")) {
        // No settings message is sent with a time sample, so a terminate's "time" is the host's
        // display time in seconds, which the application controller reads from the message.
        if (action == "udpforward") {
            // Filled in completely before it is stored: a missing "ip" or a port out of range
            // throws and leaves the previous target in place. An absent port stays 0.
            MediaTarget target;
            target.address = msg.at("ip").get<std::string>();
            target.audioPort = jcGet<std::uint16_t>(msg, "audioport", 0);
            target.videoPort = jcGet<std::uint16_t>(msg, "videoport", 0);
            qCDebug(wsClient) << "UDP ports received" << target.audioPort << target.videoPort;
            {
                // The lock ends before the signal goes out, because a directly connected slot may
                // call mediaTarget(), which takes the same non-recursive mutex.
                std::lock_guard<std::mutex> guard(mediaLock);
                media = std::move(target);
            }
            emit descriptionReceived();
        } else if (action == cMsgAction_streamIds) {
            StreamDesc desc;
            desc.applicationName = jcGet<std::string>(msg, "applicationName", std::string());
            desc.width = jcGet<unsigned>(msg, "width", 0u);
            desc.height = jcGet<unsigned>(msg, "height", 0u);
            desc.languageCode = jcGet<unsigned>(msg, "languageCode", 1u);
            desc.sensitivity = jcGet<unsigned>(msg, "sensitivity", 100u);
            streamDesc = desc;
            qCDebug(wsClient) << "Stream IDs WxH:" << desc.width << desc.height
                              << "app:" << desc.applicationName.c_str();
            emit streamIdsReceived();
        } else if (action == "terminating") {
            std::string text;
            // The first of the two that is present and not null wins, even if it is an empty
            // string. With neither, the text stays empty.
            for (const char* key : {"reason", "title"}) {
                const auto it = msg.find(key);
                if (it != msg.end() && !it->is_null()) {
                    text = it->get<std::string>();
                    break;
                }
            }
            qCInfo(wsClient) << "TERM received" << text.c_str();
            if (msg.contains("code")) {
                const std::string code = msg.at("code").get<std::string>();
                qCDebug(wsClient) << " TERM code:" << code.c_str();
                // Set before the signal below, so a handler that runs directly already finds the
                // flag.
                if (code == "no_res" || code == "no_apps")
                    ignoreNextClose = true;
            }
            emit message(WSClientMessage(WSClientMessage::Terminating, QString::fromStdString(text), msg));
        } else if (action == cMsgAction_Progress) {
            const auto it = msg.find("value");
            if (it == msg.end()) {
                qCWarning(wsClient) << "There is no 'value' in progress message.";
            } else {
                // A value that is not an integer counts as 0 instead of dropping the message: 42.5
                // is reported as "0". The signal carries only this member as its JSON, not the
                // whole message.
                const std::int64_t value = it->is_number_integer() ? it->get<std::int64_t>() : 0;
                qCDebug(wsClient) << "Loading progress:" << value;
                emit message(WSClientMessage(WSClientMessage::LoadingProgress, QString::number(value), *it));
            }
        }
    } else if (type == cMsgType_Cursor) {
        const std::string name = msg.contains("name") ? msg.at("name").get<std::string>() : std::string();
        emit message(WSClientMessage(WSClientMessage::Cursor, QString::fromStdString(name), msg));
    } else if (type == cMsgType_Controller && hasAction && noTime) {
        if (action == cMsgAction_Connected) {
            const std::string name = msg.at("name").get<std::string>();
            emit gamepadIdReceived(name, unsignedAt<unsigned>(msg, "id"));
        } else if (action == cMsgAction_Rumble) {
            emit gamepadRumble(unsignedAt<unsigned>(msg, "id"), unsignedAt<std::uint16_t>(msg, "left"),
                               unsignedAt<std::uint16_t>(msg, "right"));
        }
    } else if (type == cMsgType_Message && hasAction) {
        // Here "time" is the payload. Without it, an "activity" message takes the other path and
        // must have a string "value".
        if (action == "activity" && msg.contains("time"))
            emit inactivityTimer(unsignedAt<unsigned>(msg, "time"));
        else
            emit message(WSClientMessage(WSClientMessage::Service,
                                         QString::fromStdString(msg.at("value").get<std::string>()), msg));
    }

    // Comes after the branches, so a message that throws in one of them leaves no sample.
    if (msg.is_object() && msg.contains("time"))
        _addRoundTrip(type, requireInteger(msg, "time"));
}

// Only an echo of a time this client could have sent counts: not later than now, and not
// further back than a round trip can take.
void Client::_addRoundTrip(const std::string& type, std::int64_t sentNs)
{
    const std::int64_t now = timeSample();
    // The limit is subtracted from now, not sentNs from now, because a hugely negative sentNs
    // would overflow that difference. Past this check the difference lies between 0 and 60
    // seconds.
    if (sentNs > now || sentNs < now - cMaxRoundTripNs)
        return;
    const float elapsed = static_cast<float>(now - sentNs);
    // Nanoseconds to whole milliseconds, cut off and not rounded: 12700000 gives 12, and anything
    // under a millisecond gives 0.
    const auto ms = static_cast<std::int32_t>(elapsed / 1000.0f / 1000.0f);
    std::lock_guard<std::mutex> guard(rttLock);
    if (type == "mouse") {
        mouseRtts.push_back(ms);
        lastMouseRtt = ms;
    } else if (type == "keyboard") {
        keyboardRtts.push_back(ms);
    } else if (type == "controller") {
        controllerRtts.push_back(ms);
    } else if (type == cMsgType_stream) {
        // Only the latest stream sample is kept, with no list behind it.
        statRtt = ms;
    }
}

std::int32_t Client::statRTT() const
{
    std::lock_guard<std::mutex> guard(rttLock);
    return statRtt;
}

std::vector<std::int32_t> Client::mouseRTT() const
{
    // Returns a copy and leaves the samples in place, so a second call can see them again.
    std::lock_guard<std::mutex> guard(rttLock);
    return mouseRtts;
}

std::vector<std::int32_t> Client::keyboardRTT() const
{
    std::lock_guard<std::mutex> guard(rttLock);
    return keyboardRtts;
}

std::vector<std::int32_t> Client::controllerRTT() const
{
    std::lock_guard<std::mutex> guard(rttLock);
    return controllerRtts;
}

std::int32_t Client::firstMouseRTT() const
{
    std::lock_guard<std::mutex> guard(rttLock);
    // Holds the newest mouse sample, or 0 after resetRTTs. takeRTTs does not touch it.
    return lastMouseRtt;
}

void Client::resetRTTs()
{
    // statRtt is not part of the reset and keeps its last value.
    std::lock_guard<std::mutex> guard(rttLock);
    mouseRtts.clear();
    lastMouseRtt = 0;
    keyboardRtts.clear();
    controllerRtts.clear();
}

Client::RoundTrips Client::takeRTTs()
{
    RoundTrips taken;
    // One hold of the lock covers all three lists, so no sample can slip in between them.
    std::lock_guard<std::mutex> guard(rttLock);
    takeAndClear(taken.mouse, mouseRtts);
    takeAndClear(taken.keyboard, keyboardRtts);
    takeAndClear(taken.controller, controllerRtts);
    return taken;
}

Client::MediaTarget Client::mediaTarget() const
{
    // Copied under the lock, so the address and both ports come from the same message.
    std::lock_guard<std::mutex> guard(mediaLock);
    return media;
}

} // namespace Core::Net::Websocket
