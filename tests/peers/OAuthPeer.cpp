/*
 * Plays an OAuth authorization server with PKCE for tests. authorize stands in for the browser and
 * the consent page without any network: it checks the authorization URL, stores a grant and
 * returns the redirect with a code. The client then posts to the HTTPS server's exchange or
 * refresh route, where handle records the request, lets answer judge it and applies a scripted
 * reply if there is one. The server's handlers and the public methods share grants, tokens,
 * scripts and records under one mutex. A held reply waits on a condition variable until release or
 * stop.
 */
#include "peers/OAuthPeer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Peers {

namespace {

// Compared as a whole string in authorize, so the same scopes in another order are refused.
const QString cScope = QStringLiteral("openid profile email");
// As Google gives them, with the characters a client must encode to send them on.
const QByteArray cCodePrefix = "4/0A+c&d#e%";
const QByteArray cAccessPrefix = "ya29.a0+Acc/ess=";
const QByteArray cRefreshPrefix = "1//0g&Re+fresh#";

// What authorize promised for one code. The exchange must come with the same redirect address and
// client, and with the verifier behind the challenge.
struct Grant
{
    QByteArray redirectUri;
    QByteArray challenge;
    QByteArray clientId;
    bool used = false;
};

// The error form of OAuth 2.0: a fixed code for programs and a text for people.
QByteArray errorBody(const char* error, const char* description)
{
    return QJsonDocument(
               QJsonObject{{"error", QLatin1String(error)}, {"error_description", QLatin1String(description)}})
        .toJson(QJsonDocument::Compact);
}

// PKCE's encoding, without padding: the 32 bytes of a SHA-256 become 43 characters, the length
// authorize asks of a challenge.
QByteArray base64Url(const QByteArray& data)
{
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

} // namespace

struct OAuthPeer::Private
{
    QStringList dnsNames;
    QTemporaryDir identityDir;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;

    // Guards the fields from here down. Those above belong to the thread that calls listen and
    // stop.
    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    // Counts the calls of release. A held request waits for the number to change, so one release
    // frees all requests held at that moment and none that come later.
    int releases = 0;
    int holding = 0;
    QByteArray clientId;
    QByteArray clientSecret;
    std::map<QByteArray, Grant> grants;
    std::set<QByteArray> refreshTokens;
    std::map<QByteArray, Reply> scripts;
    std::map<QByteArray, int> answered;
    QList<TokenRequest> requests;
    // One running number for codes and both kinds of token, so no two are alike. A first sign-in
    // gives code 1, refresh token 2 and access token 3; a refresh after it gives access token 4.
    int issued = 0;
    QByteArray lastAccess;
    QByteArray lastRefresh;
    QByteArray lastCode;

    QByteArray field(const TokenRequest& request, const char* name) const { return request.form.value(name); }

    // The peer's own answer; called under the lock.
    void answer(TokenRequest& request, int& status, QByteArray& body)
    {
        // Leaves the reason in the request as well, so a test can read why the peer objected even
        // when a script replaced the reply. An accepted request keeps an empty fault.
        const auto fail = [&](int code, const char* error, const char* description) {
            status = code;
            body = errorBody(error, description);
            request.fault = description;
        };
        if (!request.contentType.startsWith("application/x-www-form-urlencoded"))
            return fail(400, "invalid_request", "Not a form body.");
        const bool exchange = request.route == cExchangeRoute;
        const QByteArray grantType = field(request, "grant_type");
        if (grantType != (exchange ? "authorization_code" : "refresh_token"))
            return fail(400, "unsupported_grant_type", "Invalid grant_type.");
        // The empty check matters before setClient: a request without client items would otherwise
        // match the empty fields.
        if (field(request, "client_id") != clientId || field(request, "client_secret") != clientSecret ||
            clientId.isEmpty())
            return fail(401, "invalid_client", "The OAuth client was not found.");
        QJsonObject reply{{"expires_in", 3599}, {"scope", cScope}, {"token_type", QStringLiteral("Bearer")}};
        if (exchange) {
            const auto grant = grants.find(field(request, "code"));
            if (grant == grants.end() || grant->second.used)
                return fail(400, "invalid_grant", "Malformed auth code.");
            // The code is spent before the remaining checks, so an exchange that fails on its
            // redirect address or verifier cannot be repeated with the same code.
            grant->second.used = true;
            if (grant->second.redirectUri != field(request, "redirect_uri"))
                return fail(400, "redirect_uri_mismatch", "Bad Request");
            // Differs when setClient was called between the authorization and the exchange.
            if (grant->second.clientId != field(request, "client_id"))
                return fail(400, "invalid_grant", "Code issued to another client.");
            const QByteArray verifier = field(request, "code_verifier");
            // PKCE allows a verifier of 43 to 128 characters. Its hash must give the challenge
            // that came with the authorization.
            if (verifier.size() < 43 || verifier.size() > 128 ||
                base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)) != grant->second.challenge)
                return fail(400, "invalid_grant", "Invalid code verifier.");
            if (!request.form.contains("scope"))
                return fail(400, "invalid_request", "No scope item.");
            lastCode = grant->first;
            lastRefresh = cRefreshPrefix + QByteArray::number(++issued);
            refreshTokens.insert(lastRefresh);
            reply.insert("refresh_token", QString::fromLatin1(lastRefresh));
            reply.insert("id_token", QStringLiteral("header.payload.signature"));
        } else if (refreshTokens.count(field(request, "refresh_token")) == 0) {
            return fail(400, "invalid_grant", "Token has been expired or revoked.");
        }
        lastAccess = cAccessPrefix + QByteArray::number(++issued);
        reply.insert("access_token", QString::fromLatin1(lastAccess));
        status = 200;
        body = QJsonDocument(reply).toJson(QJsonDocument::Compact);
    }

    void handle(const httplib::Request& in, httplib::Response& out, const QByteArray& route)
    {
        TokenRequest request;
        request.route = route;
        const QByteArray host = QByteArray::fromStdString(in.get_header_value("Host"));
        // Keeps the name alone, as the port changes from run to run: "name:8443" becomes "name".
        request.host = host.contains(':') ? host.left(host.indexOf(':')) : host;
        request.contentType = QByteArray::fromStdString(in.get_header_value("Content-Type"));
        request.accept = QByteArray::fromStdString(in.get_header_value("Accept"));
        request.body = QByteArray::fromStdString(in.body);
        // When a name is repeated, the first value stays.
        for (const auto& [name, value] : in.params) {
            if (!request.form.contains(QByteArray::fromStdString(name)))
                request.form.insert(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        }
        int status = 500;
        QByteArray body;
        Reply scripted;
        bool isScripted = false;
        {
            // A unique_lock, because the wait below must let go of the mutex; otherwise release,
            // held and the other requests would be stuck behind a held one.
            std::unique_lock<std::mutex> lock(mutex);
            // Runs for scripted replies too, with all its effects. An exchange scripted to fail
            // with 503 still spends its code, and the client's next try with that code gets
            // invalid_grant.
            answer(request, status, body);
            const auto it = scripts.find(route);
            if (it != scripts.end()) {
                scripted = it->second;
                isScripted = true;
                // A script with status 0 keeps the peer's own answer, which allows a hold without
                // changing the reply.
                if (scripted.status != 0) {
                    status = scripted.status;
                    body = scripted.body;
                }
            }
            request.status = status;
            // Recorded before the hold, so a test can look at a request while its reply is still
            // held back.
            requests << request;
            if (isScripted && scripted.hold) {
                ++holding;
                // Taken under the lock, so a release cannot slip in between this and the wait. The
                // scripted reply is a copy, and changing or removing the script does not free a
                // request already held.
                const int seen = releases;
                released.wait(lock, [&] { return stopping || releases != seen; });
                --holding;
            }
            // Counted after the hold, unlike the record in requests: a held request is in the list
            // but not yet among the answered.
            ++answered[route];
        }
        if (isScripted && !scripted.location.isEmpty()) {
            out.set_redirect(scripted.location.toStdString(), scripted.status);
            return;
        }
        out.status = status;
        if (!body.isEmpty())
            out.set_content(body.toStdString(), "application/json; charset=utf-8");
    }
};

OAuthPeer::OAuthPeer(const QStringList& dnsNames)
    : d(std::make_unique<Private>())
{
    d->dnsNames = dnsNames;
}

OAuthPeer::~OAuthPeer()
{
    stop();
}

bool OAuthPeer::listen()
{
    // Once created, the server stays set even if a later step fails, and stop has to clear it
    // before another listen.
    if (d->server)
        return false;
    const TestCa::ServerIdentity identity = TestCa::instance().issue(d->dnsNames, {QStringLiteral("127.0.0.1")});
    // httplib reads its identity from files: a private folder that lives as long as the peer.
    const QString certPath = d->identityDir.filePath(QStringLiteral("oauth.crt"));
    const QString keyPath = d->identityDir.filePath(QStringLiteral("oauth.key"));
    QFile cert(certPath);
    QFile key(keyPath);
    if (!cert.open(QIODevice::WriteOnly) || !key.open(QIODevice::WriteOnly))
        return false;
    cert.write(identity.cert.toPem());
    key.write(identity.key.toPem());
    // Closing writes out what QFile still buffers; the server reads both files in its constructor.
    cert.close();
    key.close();
    d->server = std::make_unique<httplib::SSLServer>(QFile::encodeName(certPath).constData(),
                                                     QFile::encodeName(keyPath).constData());
    if (!d->server->is_valid())
        return false;
    d->server->set_tcp_nodelay(true);
    // The handlers live in the server and use this plain pointer. stop joins the thread and
    // destroys the server while Private still exists.
    Private* p = d.get();
    for (const char* route : {cExchangeRoute, cRefreshRoute}) {
        const QByteArray name(route);
        d->server->Post(route,
                        [p, name](const httplib::Request& in, httplib::Response& out) { p->handle(in, out, name); });
    }
    // Binding here, before the thread starts, makes the port known by the time listen returns.
    d->port = d->server->bind_to_any_port("127.0.0.1");
    if (d->port <= 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // A stop leaves this set, and with it a hold after a new listen would not wait.
        d->stopping = false;
    }
    httplib::SSLServer* server = d->server.get();
    d->thread = std::thread([server] { server->listen_after_bind(); });
    // A stop before the loop runs would be lost.
    for (int i = 0; i < 500 && !server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server->is_running();
}

void OAuthPeer::stop()
{
    if (!d->server)
        return;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        // Held handlers must be let go before the join below, or it would wait for them without
        // end.
        d->stopping = true;
    }
    d->released.notify_all();
    d->server->stop();
    // There is no thread to join when listen failed before starting one.
    if (d->thread.joinable())
        d->thread.join();
    d->server.reset();
}

quint16 OAuthPeer::port() const
{
    // 0 before the first listen; after a stop it still gives the last port.
    return quint16(d->port);
}

void OAuthPeer::setClient(const QByteArray& clientId, const QByteArray& clientSecret)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->clientId = clientId;
    d->clientSecret = clientSecret;
}

QUrl OAuthPeer::authorize(const QUrl& authorization, bool consent)
{
    const QUrlQuery query(authorization);
    const auto value = [&query](const char* name) {
        // QUrlQuery does not turn a plus sign into a space, so the spaces of the scope have to
        // arrive as %20.
        return query.queryItemValue(QLatin1String(name), QUrl::FullyDecoded).toUtf8();
    };
    const QByteArray redirectUri = value("redirect_uri");
    static const QRegularExpression loopback(QStringLiteral("^http://127\\.0\\.0\\.1:[0-9]{1,5}/$"));
    static const QRegularExpression base64url(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
    // Without a loopback address to return to, there is no redirect at all, not even one with an
    // error: the result is an empty URL.
    if (!loopback.match(QString::fromLatin1(redirectUri)).hasMatch())
        return {};
    const QByteArray state = value("state");
    const QByteArray challenge = value("code_challenge");
    QByteArray items;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        const bool wellFormed = value("response_type") == "code" && value("scope") == cScope.toUtf8() &&
                                value("code_challenge_method") == "S256" && value("client_id") == d->clientId &&
                                !state.isEmpty() && base64url.match(QString::fromLatin1(challenge)).hasMatch();
        // A malformed request is reported as such even when consent is refused.
        if (!wellFormed) {
            items = "error=invalid_request";
        } else if (!consent) {
            items = "error=access_denied";
        } else {
            const QByteArray code = cCodePrefix + QByteArray::number(++d->issued);
            d->grants[code] = Grant{redirectUri, challenge, d->clientId, false};
            // The code holds characters such as & and # that would cut the query short if they
            // were not encoded.
            items = "code=" + code.toPercentEncoding() + "&scope=" + cScope.toUtf8().toPercentEncoding();
        }
    }
    return QUrl::fromEncoded(redirectUri + "?state=" + state.toPercentEncoding() + "&" + items, QUrl::StrictMode);
}

void OAuthPeer::addRefreshToken(const QByteArray& token)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->refreshTokens.insert(token);
}

void OAuthPeer::revokeRefreshTokens()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->refreshTokens.clear();
}

void OAuthPeer::script(const QByteArray& route, const Reply& reply)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Stays in force for each later request on the route until it is replaced or unscripted.
    d->scripts[route] = reply;
}

void OAuthPeer::unscript(const QByteArray& route)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts.erase(route);
}

void OAuthPeer::release()
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        ++d->releases;
    }
    d->released.notify_all();
}

int OAuthPeer::held() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->holding;
}

QList<OAuthPeer::TokenRequest> OAuthPeer::requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

QList<OAuthPeer::TokenRequest> OAuthPeer::requests(const QByteArray& route) const
{
    QList<TokenRequest> matching;
    // Takes its copy through the other overload and must not lock here: the mutex is not
    // recursive.
    for (const TokenRequest& request : requests()) {
        if (request.route == route)
            matching << request;
    }
    return matching;
}

void OAuthPeer::clear()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Only the records go. Grants, tokens, scripts and the running number stay, so a client that
    // is signed in can go on. A request held during the call still counts as answered once it is
    // released.
    d->requests.clear();
    d->answered.clear();
}

int OAuthPeer::answered(const QByteArray& route) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->answered.find(route);
    return it == d->answered.end() ? 0 : it->second;
}

QByteArray OAuthPeer::lastAccessToken() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->lastAccess;
}

QByteArray OAuthPeer::lastRefreshToken() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->lastRefresh;
}

QByteArray OAuthPeer::lastCode() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->lastCode;
}

} // namespace Peers
