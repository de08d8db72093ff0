#pragma once

#include "peers/LocalService.h"

#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

namespace Peers {

class StoreCatalogue;

// The local service as a person plays it with the real client on this machine, on fixed
// ports: one account; a small catalogue with pictures, platforms and genres; a queue that
// walks each enqueued game through the line and hands out a fresh one-time token; the start
// with that token, which gives a new session id and the gateways; the session's details,
// end and rating. Two gateways on 127.0.0.70 and 127.0.0.72 (names the client's profile
// points there), each with its control websocket, media host and ndt7 on port 4443, whose
// download runs well above the client's recommendation and whose upload reports fixed round
// trips for the connection test. It writes the client's profile that points at it, and
// tells what happens on the road as lines of text. Any thread.
class DemoService
{
public:
    static constexpr char cEmail[] = "demo@vantrelium.test";
    static constexpr char cPassword[] = "Play-locally-1";
    static constexpr quint16 cRestPort = 24430;
    static constexpr quint16 cQueuePort = 24431;
    static constexpr quint16 cGatewayPort = 24432;

    // One line for the person running the service, from whichever thread saw it happen.
    using Report = std::function<void(const QString& line)>;

    explicit DemoService(Report report);
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    // False when a server could not start (another program holds one of the ports).
    bool start();
    void stop();

    // Writes the client's store in the profile folder, which is made the user's alone: the
    // API host, the queue port, the service's authority (a file beside the store), the
    // gateways' addresses, the update repository on the service, and the account's e-mail on
    // the login page unless another sign-in is kept. Whatever else the client stored stays.
    bool writeProfile(const QString& folder) const;
    // What a client started on the profile is given: its own config, data and cache folders.
    static QMap<QString, QString> profileEnvironment(const QString& folder);
    static QString storePath(const QString& folder);

    // Where the service listens.
    QStringList summary() const;

private:
    RestPeer::Reply _enqueue(const RestPeer::Request& request);
    RestPeer::Reply _start(const RestPeer::Request& request);
    RestPeer::Reply _lastSession();
    void _observe(const RestPeer::Request& request, int status);
    QString _gameName(int id) const;

    Report _report;
    std::shared_ptr<StoreCatalogue> _catalogue;
    QJsonArray _gateways;

    // What the queue and the sessions are at, under the lock.
    std::mutex _lock;
    QByteArray _lineToken;
    int _lineGame = 0;
    int _sessions = 0;
    QByteArray _lastSessionId;
    int _lastGame = 0;

    // Last: its servers, which call into the members above, stop first.
    LocalService _service;
};

} // namespace Peers
