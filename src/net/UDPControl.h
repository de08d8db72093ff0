#pragma once

#include <QLoggingCategory>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

Q_DECLARE_LOGGING_CATEGORY(udpControl)

namespace Core::Net {

class UDPReceiver;

// Short JSON control datagrams from one media socket to the server's port of that medium.
class UDPControl
{
public:
    UDPControl(UDPReceiver* receiver, std::string_view address, unsigned port, unsigned firstCommandId);

    bool sendKeepalive();
    bool sendLostKeyFrame();
    void sendCursorPosition(double x, double y, int offsetX, int offsetY, bool visible);
    void sendPadAxis(unsigned padId, unsigned axis, short value);

private:
    bool _send(const std::string& text);
    void _stampAndSend(nlohmann::json& message);

    UDPReceiver* _receiver;
    std::string _address;
    std::uint32_t _port;
    std::uint64_t _commandId;
    std::mutex _lock;
};

} // namespace Core::Net
