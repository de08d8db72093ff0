#pragma once

#include "cloud/RestPool.h"
#include "cloud/http/Response.h"
#include "cloud/messages/Method.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class ErrorSender;

namespace Cloud::Messages {

// The one way out to the service's REST API: holds what every request needs (host,
// tokens, User-Agent, language, proof-of-work nonce, API version) and turns a path and a
// body into one HTTPS request with the full header set. Shared by every pool thread; the
// lock is held only while copying, never across a call.
class Sender
{
public:
    using TokensChanged = std::function<void(const std::string& accessToken, const std::string& authorizationData,
                                             const std::string& refreshToken)>;

    // The report id of failures that belong to no session.
    static const std::string cFakeID;

    static std::unique_ptr<Sender> makeSender(ErrorSender* errorSender);

    explicit Sender(ErrorSender* errorSender);
    ~Sender();
    Sender(const Sender&) = delete;
    Sender& operator=(const Sender&) = delete;

    // Both call onTokensChanged after releasing the lock; refreshTokens keeps the stored
    // authorization data.
    void setTokens(const std::string& accessToken, const std::string& authorizationData,
                   const std::string& refreshToken);
    void refreshTokens(const std::string& accessToken, const std::string& refreshToken);
    void resetTokens();
    std::string accessToken() const;
    std::string refreshToken() const;

    // The API host, without scheme or port.
    void setRemote(const std::string& host);
    std::string getRemote() const;
    void setApiVersion(const std::string& version);
    void setUserAgent(const std::string& userAgent);
    void setLanguage(const std::string& language);
    // -1: no "X-Nonce-17".
    void setNonce(std::int32_t nonce);

    // The host of the service's maintenance page: a request that ends there met maintenance.
    void setMaintenanceHost(const std::string& host);
    std::string maintenanceHost() const;
    // For the whole of each request, redirects included.
    void setRequestTimeout(std::chrono::milliseconds timeout);

    // A failed request's report, queued for the error reporter (cFakeID when the id is empty).
    void reportError(const std::string& reportId, const std::string& text);

    // One request to "/api/" + version + path. An empty apiVersion uses the stored one; a
    // nonce other than -1 is this request's own and goes in place of the stored one.
    template <typename M>
    Http::Response send(const std::string& path, const typename MethodInfo<M>::Body& body,
                        const std::string& apiVersion = {}, std::int32_t nonce = -1);

    // Where the REST work of the client runs.
    RestPool& pool() { return _pool; }

    // Assigned once by the application controller, before any sign-in.
    TokensChanged onTokensChanged;

private:
    ErrorSender* _errorSender;
    mutable std::mutex _lock;
    std::string _host;
    std::string _accessToken;
    std::string _authorizationData;
    std::string _refreshToken;
    std::string _userAgent;
    std::string _acceptLanguage = "en";
    std::string _hostWithPort = ":443";
    std::int32_t _nonce = -1;
    std::string _apiVersion = "v1";
    std::string _maintenanceHost;
    std::chrono::milliseconds _timeout;
    // Last: destroyed first, so no task outlives the fields it reads.
    RestPool _pool;
};

} // namespace Cloud::Messages
