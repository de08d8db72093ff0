/*
 * Test doubles for the media stream: one records incoming datagrams and holds the input-sending
 * function it is given, the other reports a connection state and command id that a test can change
 * at any time.
 */
#pragma once

#include "net/IBaseDecoder.h"
#include "net/IBaseSender.h"
#include "net/IClientInfo.h"

#include "common/Wait.h"
#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace MediaTest {

using TestEnv::settle;
using TestEnv::waitUntil;

// A media consumer that keeps a copy of every datagram, as a real one must.
class RecordingDecoder : public Core::IBaseDecoder, public Core::Net::IBaseSender
{
public:
    bool decodePacket(const void* data, unsigned length) override
    {
        std::lock_guard<std::mutex> guard(lock);
        // This constructor copies the bytes, so the caller may reuse its buffer after the call.
        packets.emplace_back(static_cast<const char*>(data), static_cast<int>(length));
        return true;
    }
    bool isPlaying() const override { return false; }
    void setSendInputFn(SendFn fn) override { send = std::move(fn); }

    // Returns a copy taken under the lock, so a test can walk it while packets still arrive.
    std::vector<QByteArray> received() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return packets;
    }
    size_t count() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return packets.size();
    }

    SendFn send;

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex lock;
    std::vector<QByteArray> packets;
};

// The control websocket's side as the streamer sees it.
class ClientState : public Core::Net::Websocket::IClientInfo
{
public:
    bool isConnected() const override { return connected; }
    std::uint32_t getIdCmd() const override { return idCmd; }

    // Atomic, so a test may change them while another thread reads them through the interface.
    std::atomic<bool> connected{true};
    std::atomic<std::uint32_t> idCmd{0};
};

} // namespace MediaTest
