#include "audio/AudioRender.h"

#include "net/RtpHeader.h"

namespace Core::Audio {

AudioRender::AudioRender(QObject* parent)
    : QObject(parent)
{
}

void AudioRender::setSendInputFn(SendFn fn)
{
    std::lock_guard<std::mutex> guard(_sendLock);
    _send = std::move(fn);
}

bool AudioRender::isPlaying() const
{
    return false;
}

bool AudioRender::decodePacket(const void* data, unsigned length)
{
    const auto parsed = Core::Net::RtpHeader::parse(static_cast<const std::uint8_t*>(data), length);
    if (!parsed || parsed->header.payloadType != Core::Net::RtpHeader::cOpusPayloadType)
        return false;
    ++_packetsTaken;
    return true;
}

} // namespace Core::Audio
