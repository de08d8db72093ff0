#pragma once

#include "peers/TestCa.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <functional>
#include <memory>

namespace Peers {

class StoreCatalogue;

// The service's REST API over TLS on 127.0.0.1, with a leaf of the test CA for
// "localhost" and 127.0.0.1. It answers every route of the API under "/api/v1" and
// "/api/v2" (by default 200 with {"data":{}}; unknown routes 404), records each request
// exactly as it arrived, and can be scripted per route. Host names reach it through the
// client's host overrides, so one peer can play the API host, another host that a
// redirect leads to and the maintenance page's host at once (the Host header tells them
// apart). Its worker threads are its own; every method may be called from any thread.
class RestPeer
{
public:
    struct Part
    {
        QByteArray name;
        QByteArray filename;
        QByteArray contentType;
        QByteArray content;
    };

    struct Request
    {
        QByteArray method;
        // As on the request line: the raw path with its query.
        QByteArray target;
        // The target without "/api/<version>" and without the query.
        QByteArray route;
        // "v1", "v2", or empty outside the API.
        QByteArray version;
        // The Host header without its port.
        QByteArray host;
        QList<QPair<QByteArray, QByteArray>> headers;
        // As sent; empty for a multipart/form-data body, which arrives parsed in parts.
        QByteArray body;
        QList<Part> parts;

        // The first value by case-insensitive name; empty when absent.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    struct Reply
    {
        int status = 200;
        QByteArray body = "{\"data\":{}}";
        QByteArray contentType = "application/json";
        // When set, a redirect (status 301, 302, 303, 307 or 308) to this address.
        QByteArray location;
        int delayMs = 0;
        // Reads the request and answers only when the peer stops.
        bool stall = false;

        static Reply of(int status, const QByteArray& body, const QByteArray& contentType = "application/json")
        {
            Reply reply;
            reply.status = status;
            reply.body = body;
            reply.contentType = contentType;
            return reply;
        }
    };

    // The token refresh route, "/auth/refresh-token": it checks the client credentials and
    // the refresh token it is sent, counts its calls and answers as set here.
    struct Refresh
    {
        QByteArray clientId;
        QByteArray clientSecret;
        QByteArray refreshToken;
        // Given out on success; the new access token becomes the one the API accepts.
        QByteArray accessToken = "fresh-access";
        QByteArray userData = "fresh-user-data";
        QByteArray newRefreshToken = "fresh-refresh";
        // Instead of the tokens: this status, and this body when it is set.
        int status = 200;
        QByteArray body;
        int delayMs = 0;
    };

    // ---- Accounts ----
    // While set, the sign-in, registration and password-reset routes play the service's
    // accounts: each asks for "X-Nonce-17", the proof of work over the e-mail followed by
    // the password (the e-mail alone for a reset), and refuses it with 403 unless the
    // SHA-512 over the nonce (four bytes, big-endian) and that text begins with 17 zero
    // bits. The sign-in then checks the credentials (422 when wrong) and gives out the
    // tokens; a registration of the account's own e-mail is refused with 422 and error
    // code 142201. Scripted replies still go first.
    struct Account
    {
        QByteArray email;
        QByteArray password;
        QByteArray accessToken = "account-access";
        QByteArray userData = "account-user-data";
        QByteArray refreshToken = "account-refresh";
    };
    void setAccount(const Account& account);
    // Requests whose nonce the peer checked and accepted.
    int acceptedNonces() const;
    // ---- end of accounts ----
    // QR-code sign-in, once set: a GET of the validation address ("/auth/login/qr-code/validate"
    // with "auth-code") confirms that code, as a signed-in device does; a sync of a confirmed
    // code answers with these tokens, of any other code with 404.
    struct QrSignIn
    {
        QByteArray accessToken = "qr-access";
        QByteArray userData = "qr-user-data";
        QByteArray refreshToken = "qr-refresh";
        QByteArray email = "qr@example.com";
        // Before every sync's answer.
        int delayMs = 0;
    };

    RestPeer();
    ~RestPeer();
    RestPeer(const RestPeer&) = delete;
    RestPeer& operator=(const RestPeer&) = delete;

    // Only before listen.
    void setIdentity(const TestCa::ServerIdentity& identity);
    // On a free port, or on this one (false when another socket holds it).
    bool listen(quint16 port = 0);
    void stop();
    quint16 port() const;

    // route: the path after "/api/<version>" without the query (or, outside the API, the
    // whole path); any version. A later script or responder of the route replaces it.
    void script(const QByteArray& method, const QByteArray& route, const Reply& reply);
    // The route's reply made from each request, on the worker thread that answers it.
    using Responder = std::function<Reply(const Request&)>;
    void respond(const QByteArray& method, const QByteArray& route, Responder responder);
    // Told of every request with the status of its answer, once it is answered, on that
    // request's worker thread.
    void setObserver(std::function<void(const Request&, int status)> observer);
    // Requests naming this host get the maintenance page (200, HTML).
    void setMaintenanceHost(const QByteArray& host);
    // While on, every API request is redirected to the maintenance host's page.
    void setMaintenance(bool on);
    // While set, API requests whose "Authorization" differs get 401, except the sign-in
    // routes under "/auth/" (the refresh among them), which need no session.
    void requireAccessToken(const QByteArray& token);
    QByteArray acceptedAccessToken() const;
    void setRefresh(const Refresh& refresh);
    int refreshCalls() const;
    // The most requests the peer was answering at one time.
    int mostAtOnce() const;

    // The store's catalogue: while set, its routes and the pictures under "/img/" are
    // answered from it (scripts still come first); null stops it.
    void serveCatalogue(std::shared_ptr<StoreCatalogue> catalogue);
    void setQrSignIn(const QrSignIn& signIn);

    QList<Request> requests() const;
    QList<Request> requests(const QByteArray& route) const;
    void clear();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Peers
