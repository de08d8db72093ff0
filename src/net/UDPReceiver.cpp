/*
 * Public face of the media socket: nearly every call passes straight to UDPReceiverImpl, which
 * owns the descriptors and the thread. Only the packet function and the base of the silence window
 * live here, and the receive loop reads the function by reference.
 */
#include "net/UDPReceiver.h"

#include "net/UDPReceiverImpl.h"

#include <cstdlib>

Q_LOGGING_CATEGORY(udpReceiverMac, "UDP Receiver Mac")

namespace Core::Net {

UDPReceiver::UDPReceiver(const std::string& name, QObject* parent)
    : QObject(parent),
      _impl(std::make_unique<UDPReceiverImpl>(this, name))
{
}

UDPReceiver::~UDPReceiver()
{
    // Must come first: _packetFn is destroyed before _impl, and a loop still running would call a
    // dead function.
    stop();
}

void UDPReceiver::setOnPacket(PacketFn fn)
{
    _packetFn = std::move(fn);
}

void UDPReceiver::setServerAddress(const std::string& host)
{
    _impl->setServerAddress(host);
}

bool UDPReceiver::bind(unsigned address, unsigned short port)
{
    return _impl->bind(address, port);
}

void UDPReceiver::start()
{
    // Adds 0 to 499 ms to the base, so a base of 100 gives a window of 100 to 599 ms.
    _impl->start(_noPacketBaseMs + static_cast<std::uint64_t>(std::rand() % 500));
}

void UDPReceiver::stop()
{
    _impl->stop();
}

bool UDPReceiver::isRunning() const
{
    return _impl->isRunning();
}

void UDPReceiver::resetNoPacketCounter() const
{
    _impl->resetNoPacketCounter();
}

bool UDPReceiver::bindRTP(const char* host, unsigned short port)
{
    return _impl->bindRTP(host, port);
}

bool UDPReceiver::send(const char* host, unsigned short port, const char* data, unsigned length)
{
    return _impl->send(host, port, data, length);
}

bool UDPReceiver::send_rtp(const char* data, unsigned length)
{
    return _impl->send_rtp(data, length);
}

void UDPReceiver::close()
{
    _impl->close();
}

void UDPReceiver::setNoPacketTimeoutBase(std::uint64_t ms)
{
    _noPacketBaseMs = ms;
}

unsigned short UDPReceiver::localRtpPort() const
{
    return _impl->localRtpPort();
}

} // namespace Core::Net
