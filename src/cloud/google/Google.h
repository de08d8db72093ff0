#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(googleClient)

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace Cloud::Http {
struct Response;
}

namespace Core::Net {

// Google's sign-in for installed applications: the authorization code flow with PKCE
// (S256) and a loopback redirect on 127.0.0.1, the browser showing Google's page; and the
// renewal of an access token from a stored refresh token. Tokens, codes, the verifier and
// the client secret never reach a log line.
class Google : public QObject
{
    Q_OBJECT

public:
    // The deployment's OAuth client and Google's addresses, from the settings.
    struct Config
    {
        std::string clientId;
        std::string clientSecret;
        std::string authorizationEndpoint;
        std::string tokenEndpoint;
        std::string refreshEndpoint;
        // The page the browser moves on to once the sign-in has its answer.
        std::string successPage;
    };

    // How long a sign-in waits for the browser's answer, and each token request for Google.
    struct Limits
    {
        std::chrono::milliseconds signIn{std::chrono::minutes(5)};
        std::chrono::milliseconds exchange{std::chrono::seconds(15)};
        std::chrono::milliseconds refresh{std::chrono::seconds(15)};
    };

    explicit Google(QObject* parent = nullptr);
    // Ends a sign-in still waiting and waits until its start has returned.
    ~Google() override;

    void setConfig(const Config& config);
    void setLimits(const Limits& limits);

    // How a sign-in ended: with a token, cancelled or replaced by a later one (nothing to
    // tell), or failed (no browser, refused, no answer in time, no token from Google).
    enum class Outcome { Token, Cancelled, Failed };
    // One browser sign-in; blocks until it ends: with accessTokenReceived (emitted on this
    // thread before start returns), refused or ignored by the user, cancelled, replaced by
    // a later start, or out of time (then timeout is emitted). Runs on a pool task.
    Outcome start();
    // Ends the sign-in that is waiting, if any, without a token. Any thread.
    void cancel();
    // (new access token, the refresh token given); both empty on failure. Blocks for at
    // most the refresh limit; on success also emits accessTokenReceived.
    std::pair<QString, QString> refreshAccessToken(const QString& refreshToken);

    // bytes from the system's secure random source, base64url without padding.
    static QByteArray randomDataBase64Url(int bytes);
    // base64url without padding of SHA-256 of the verifier's text (RFC 7636, S256).
    static QByteArray codeChallenge(const QByteArray& verifier);

signals:
    // On the thread that completed the exchange or the renewal: receivers on other threads
    // get it queued.
    void accessTokenReceived(QByteArray accessToken, QByteArray refreshToken);
    // The browser gave no answer within the sign-in's limit.
    void timeout();

private:
    struct SignIn;
    enum class End { None, Code, Refused, Malformed, Cancelled };

    void _onResponse(SignIn& signIn, const httplib::Request& request, httplib::Response& response);
    // The first answer that ends a sign-in decides how it ends.
    void _end(SignIn& signIn, End end, const std::string& code);
    // True when it emitted the tokens.
    bool _performCodeExchange(const SignIn& signIn, const std::string& code, const Config& config,
                              std::chrono::milliseconds limit);
    static Cloud::Http::Response _postForm(const std::string& url, const std::string& form,
                                           std::chrono::milliseconds limit);

    std::mutex _lock;
    std::condition_variable _changed;
    Config _config;
    Limits _limits;
    // The sign-in waiting for the browser; its record outlives its server.
    std::shared_ptr<SignIn> _current;
    int _running = 0;
};

} // namespace Core::Net
