#pragma once

namespace Core::Net {

struct InitialStatistics;
struct Statistics;

namespace Websocket {
class Client;
}

// Logs the two statistics records and sends them on the control websocket.
class StatSender
{
public:
    explicit StatSender(Websocket::Client* client);

    // True when the client was connected and the message was handed to it.
    bool sendInitialStat(const InitialStatistics& stats);
    bool sendRegularStat(const Statistics& stats);

private:
    Websocket::Client* client;
};

} // namespace Core::Net
