#pragma once

#include "peers/QueuePeer.h"
#include "peers/RestPeer.h"
#include "peers/ServiceGateway.h"
#include "peers/ServiceScript.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace Peers {

// The whole service on loopback: the REST API (session start, details, gateways, session
// log) and the stream gateways of a script. The gateways' names reach their addresses
// through the net layer's host overrides, which start sets and stop clears; the REST
// host's override is the caller's (the REST layer's own table).
class LocalService
{
public:
    explicit LocalService(ServiceScript script);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    // False when a server of the script could not start.
    bool start();
    void stop();

    const ServiceScript& script() const { return _script; }
    RestPeer& rest() { return _rest; }
    quint16 restPort() const { return _rest.port(); }
    ServiceGateway& gateway(int index) { return *_gateways.at(static_cast<std::size_t>(index)); }
    const ServiceGateway& gateway(int index) const { return *_gateways.at(static_cast<std::size_t>(index)); }
    int gatewayCount() const { return static_cast<int>(_gateways.size()); }
    // The REST routes the service was asked, in order ("POST /streaming/session/start").
    QStringList restCalls() const;
    // The messages of the session log, in order.
    QList<QByteArray> sessionLog() const;

    // The game queue's websocket on the REST host's address, on a port of its own (the
    // client's queue port is set to it).
    QueuePeer& queue() { return _queue; }

    // A script of count gateways "gw02.vtrl.test", "gw03.vtrl.test", ... on 127.0.0.2 and up,
    // all priority and serving.
    static ServiceScript defaultScript(int count);

private:
    ServiceScript _script;
    RestPeer _rest;
    QueuePeer _queue;
    std::vector<std::unique_ptr<ServiceGateway>> _gateways;
};

} // namespace Peers
