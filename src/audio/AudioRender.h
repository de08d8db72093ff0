#pragma once

#include "net/IBaseDecoder.h"
#include "net/IBaseSender.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Core::Audio {

// The session's audio engine. So far it takes in the audio datagrams (RTP with an Opus
// payload) and holds the microphone send function; playback and capture come with the
// audio devices.
class AudioRender : public QObject, public Core::IBaseDecoder, public Core::Net::IBaseSender
{
    Q_OBJECT
public:
    explicit AudioRender(QObject* parent = nullptr);

    void setSendInputFn(SendFn fn) override;
    bool isPlaying() const override;
    // True for an RTP packet with the Opus payload type; anything else is dropped.
    bool decodePacket(const void* data, unsigned length) override;

    std::uint64_t packetsTaken() const { return _packetsTaken; }

private:
    std::mutex _sendLock;
    SendFn _send;
    std::atomic<std::uint64_t> _packetsTaken{0};
};

} // namespace Core::Audio
