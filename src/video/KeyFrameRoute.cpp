/*
 * Binds the receiver's key-frame signal to the client; the client is the context object, so
 * destroying it ends the connection.
 */
#include "video/KeyFrameRoute.h"

#include "net/Client.h"
#include "video/rs/Decoder.h"

namespace Core::Video {

void routeKeyFrameRequests(RS::Decoder* receiver, Core::Net::Websocket::Client* client)
{
    QObject::connect(
        receiver, &RS::Decoder::needKeyFrame, client, [client] { client->requestKeyFrame(); }, Qt::QueuedConnection);
}

} // namespace Core::Video
