/*
 * Keeps the connection settings and tokens of the service and builds each REST request from them.
 * Setters and getters share one mutex; send copies what it needs under that lock, releases it and
 * then blocks in Client::exec. A change made during a request therefore affects only later ones.
 * Token changes are passed on through onTokensChanged, also outside the lock.
 */
#include "cloud/messages/Sender.h"

#include "base/AppInfo.h"
#include "cloud/ErrorSender.h"
#include "cloud/messages/Client.h"

#include <QDebug>
#include <QString>

#include <tuple>

namespace Cloud::Messages {

namespace {

const std::string cAccept = "application/json";
// The service's own cookie; it stays with the service's host, like the credentials.
const std::string cCookie = "vantrelium_entrypoint_page=hello; vantrelium_entrypoint_source=vantrelium";

// Built at the first call and kept for the life of the process. The Latin-1 step leaves one byte
// per character, as suits a header value.
const std::string& userAgentText()
{
    static const std::string uaStr = QString::fromStdString(AppInfo::UserAgent(";")).toLatin1().toStdString();
    return uaStr;
}

} // namespace

const std::string Sender::cFakeID = "00000000-0000-0000-0000-000000000000";

std::unique_ptr<Sender> Sender::makeSender(ErrorSender* errorSender)
{
    const std::string& ua = userAgentText();
    qInfo().noquote() << "Using UA:" << QString::fromStdString(ua);
    auto sender = std::make_unique<Sender>(errorSender);
    sender->setUserAgent(ua);
    return sender;
}

Sender::Sender(ErrorSender* errorSender)
    : _errorSender(errorSender),
      _timeout(Client::cReqTimeout)
{
}

Sender::~Sender() = default;

// The copies let the callback run without the lock. The mutex is not recursive, so a callback that
// asked for accessToken() while it was held would block itself.
void Sender::setTokens(const std::string& accessToken, const std::string& authorizationData,
                       const std::string& refreshToken)
{
    std::tuple<std::string, std::string, std::string> copies;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _accessToken = accessToken;
        _authorizationData = authorizationData;
        _refreshToken = refreshToken;
        copies = {_accessToken, _authorizationData, _refreshToken};
    }
    if (onTokensChanged)
        std::apply(onTokensChanged, copies);
}

void Sender::refreshTokens(const std::string& accessToken, const std::string& refreshToken)
{
    std::tuple<std::string, std::string, std::string> copies;
    {
        std::lock_guard<std::mutex> guard(_lock);
        _accessToken = accessToken;
        _refreshToken = refreshToken;
        // Takes the authorization data as stored, so the callback still gets a full set of three.
        copies = {_accessToken, _authorizationData, _refreshToken};
    }
    if (onTokensChanged)
        std::apply(onTokensChanged, copies);
}

// Unlike the two methods above, this does not call onTokensChanged. Later requests go out without
// the token headers; the nonce stays.
void Sender::resetTokens()
{
    std::lock_guard<std::mutex> guard(_lock);
    _accessToken.clear();
    _authorizationData.clear();
    _refreshToken.clear();
}

std::string Sender::accessToken() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _accessToken;
}

std::string Sender::refreshToken() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _refreshToken;
}

void Sender::setRemote(const std::string& host)
{
    std::lock_guard<std::mutex> guard(_lock);
    _host = host;
    // A host given with its own port (a deployment's or the local service's) keeps it.
    const auto colon = host.rfind(':');
    // Only digits after the last colon count as a port. "example.com" becomes "example.com:443"
    // and "localhost:8443" stays as it is; in "[::1]" the last colon is followed by "1]", so it
    // becomes "[::1]:443".
    const bool hasPort = colon != std::string::npos && colon + 1 < host.size() &&
                         host.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
                         host.find(']', colon) == std::string::npos;
    _hostWithPort = hasPort ? host : host + ":443";
}

// Returns the host as it was given, without an added ":443".
std::string Sender::getRemote() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _host;
}

void Sender::setApiVersion(const std::string& version)
{
    std::lock_guard<std::mutex> guard(_lock);
    _apiVersion = version;
}

void Sender::setUserAgent(const std::string& userAgent)
{
    std::lock_guard<std::mutex> guard(_lock);
    _userAgent = userAgent;
}

void Sender::setLanguage(const std::string& language)
{
    std::lock_guard<std::mutex> guard(_lock);
    _acceptLanguage = language;
}

void Sender::setNonce(std::int32_t nonce)
{
    std::lock_guard<std::mutex> guard(_lock);
    _nonce = nonce;
}

// Only stored here for maintenanceHost() to return; send does not read it.
void Sender::setMaintenanceHost(const std::string& host)
{
    std::lock_guard<std::mutex> guard(_lock);
    _maintenanceHost = host;
}

std::string Sender::maintenanceHost() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _maintenanceHost;
}

void Sender::setRequestTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard<std::mutex> guard(_lock);
    _timeout = timeout;
}

// Does nothing when the sender was made without an error sender.
void Sender::reportError(const std::string& reportId, const std::string& text)
{
    if (_errorSender)
        _errorSender->post(reportId.empty() ? cFakeID : reportId, ErrorSender::CloudError, text);
}

template <typename M>
Http::Response Sender::send(const std::string& path, const typename MethodInfo<M>::Body& body,
                            const std::string& apiVersion, std::int32_t nonce)
{
    Http::Headers headers{{"Accept", cAccept}, {"Content-Type", MethodInfo<M>::contentType}};
    Http::Headers credentials{{"Cookie", cCookie}};
    std::string url;
    std::chrono::milliseconds timeout;
    {
        std::lock_guard<std::mutex> guard(_lock);
        url = "https://" + _hostWithPort + "/api/" + (apiVersion.empty() ? _apiVersion : apiVersion) + path;
        headers.emplace("Accept-Language", _acceptLanguage);
        if (!_userAgent.empty())
            headers.emplace("User-Agent", _userAgent);
        // An empty token leaves its header out altogether instead of sending it empty.
        if (!_accessToken.empty())
            credentials.emplace("Authorization", _accessToken);
        if (!_authorizationData.empty())
            credentials.emplace("Authorization-Data", _authorizationData);
        // With -1 passed and 7 stored, 7 is sent; with 9 passed, 9 is sent; with -1 in both places
        // there is no header. It travels with the credentials, so a redirect to another host drops
        // it.
        if (nonce == -1)
            nonce = _nonce;
        if (nonce != -1)
            credentials.emplace("X-Nonce-17", std::to_string(nonce));
        timeout = _timeout;
    }
    return Client::exec<M>(url, headers, credentials, body, timeout);
}

// As send is defined in this file, callers elsewhere can use only the method tags instantiated
// here.
template Http::Response Sender::send<Method::GET>(const std::string&, const std::string&, const std::string&,
                                                  std::int32_t);
template Http::Response Sender::send<Method::POST>(const std::string&, const std::string&, const std::string&,
                                                   std::int32_t);
template Http::Response Sender::send<Method::PATCH>(const std::string&, const std::string&, const std::string&,
                                                    std::int32_t);
template Http::Response Sender::send<Method::DELETE>(const std::string&, const std::string&, const std::string&,
                                                     std::int32_t);
template Http::Response Sender::send<Method::POST_MFD>(const std::string&, const Http::Multipart&, const std::string&,
                                                       std::int32_t);

} // namespace Cloud::Messages
