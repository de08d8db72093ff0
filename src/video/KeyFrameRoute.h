#pragma once

namespace Core::Net::Websocket {
class Client;
}

namespace Core::Video {

namespace RS {
class Decoder;
}

// Sends the receiver's key-frame wishes to the stream host. The receiver wishes on the
// receive and decode threads; the request is queued to the control client's thread, so
// neither ever waits on the socket.
void routeKeyFrameRequests(RS::Decoder* receiver, Core::Net::Websocket::Client* client);

} // namespace Core::Video
