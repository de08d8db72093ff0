#pragma once

#include "net/SpeedTester.h"
#include "net/WSPinger.h"

class QObject;

namespace Core::Net {

namespace Websocket {
class Client;
}
namespace Streaming {
class Streamer;
}

// The network manager's state. The client and the streamer belong to the manager's
// parent; the session pinger and speed tester live and die with this record.
struct NetManagerPrivate
{
    explicit NetManagerPrivate(QObject* parentObject);

    QObject* parent;
    Websocket::Client* client;
    Streaming::Streamer* streamer;
    WSPinger pinger;
    SpeedTester speedTester;
};

} // namespace Core::Net
