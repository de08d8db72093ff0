#pragma once

#include "peers/TestCa.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class QTcpServer;

namespace Peers {

// An HTTPS update repository on 127.0.0.1 for tests: serves given bodies per path, any
// status, redirects, bodies that trickle in, and requests that are never answered. Its
// worker threads are its own, so a client may block on the test thread. Paths not set up
// get a 404. Every public method may be called from any thread.
class UpdateFeedServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
    };

    UpdateFeedServer();
    ~UpdateFeedServer();
    UpdateFeedServer(const UpdateFeedServer&) = delete;
    UpdateFeedServer& operator=(const UpdateFeedServer&) = delete;

    // Without one, the server gets a certificate for "localhost" and 127.0.0.1. Only
    // before listen.
    void setIdentity(const TestCa::ServerIdentity& identity);
    bool listen();
    quint16 port() const;
    // "https://127.0.0.1:<port>"
    QString baseUrl() const;

    void serve(const QByteArray& path, const QByteArray& body, int status = 200);
    void redirect(const QByteArray& path, const QByteArray& location, int status = 302);
    // Sends the headers at once, then chunks of the body with a pause before each.
    void serveSlowly(const QByteArray& path, const QByteArray& body, int chunkBytes, int pauseMs);
    // Announces the length, then sends the body in chunks with a pause before each; a
    // length beyond the body ends the connection once the body is sent (a cut transfer).
    void serveInSlices(const QByteArray& path, const QByteArray& body, qint64 announcedBytes, int chunkBytes,
                       int pauseMs);
    // Reads the request and never answers (until the server stops).
    void serveNever(const QByteArray& path);

    QList<Request> requests() const;
    void stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Takes TCP connections on 127.0.0.1 and never says a word: a TLS handshake against it
// stalls, which is what a client's connection time-out is for.
class SilentListener
{
public:
    SilentListener();
    ~SilentListener();
    bool listen();
    quint16 port() const;

private:
    std::unique_ptr<QTcpServer> _server;
};

} // namespace Peers
