#include "peers/UpdateFeedServer.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <QHostAddress>
#include <QTcpServer>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Peers {

namespace {

enum class Kind { Body, Redirect, Slow, Sized, Never };

// Only some fields matter for each kind: location for Redirect, announced for Sized, chunk size
// and pause for Slow and Sized. The status is ignored by Slow, Sized and Never.
struct Route
{
    Kind kind = Kind::Body;
    int status = 200;
    QByteArray body;
    QByteArray location;
    int chunkBytes = 1;
    int pauseMs = 0;
    qint64 announced = 0;
};

// Long enough for any client time-out under test, short enough that a forgotten stop
// still ends.
constexpr auto cHoldLimit = std::chrono::seconds(60);

// Carries a Qt certificate over to OpenSSL through its PEM text. The BIO reads pem in place, so
// pem must outlive it. The caller owns the result, which is null if parsing fails.
X509* toX509(const QSslCertificate& cert)
{
    const QByteArray pem = cert.toPem();
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return x;
}

// Same route for the private key, with the same ownership: free it with EVP_PKEY_free.
EVP_PKEY* toPkey(const QSslKey& key)
{
    const QByteArray pem = key.toPem();
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    EVP_PKEY* k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return k;
}

} // namespace

struct UpdateFeedServer::Private
{
    TestCa::ServerIdentity identity;
    bool haveIdentity = false;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    // Atomic because waiting handlers read it without taking the mutex.
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    std::map<QByteArray, Route> routes;
    QList<Request> requests;

    // Sleeps in short steps so stopping is never held up.
    bool pause(std::chrono::milliseconds total)
    {
        // Returns false as soon as stopping is seen, within about 5 ms. A total of 0 doesn't sleep
        // but still checks the flag.
        const auto end = std::chrono::steady_clock::now() + total;
        while (std::chrono::steady_clock::now() < end) {
            if (stopping)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !stopping;
    }

    void handle(const httplib::Request& req, httplib::Response& res)
    {
        Request seen;
        seen.method = QByteArray::fromStdString(req.method);
        seen.path = QByteArray::fromStdString(req.path);
        for (const auto& header : req.headers)
            seen.headers.append({QByteArray::fromStdString(header.first), QByteArray::fromStdString(header.second)});

        Route route;
        bool found = false;
        {
            // Copies the route out and releases the lock before answering. A slow answer would
            // otherwise block other requests and the test itself, and a route replaced meanwhile
            // doesn't disturb an answer under way.
            std::lock_guard<std::mutex> lock(mutex);
            // Recorded before the lookup, so requests that end in 404 show up too.
            requests.append(seen);
            const auto it = routes.find(seen.path);
            if (it != routes.end()) {
                route = it->second;
                found = true;
            }
        }
        if (!found) {
            res.status = 404;
            res.set_content("not here", "text/plain");
            return;
        }

        switch (route.kind) {
        case Kind::Body:
            res.status = route.status;
            res.set_content(route.body.toStdString(), "application/xml");
            break;
        case Kind::Redirect:
            res.set_redirect(route.location.toStdString(), route.status);
            break;
        case Kind::Slow: {
            res.status = 200;
            const QByteArray body = route.body;
            // At least one byte per step, or the offset would never advance and the answer would
            // never end.
            const int chunk = qMax(1, route.chunkBytes);
            const auto pauseMs = std::chrono::milliseconds(route.pauseMs);
            // The provider runs after handle() has returned, so it captures copies; a reference to
            // route would dangle. Chunked encoding announces no length, so the client learns the
            // end only from done().
            res.set_chunked_content_provider("application/xml",
                                             [this, body, chunk, pauseMs](size_t offset, httplib::DataSink& sink) {
                                                 if (!pause(pauseMs))
                                                     return false;
                                                 // The end is noticed one call after the last byte:
                                                 // 10 bytes in chunks of 4 go out as 4, 4 and 2, with
                                                 // a fourth pause before done().
                                                 if (offset >= size_t(body.size())) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const int n = qMin(chunk, body.size() - int(offset));
                                                 return sink.write(body.constData() + offset, size_t(n));
                                             });
            break;
        }
        case Kind::Sized: {
            // The announced length may exceed the body: the connection then ends early.
            res.status = 200;
            const QByteArray body = route.body;
            const size_t chunk = size_t(qMax(1, route.chunkBytes));
            const auto pauseMs = std::chrono::milliseconds(route.pauseMs);
            res.set_content_provider(
                size_t(route.announced), "application/octet-stream",
                [this, body, chunk, pauseMs](size_t offset, size_t length, httplib::DataSink& sink) {
                    // With 100 bytes announced and a body of 40, the call at offset 40 returns
                    // false and the client is left 60 bytes short.
                    if (!pause(pauseMs) || offset >= size_t(body.size()))
                        return false;
                    // Takes the smallest of the step, what the library still wants and what the
                    // body still holds: a 10-byte body at offset 8 with a step of 4 gives 2.
                    const size_t n = std::min({chunk, length, size_t(body.size()) - offset});
                    return sink.write(body.constData() + offset, n);
                });
            break;
        }
        case Kind::Never:
            // Holds the request until stop() or the limit, so a client's own time-out should fire
            // first.
            pause(cHoldLimit);
            res.status = 503;
            break;
        }
    }
};

UpdateFeedServer::UpdateFeedServer()
    : d(std::make_unique<Private>())
{
}

// Destroying a thread that is still joinable ends the process, so stop() has to run first.
UpdateFeedServer::~UpdateFeedServer()
{
    stop();
}

// Read by listen(), so call it before that. Without it, listen() has an identity issued for
// localhost and 127.0.0.1.
void UpdateFeedServer::setIdentity(const TestCa::ServerIdentity& identity)
{
    d->identity = identity;
    d->haveIdentity = true;
}

bool UpdateFeedServer::listen()
{
    if (d->server)
        return false;
    if (!d->haveIdentity)
        d->identity = TestCa::instance().issue({QStringLiteral("localhost")}, {QStringLiteral("127.0.0.1")});

    X509* cert = toX509(d->identity.cert);
    EVP_PKEY* key = toPkey(d->identity.key);
    // Either one may have failed alone. Both free functions accept null, so one path covers each
    // case.
    if (!cert || !key) {
        X509_free(cert);
        EVP_PKEY_free(key);
        return false;
    }
    // The context takes its own references.
    d->server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!d->server->is_valid())
        return false;

    // One request per connection, so a client's next request has to connect again.
    d->server->set_keep_alive_max_count(1);
    d->server->set_read_timeout(5, 0);
    d->server->set_write_timeout(5, 0);
    // The handlers and the thread keep this raw pointer. It stays valid because stop() joins the
    // thread before Private is destroyed.
    Private* p = d.get();
    auto handler = [p](const httplib::Request& req, httplib::Response& res) { p->handle(req, res); };
    d->server->Get(".*", handler);
    d->server->Post(".*", handler);

    // Binding here and not in the thread means that the port is known, and a failure can be
    // reported, before listen() returns.
    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return false;
    d->thread = std::thread([p] { p->server->listen_after_bind(); });
    return true;
}

quint16 UpdateFeedServer::port() const
{
    return quint16(d->port);
}

QString UpdateFeedServer::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(d->port);
}

// May be called while the server runs. A later call for the same path replaces the route, whatever
// its kind.
void UpdateFeedServer::serve(const QByteArray& path, const QByteArray& body, int status)
{
    Route route;
    route.kind = Kind::Body;
    route.status = status;
    route.body = body;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes[path] = route;
}

void UpdateFeedServer::redirect(const QByteArray& path, const QByteArray& location, int status)
{
    Route route;
    route.kind = Kind::Redirect;
    route.status = status;
    route.location = location;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes[path] = route;
}

void UpdateFeedServer::serveSlowly(const QByteArray& path, const QByteArray& body, int chunkBytes, int pauseMs)
{
    Route route;
    route.kind = Kind::Slow;
    route.body = body;
    route.chunkBytes = chunkBytes;
    route.pauseMs = pauseMs;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes[path] = route;
}

// Announcing more than the body holds makes the transfer break off early; announcing its exact
// size gives a normal, paced download.
void UpdateFeedServer::serveInSlices(const QByteArray& path, const QByteArray& body, qint64 announcedBytes,
                                     int chunkBytes, int pauseMs)
{
    Route route;
    route.kind = Kind::Sized;
    route.body = body;
    route.announced = announcedBytes;
    route.chunkBytes = chunkBytes;
    route.pauseMs = pauseMs;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes[path] = route;
}

void UpdateFeedServer::serveNever(const QByteArray& path)
{
    Route route;
    route.kind = Kind::Never;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->routes[path] = route;
}

// Returns a copy made under the lock, so the caller can walk it while new requests arrive.
QList<UpdateFeedServer::Request> UpdateFeedServer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

void UpdateFeedServer::stop()
{
    // The flag goes first: a held request would otherwise keep the join waiting for up to 60 s.
    // The server object is released only after the join, since the thread runs inside it. A
    // repeated call finds nothing left to do.
    d->stopping = true;
    if (d->server)
        d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
    d->server.reset();
}

SilentListener::SilentListener()
    : _server(std::make_unique<QTcpServer>())
{
}

SilentListener::~SilentListener() = default;

bool SilentListener::listen()
{
    // Port 0 picks a free port. The system completes incoming connections by itself, so a client
    // can connect and then wait in vain for a reply.
    return _server->listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
}

quint16 SilentListener::port() const
{
    return _server->serverPort();
}

} // namespace Peers
