/*
 * Guards the websocket client's request calls: a key-frame request needs only a client, a resend
 * list also a connection and at least one number.
 */
#include "video/rs/RSControl.h"

#include "net/Client.h"

namespace Core::Video::RS {

RSControl::RSControl(Core::Net::Websocket::Client* client)
    : _client(client)
{
}

void RSControl::requestKeyFrame()
{
    if (_client)
        _client->requestKeyFrame();
}

bool RSControl::requestMissingPackets(const std::vector<int>& ids)
{
    // False here keeps LossTracker from marking the group as asked for.
    if (!_client || ids.empty() || !_client->isConnected())
        return false;
    return _client->requestMissingPackets(ids);
}

} // namespace Core::Video::RS
