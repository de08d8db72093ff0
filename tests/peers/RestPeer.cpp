/*
 * Plays the service's REST API on an httplib TLS server. A worker thread enters handle(), which
 * has record() turn the request into a Request, lets dispatch() pick one answer, and then tells
 * the observer. dispatch() stores the request and copies the shared settings under the mutex, then
 * tries its branches in a fixed order: maintenance, token refresh, access token, scripts,
 * accounts, store, QR sign-in, known routes, and 404 for the rest. The setters of those settings
 * take the same mutex, so they work while requests are being served. listen() starts the server's
 * thread and stop() joins it.
 */
#include "peers/RestPeer.h"

#include "peers/StoreCatalogue.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace Peers {

namespace {

// The routes of the service's API: {n} is a decimal number, possibly negative.
const char* const cCatalogue[][2] = {
    {"POST", "/auth/login"},
    {"POST", "/auth/login/google/verify-token"},
    {"POST", "/auth/login/qr-code/sync"},
    {"POST", "/auth/registration"},
    {"POST", "/auth/password/reset"},
    {"POST", "/auth/resend-verification-link"},
    {"GET", "/user"},
    {"PATCH", "/user"},
    {"POST", "/user/password/change"},
    {"POST", "/user/upload/avatar"},
    {"PATCH", "/user/update/language"},
    {"GET", "/user/languages"},
    {"PATCH", "/user/update/streaming-regions"},
    {"GET", "/user/logout"},
    {"GET", "/user/sessions"},
    {"DELETE", "/user/sessions"},
    {"DELETE", "/user/sessions/{n}"},
    {"GET", "/vanstore/carousel"},
    {"GET", "/vanstore/applications/collections"},
    {"GET", "/vanstore/applications/genres"},
    {"GET", "/vanstore/applications/platforms"},
    {"GET", "/vanstore/applications/history"},
    {"GET", "/vanstore/applications/{n}"},
    {"GET", "/vanstore/applications"},
    {"GET", "/vanstore/applications/installed"},
    {"GET", "/vanstore/applications/search"},
    {"PATCH", "/vanstore/applications/installed/{n}"},
    {"DELETE", "/vanstore/applications/installed/{n}"},
    {"GET", "/payments/subscriptions/active"},
    {"POST", "/streaming/session/enqueue"},
    {"POST", "/streaming/session/dequeue"},
    {"POST", "/streaming/session/start"},
    {"POST", "/streaming/session/details"},
    {"GET", "/streaming/user/last-session"},
    {"GET", "/streaming/user/possibility"},
    {"GET", "/streaming/gateways"},
    {"GET", "/streaming/user/active-sessions"},
    {"PATCH", "/streaming/session/evaluation"},
    {"POST", "/streaming/session/finish"},
    {"POST", "/streaming/session/log"},
};

// Not in cCatalogue, because dispatch() answers a POST to it in a branch of its own.
const QByteArray cRefreshRoute = "/auth/refresh-token";

// Long enough for any client time-out under test, short enough that a forgotten stop
// still ends.
constexpr auto cHoldLimit = std::chrono::seconds(60);

bool inCatalogue(const QByteArray& method, const QByteArray& route)
{
    // Only a number that ends the route is replaced: "/user/sessions/-5" becomes
    // "/user/sessions/{n}", while "/user/sessions/5/x" stays as it is and is not found.
    static const QRegularExpression number(QStringLiteral("/-?[0-9]+$"));
    QString generic = QString::fromLatin1(route);
    generic.replace(number, QStringLiteral("/{n}"));
    for (const auto& entry : cCatalogue) {
        if (method == entry[0] && (route == entry[1] || generic == QLatin1String(entry[1])))
            return true;
    }
    return false;
}

QByteArray errorBody(int code, const char* message)
{
    return QJsonDocument(QJsonObject{{"error_code", code}, {"error_message", QString::fromLatin1(message)}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

QByteArray RestPeer::Request::header(const QByteArray& name) const
{
    // Gives the first of repeated headers. A missing header and an empty one both read as empty;
    // hasHeader tells them apart.
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

bool RestPeer::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The members after the mutex are shared by the workers and the public methods, and are touched
// only with it held. Those before it belong to starting and stopping, apart from stopping, which
// is atomic because workers poll it in pause() without the lock.
struct RestPeer::Private
{
    QTemporaryDir identityDir;
    TestCa::ServerIdentity identity;
    bool haveIdentity = false;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::atomic<bool> stopping{false};

    mutable std::mutex mutex;
    std::map<std::pair<QByteArray, QByteArray>, Responder> scripts;
    std::function<void(const Request&, int)> observer;
    QByteArray maintenanceHost;
    bool maintenance = false;
    QByteArray requiredToken;
    Refresh refresh;
    int refreshCalls = 0;
    // Requests inside handle() at this moment, delays and stalls included.
    int atOnce = 0;
    int mostAtOnce = 0;
    QList<Request> requests;
    std::optional<Account> account;
    // Counts proofs of work that held, whatever became of the credentials after them.
    int acceptedNonces = 0;
    std::shared_ptr<StoreCatalogue> catalogue;
    std::optional<QrSignIn> qrSignIn;
    // A confirmed code stays here, so a repeated sync with it succeeds again.
    std::set<std::string> qrConfirmed;

    // Sleeps in short steps so stopping is never held up.
    void pause(std::chrono::milliseconds total)
    {
        const auto end = std::chrono::steady_clock::now() + total;
        while (!stopping && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    static QByteArray query(const Request& request)
    {
        const int at = request.target.indexOf('?');
        return at < 0 ? QByteArray() : request.target.mid(at + 1);
    }

    static Request record(const httplib::Request& in)
    {
        Request request;
        request.method = QByteArray::fromStdString(in.method);
        request.target = QByteArray::fromStdString(in.target);
        const int query = request.target.indexOf('?');
        const QByteArray path = query < 0 ? request.target : request.target.left(query);
        // "/api/v2/user/sessions?x=1" gives version "v2" and route "/user/sessions". Any other
        // path keeps an empty version and is its own route; dispatch() takes the empty version to
        // mean that this is no API call.
        static const QRegularExpression api(QStringLiteral("^/api/(v[0-9]+)(/.*)?$"));
        const QRegularExpressionMatch match = api.match(QString::fromLatin1(path));
        if (match.hasMatch()) {
            request.version = match.captured(1).toLatin1();
            request.route = match.captured(2).toLatin1();
        } else {
            request.route = path;
        }
        for (const auto& [name, value] : in.headers) {
            // httplib adds the socket's addresses as headers of its own.
            if (name.rfind("REMOTE_", 0) == 0 || name.rfind("LOCAL_", 0) == 0)
                continue;
            request.headers << qMakePair(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        }
        const QByteArray host = request.header("Host");
        // "localhost:8443" is cut at 9 to "localhost" and "[::1]:8443" at 5 to "[::1]". A
        // bracketed address without a port gives 0 and is kept whole, so the colons inside it are
        // never taken for the port's.
        const int portAt = host.startsWith('[') ? host.indexOf("]:") + 1 : host.indexOf(':');
        request.host = portAt > 0 ? host.left(portAt) : host;
        request.body = QByteArray::fromStdString(in.body);
        for (const auto& [name, file] : in.files)
            request.parts << Part{QByteArray::fromStdString(file.name), QByteArray::fromStdString(file.filename),
                                  QByteArray::fromStdString(file.content_type),
                                  QByteArray::fromStdString(file.content)};
        return request;
    }

    void answer(const Reply& reply, httplib::Response& res)
    {
        // A stall wins over a delay. When stop() cuts either short, the answer below is still
        // filled in.
        if (reply.stall)
            pause(cHoldLimit);
        else if (reply.delayMs > 0)
            pause(std::chrono::milliseconds(reply.delayMs));
        if (!reply.location.isEmpty()) {
            // httplib turns a status outside 300 to 399 into 302, so a reply that sets just a
            // location still redirects. Its body is not sent.
            res.set_redirect(reply.location.toStdString(), reply.status);
            return;
        }
        res.status = reply.status;
        if (!reply.body.isEmpty())
            res.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }

    void refreshTokens(const Request& request, httplib::Response& res)
    {
        // The settings as they stand on arrival serve the whole call, so the mutex is free during
        // the delay. Calls that overlap in the delay are each checked against the token valid when
        // they came in.
        Refresh given;
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++refreshCalls;
            given = refresh;
        }
        pause(std::chrono::milliseconds(given.delayMs));
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        // All three must match; a field that is missing or not a string reads as empty.
        const bool credentials = sent.value("client_id").toString().toUtf8() == given.clientId &&
                                 sent.value("client_secret").toString().toUtf8() == given.clientSecret &&
                                 sent.value("refresh_token").toString().toUtf8() == given.refreshToken;
        if (!credentials) {
            answer(Reply::of(400, errorBody(400001, "Invalid refresh token")), res);
            return;
        }
        // A prepared refusal or body replaces the normal answer and leaves the tokens as they
        // were. Status 503 without a body gets an error body with code 503.
        if (given.status != 200 || !given.body.isEmpty()) {
            answer(Reply::of(given.status, given.body.isEmpty() ? errorBody(given.status, "Refused") : given.body),
                   res);
            return;
        }
        {
            // The tokens change before the answer goes out, so the client's next request with the
            // new access token already passes. From here on the old refresh token is refused,
            // unless the new one is equal to it.
            std::lock_guard<std::mutex> lock(mutex);
            requiredToken = given.accessToken;
            refresh.refreshToken = given.newRefreshToken;
        }
        const QJsonObject data{{"access_token", QString::fromUtf8(given.accessToken)},
                               {"user_data", QString::fromUtf8(given.userData)},
                               {"refresh_token", QString::fromUtf8(given.newRefreshToken)}};
        answer(Reply::of(200, QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact)), res);
    }

    // ---- Accounts ----
    static bool proofOfWorkHolds(const QByteArray& nonceText, const QByteArray& text)
    {
        // Accepts the nonce only as decimal text from 0 to 2147483647; empty or other text fails.
        bool number = false;
        const qint64 nonce = nonceText.toLongLong(&number);
        if (!number || nonce < 0 || nonce > 0x7FFFFFFF)
            return false;
        // The nonce goes in front of the text as four bytes, highest first: 258 becomes 00 01 02
        // with one more 00 before it.
        QByteArray buffer;
        for (int shift : {24, 16, 8, 0})
            buffer.append(char((nonce >> shift) & 0xFF));
        const QByteArray digest = QCryptographicHash::hash(buffer + text, QCryptographicHash::Sha512);
        // The digest must begin with 17 zero bits: two zero bytes and the top bit of the third. A
        // third byte of 0x7F passes and 0x80 fails, so a client needs about 131072 tries on
        // average.
        return digest[0] == '\0' && digest[1] == '\0' && (static_cast<unsigned char>(digest[2]) & 0x80) == 0;
    }

    // True when the route is an account route and was answered.
    bool accountRoute(const Request& request, httplib::Response& res)
    {
        std::optional<Account> known;
        {
            std::lock_guard<std::mutex> lock(mutex);
            known = account;
        }
        const bool login = request.route == "/auth/login";
        const bool registration = request.route == "/auth/registration";
        const bool reset = request.route == "/auth/password/reset";
        // Without an account set, these routes fall through to the later branches of dispatch(),
        // which do not ask for a proof of work.
        if (!known || request.method != "POST" || !(login || registration || reset))
            return false;
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        const QByteArray email = sent.value("email").toString().toUtf8();
        const QByteArray password = sent.value("password").toString().toUtf8();
        // The proof covers the email alone for a reset, and the email directly followed by the
        // password for the other two. It is checked before the credentials, so a wrong proof gets
        // 403 even when they are right.
        if (!proofOfWorkHolds(request.header("X-Nonce-17"), reset ? email : email + password)) {
            answer(Reply::of(403, errorBody(403, "Proof of work missing or wrong")), res);
            return true;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++acceptedNonces;
        }
        if (registration) {
            if (email == known->email)
                answer(Reply::of(422, errorBody(142201, "The email has already been taken.")), res);
            else
                answer(Reply::of(200, "{\"data\":{\"message\":\"Registered\"}}"), res);
        } else if (reset) {
            // The same answer whether or not the email is the account's.
            answer({}, res);
        } else if (email != known->email || password != known->password) {
            answer(Reply::of(422, errorBody(142200, "Wrong credentials")), res);
        } else {
            const QJsonObject data{{"access_token", QString::fromUtf8(known->accessToken)},
                                   {"user_data", QString::fromUtf8(known->userData)},
                                   {"refresh_token", QString::fromUtf8(known->refreshToken)}};
            answer(Reply::of(200, QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact)), res);
        }
        return true;
    }
    // ---- end of accounts ----

    // True when the request was one of the QR-code sign-in's.
    bool qrCode(const Request& request, const httplib::Request& req, httplib::Response& res)
    {
        // A unique_lock, since it has to be let go before answer() and during the delay.
        std::unique_lock<std::mutex> lock(mutex);
        if (!qrSignIn || request.version.isEmpty())
            return false;
        if (request.method == "GET" && request.route == "/auth/login/qr-code/validate") {
            // Any code given here counts as confirmed; it need not have been seen in a sync
            // before.
            qrConfirmed.insert(req.get_param_value("auth-code"));
            lock.unlock();
            answer(Reply::of(200, R"({"data":{"message":"confirmed"}})"), res);
            return true;
        }
        if (request.method != "POST" || request.route != "/auth/login/qr-code/sync")
            return false;
        const QrSignIn given = *qrSignIn;
        // Released for the delay so that another worker can take in the confirmation meanwhile.
        // The code is looked up only afterwards, so one confirmed during the wait already
        // succeeds.
        lock.unlock();
        pause(std::chrono::milliseconds(given.delayMs));
        lock.lock();
        const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
        if (!qrConfirmed.count(sent.value("auth-code").toString().toStdString())) {
            lock.unlock();
            answer(Reply::of(404, errorBody(404, "Not confirmed")), res);
            return true;
        }
        lock.unlock();
        // Unlike the password login's answer, this one also carries a user object with the email.
        const QJsonObject data{{"access_token", QString::fromUtf8(given.accessToken)},
                               {"user_data", QString::fromUtf8(given.userData)},
                               {"refresh_token", QString::fromUtf8(given.refreshToken)},
                               {"user", QJsonObject{{"email", QString::fromUtf8(given.email)}}}};
        answer(Reply::of(200, QJsonDocument(QJsonObject{{"data", data}}).toJson(QJsonDocument::Compact)), res);
        return true;
    }

    void handle(const httplib::Request& req, httplib::Response& res)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            mostAtOnce = std::max(mostAtOnce, ++atOnce);
        }
        // Runs on every way out, so an exception from a responder or the observer cannot leave the
        // count too high.
        const auto done = qScopeGuard([this] {
            std::lock_guard<std::mutex> lock(mutex);
            --atOnce;
        });
        const Request request = record(req);
        dispatch(request, req, res);
        std::function<void(const Request&, int)> told;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Copied so that the observer runs without the mutex and may itself call the peer's
            // methods.
            told = observer;
        }
        // Comes after any delay but before httplib writes the response, which it does once this
        // handler has returned.
        if (told)
            told(request, res.status);
    }

    void dispatch(const Request& request, const httplib::Request& req, httplib::Response& res)
    {
        Responder scripted;
        bool atMaintenance = false;
        bool underMaintenance = false;
        QByteArray pageHost;
        QByteArray token;
        std::shared_ptr<StoreCatalogue> store;
        {
            // One lock for all the copies gives the request a consistent set of settings, even if
            // a setter runs meanwhile. The request is stored before it is answered, so a stalled
            // one is already visible in requests().
            std::lock_guard<std::mutex> lock(mutex);
            requests << request;
            atMaintenance = !maintenanceHost.isEmpty() && request.host == maintenanceHost;
            underMaintenance = maintenance && !request.version.isEmpty();
            pageHost = maintenanceHost;
            token = requiredToken;
            store = catalogue;
            // The key is the method and the route without version and query: a script for GET
            // "/user" also answers "/api/v1/user?x=1".
            const auto it = scripts.find({request.method, request.route});
            if (it != scripts.end())
                scripted = it->second;
        }
        if (atMaintenance) {
            // Goes by the Host header alone, so every path and method on that host gets the page.
            answer(Reply::of(200, "<html><body>We will be back soon</body></html>", "text/html"), res);
        } else if (underMaintenance) {
            // Only API calls are sent away, the refresh included, as this branch stands before it.
            Reply redirect;
            redirect.location = "https://" + pageHost + "/";
            answer(redirect, res);
        } else if (!request.version.isEmpty() && request.method == "POST" && request.route == cRefreshRoute) {
            // Stands before the scripts, so a script for a POST to this API route is never
            // reached; setRefresh shapes its answers instead.
            refreshTokens(request, res);
        } else if (!request.version.isEmpty() && !request.route.startsWith("/auth/") && !token.isEmpty() &&
                   request.header("Authorization") != token) {
            // The whole Authorization header is compared, so the required token must include the
            // scheme if the client sends one. Routes under "/auth/" are exempt, and an empty token
            // switches the check off. A scripted route gets this 401 as well.
            answer(Reply::of(401, errorBody(401, "Unauthenticated.")), res);
        } else if (scripted) {
            // Called without the mutex, so a responder may use the peer's own methods.
            answer(scripted(request), res);
        } else if (!request.version.isEmpty() && accountRoute(request, res)) {
        } else if (StoreCatalogue::Answer stored;
                   store && store->answer(request.method, request.route, query(request), stored)) {
            Reply reply = Reply::of(stored.status, stored.body, stored.contentType);
            reply.delayMs = stored.delayMs;
            answer(reply, res);
        } else if (qrCode(request, req, res)) {
        } else if (!request.version.isEmpty() && inCatalogue(request.method, request.route)) {
            // A known route that nothing was set up for gets the default reply, which sets it
            // apart from an unknown one. The branches with empty bodies have already answered
            // inside their conditions.
            answer({}, res);
        } else {
            answer(Reply::of(404, errorBody(404, "Not found")), res);
        }
    }
};

RestPeer::RestPeer()
    : d(std::make_unique<Private>())
{
}

RestPeer::~RestPeer()
{
    stop();
}

void RestPeer::setIdentity(const TestCa::ServerIdentity& identity)
{
    // Takes effect at the next listen(), which writes the identity to files; a running server
    // keeps the one it loaded.
    d->identity = identity;
    d->haveIdentity = true;
}

bool RestPeer::listen(quint16 port)
{
    // A listen() that failed after the server was made also ends here until stop() has cleared it.
    if (d->server)
        return false;
    if (!d->haveIdentity)
        d->identity = TestCa::instance().issue({QStringLiteral("localhost")}, {QStringLiteral("127.0.0.1")});
    // httplib reads its identity from files: a private folder that lives as long as the peer.
    const QString certPath = d->identityDir.filePath(QStringLiteral("rest.crt"));
    const QString keyPath = d->identityDir.filePath(QStringLiteral("rest.key"));
    QFile cert(certPath);
    QFile key(keyPath);
    if (!cert.open(QIODevice::WriteOnly) || !key.open(QIODevice::WriteOnly))
        return false;
    cert.write(d->identity.cert.toPem());
    key.write(d->identity.key.toPem());
    // Closing flushes the buffered bytes, which must be on disk before httplib opens the files.
    cert.close();
    key.close();

    d->server =
        std::make_unique<httplib::SSLServer>(certPath.toLocal8Bit().constData(), keyPath.toLocal8Bit().constData());
    // False when the certificate or the key could not be loaded.
    if (!d->server->is_valid())
        return false;
    // Enough workers for every request of a storm to be in flight at once.
    d->server->new_task_queue = [] { return new httplib::ThreadPool(64); };
    // Headers and body go out in separate writes: without this, Nagle and the client's
    // delayed acknowledgement add 40 ms to every reply.
    d->server->set_tcp_nodelay(true);
    // Seconds and microseconds: a client that falls silent within a request gives its worker back
    // after 5 s.
    d->server->set_read_timeout(5, 0);
    d->server->set_write_timeout(5, 0);
    Private* p = d.get();
    // Holds a bare pointer, which stays good because the destructor joins the server's thread
    // before Private goes.
    auto handler = [p](const httplib::Request& req, httplib::Response& res) { p->handle(req, res); };
    d->server->Get(".*", handler);
    d->server->Post(".*", handler);
    d->server->Patch(".*", handler);
    d->server->Delete(".*", handler);
    d->server->Put(".*", handler);

    int listening = -1;
    // Capturing a local by reference works because httplib runs this callback inside the bind
    // calls below.
    d->server->set_socket_options([&listening](socket_t sock) {
        // Not httplib's own SO_REUSEPORT, with which a second server would share a taken
        // port and answer half of its connections.
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    if (port == 0)
        d->port = d->server->bind_to_any_port("127.0.0.1");
    else
        d->port = d->server->bind_to_port("127.0.0.1", port) ? port : -1;
    if (d->port <= 0)
        return false;
    // httplib listens with a backlog of 5: the rest of a burst of connections would wait
    // for a SYN retransmission, a second later.
    if (listening >= 0)
        ::listen(listening, 128);
    // Cleared before the thread starts: left over from an earlier stop(), it would end every pause
    // at once.
    d->stopping = false;
    d->thread = std::thread([p] { p->server->listen_after_bind(); });
    // A stop before the loop runs would be lost.
    for (int i = 0; i < 500 && !d->server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // False when the loop has not started after 500 sleeps of 2 ms, about a second. The thread is
    // then still there for stop() to join.
    return d->server->is_running();
}

void RestPeer::stop()
{
    if (!d->server)
        return;
    // Set first, so that workers inside pause() come out. The server waits for its workers as it
    // ends, and a stalled one could otherwise hold the join for up to cHoldLimit.
    d->stopping = true;
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
    // Makes another listen() possible. Scripts, settings and recorded requests are kept.
    d->server.reset();
}

quint16 RestPeer::port() const
{
    // Keeps its value after stop(), so the peer can come back on the same port.
    return quint16(d->port);
}

void RestPeer::script(const QByteArray& method, const QByteArray& route, const Reply& reply)
{
    respond(method, route, [reply](const Request&) { return reply; });
}

void RestPeer::respond(const QByteArray& method, const QByteArray& route, Responder responder)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Replaces an earlier responder for the same method and route. An empty one leaves the route
    // to the later branches.
    d->scripts[{method, route}] = std::move(responder);
}

void RestPeer::setObserver(std::function<void(const Request&, int status)> observer)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->observer = std::move(observer);
}

void RestPeer::setMaintenanceHost(const QByteArray& host)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // An empty host turns the maintenance page off.
    d->maintenanceHost = host;
}

void RestPeer::setMaintenance(bool on)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->maintenance = on;
}

void RestPeer::requireAccessToken(const QByteArray& token)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->requiredToken = token;
}

QByteArray RestPeer::acceptedAccessToken() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // After a successful refresh this is the token that refresh gave out, no longer the one set by
    // the test.
    return d->requiredToken;
}

void RestPeer::setRefresh(const Refresh& refresh)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Also replaces the refresh token that an earlier refresh put in place.
    d->refresh = refresh;
}

int RestPeer::refreshCalls() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Refused refreshes count too, since the counter goes up before the credentials are checked.
    return d->refreshCalls;
}

int RestPeer::mostAtOnce() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->mostAtOnce;
}

void RestPeer::serveCatalogue(std::shared_ptr<StoreCatalogue> catalogue)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Requests in progress hold a shared pointer of their own, so a catalogue replaced here lives
    // until they are done with it.
    d->catalogue = std::move(catalogue);
}

void RestPeer::setQrSignIn(const QrSignIn& signIn)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Switches the QR-code routes on. Codes confirmed earlier stay confirmed.
    d->qrSignIn = signIn;
}

QList<RestPeer::Request> RestPeer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

QList<RestPeer::Request> RestPeer::requests(const QByteArray& route) const
{
    QList<Request> matching;
    // Works on a copy taken under the mutex, which the filtering then does not need. The method is
    // not compared, so a GET and a POST to one route both match.
    for (const Request& request : requests()) {
        if (request.route == route)
            matching << request;
    }
    return matching;
}

void RestPeer::clear()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Forgets only the requests and the refresh count; mostAtOnce and acceptedNonces run on for
    // the life of the peer.
    d->requests.clear();
    d->refreshCalls = 0;
}

// ---- Accounts ----
void RestPeer::setAccount(const Account& account)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // From now on login, registration and reset demand a proof of work.
    d->account = account;
}

int RestPeer::acceptedNonces() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->acceptedNonces;
}
// ---- end of accounts ----

} // namespace Peers
