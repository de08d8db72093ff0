#pragma once

#include "peers/TestCa.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QUrl>

#include <memory>

namespace Peers {

// Google's OAuth endpoints as an installed application's sign-in uses them, over TLS on
// 127.0.0.1 with a leaf of the test CA for the names given (host overrides bring the
// client there). The authorization page is a call: the user's answer in the browser,
// which binds a single-use code to the request's challenge, redirect URI and client. The
// code exchange ("/oauth2/v4/token") and the renewal ("/token") check what RFC 6749 and
// RFC 7636 ask of the client (grant type, code, redirect URI, client id and secret, the
// verifier's S256 against the challenge) and answer as Google does. Every method may be
// called from any thread.
class OAuthPeer
{
public:
    static constexpr const char* cExchangeRoute = "/oauth2/v4/token";
    static constexpr const char* cRefreshRoute = "/token";

    struct TokenRequest
    {
        QByteArray route;
        // The Host header without its port.
        QByteArray host;
        QByteArray contentType;
        QByteArray accept;
        QByteArray body;
        // The body's items, decoded.
        QMap<QByteArray, QByteArray> form;
        // The status the peer answered with, and what it found wrong (empty when nothing).
        int status = 0;
        QByteArray fault;
    };

    // Instead of the peer's own answer on a route; the request is still checked and kept.
    struct Reply
    {
        // 0: the peer's own status and body (after the hold, when there is one).
        int status = 0;
        QByteArray body;
        // A redirect (status 301, 302, 303, 307 or 308) to this address, when set.
        QByteArray location;
        // Answers only when released or stopped.
        bool hold = false;
    };

    explicit OAuthPeer(const QStringList& dnsNames = {QStringLiteral("localhost")});
    ~OAuthPeer();
    OAuthPeer(const OAuthPeer&) = delete;
    OAuthPeer& operator=(const OAuthPeer&) = delete;

    bool listen();
    void stop();
    quint16 port() const;

    void setClient(const QByteArray& clientId, const QByteArray& clientSecret);
    // The user's answer to the authorization address: the address the browser is sent on
    // to, that is the redirect URI with a new code and the state, or with
    // "error=access_denied" when the user refuses; "error=invalid_request" when the
    // address lacks what the flow needs (empty when not even its redirect URI is usable).
    QUrl authorize(const QUrl& authorization, bool consent = true);
    // What the renewal accepts; each code exchange adds the refresh token it gives out.
    void addRefreshToken(const QByteArray& token);
    void revokeRefreshTokens();

    void script(const QByteArray& route, const Reply& reply);
    void unscript(const QByteArray& route);
    // Held answers go out now.
    void release();
    // Requests waiting on a hold.
    int held() const;

    QList<TokenRequest> requests() const;
    // Forgets the requests and the answered counts.
    void clear();
    QList<TokenRequest> requests(const QByteArray& route) const;
    // Requests whose answer has gone out.
    int answered(const QByteArray& route) const;
    // What the last successful exchange or renewal gave out.
    QByteArray lastAccessToken() const;
    QByteArray lastRefreshToken() const;
    QByteArray lastCode() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Peers
