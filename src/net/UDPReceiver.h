#pragma once

#include "net/IStartable.h"

#include <QLoggingCategory>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(udpReceiverMac)

namespace Core::Net {

class UDPReceiverImpl;

// One UDP media socket of a session: reads on a real-time thread of its own, hands every
// datagram from the media server to one packet function, and reports silence.
class UDPReceiver : public QObject, public Core::IStartable
{
    Q_OBJECT
public:
    using PacketFn = std::function<void(const char* data, unsigned length)>;

    static constexpr std::uint64_t cNoPacketTimeoutMs = 12000;

    UDPReceiver(const std::string& name, QObject* parent = nullptr);
    ~UDPReceiver() override;

    // Only while no receive thread runs.
    void setOnPacket(PacketFn fn);
    // Datagrams from any other source are dropped.
    void setServerAddress(const std::string& host);
    bool bind(unsigned address, unsigned short port);
    // Draws a silence window of 12000 to 12499 ms.
    void start() override;
    void stop() override;
    bool isRunning() const override;
    void resetNoPacketCounter() const;
    bool bindRTP(const char* host, unsigned short port);
    bool send(const char* host, unsigned short port, const char* data, unsigned length);
    bool send_rtp(const char* data, unsigned length);
    void close();

    // The silence window's base; tests shorten it.
    void setNoPacketTimeoutBase(std::uint64_t ms);
    unsigned short localRtpPort() const;

    const PacketFn& packetFn() const { return _packetFn; }

signals:
    void outOfPackets();

private:
    std::unique_ptr<UDPReceiverImpl> _impl;
    PacketFn _packetFn;
    std::uint64_t _noPacketBaseMs = cNoPacketTimeoutMs;
};

} // namespace Core::Net
