#pragma once

#include <vector>

namespace Core::Net::Websocket {
class Client;
}

namespace Core::Video::RS {

// The video receiver's way back to the stream host: key-frame and resend requests over the
// control websocket. Holds the client without owning it; without one, nothing leaves.
class RSControl
{
public:
    explicit RSControl(Core::Net::Websocket::Client* client);

    void start() {}
    void stop() {}
    void sendPing() {}

    void requestKeyFrame();
    // Datagram sequence numbers to resend, in the order given. True when the list went to
    // a connected control socket; a closed one sends nothing.
    bool requestMissingPackets(const std::vector<int>& ids);

private:
    Core::Net::Websocket::Client* _client;
};

} // namespace Core::Video::RS
