/*
 * Runs a browser sign-in from a blocking call and renews access tokens. A start publishes its
 * record, serves a loopback address, opens the browser and sleeps until an answer, a cancel, a
 * later start or the time limit ends the record; then it stops the server and exchanges the code
 * for tokens. The server's workers run the handler and hand the result over through the record,
 * under the object's lock and condition variable. The lock is not held during network requests or
 * signals.
 */
#include "cloud/google/Google.h"

#include "base/ThreadName.h"
#include "cloud/http/Query.h"
#include "cloud/http/Transfer.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QUrl>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <atomic>
#include <optional>
#include <thread>

Q_LOGGING_CATEGORY(googleClient, "Google Client")

namespace Core::Net {

namespace {

using Clock = std::chrono::steady_clock;
using Cloud::Http::Query;

// The redirect URI built in start spells this address out again, so the two must change together.
const char* const cLoopbackAddress = "127.0.0.1";
const char* const cAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
// Enough for a browser's request beside the connections it opens ahead.
constexpr size_t cListenerThreads = 4;
// An idle connection a browser opened ahead holds a worker no longer than this after the
// sign-in ended.
constexpr time_t cIdleConnectionSeconds = 1;

// The server's workers run the handlers: each names the thread it runs on.
class ListenerPool : public httplib::ThreadPool
{
public:
    ListenerPool()
        : ThreadPool(cListenerThreads)
    {
    }
    void enqueue(std::function<void()> task) override
    {
        // The pool creates its threads itself, so the name is set from inside each task; setting
        // it again on the same worker does no harm.
        ThreadPool::enqueue([task = std::move(task)] {
            setCurrentThreadName("vtrl-google");
            task();
        });
    }
};

// One pass over the input, so the "&" of an inserted entity is not escaped again: a&"b" becomes
// a&amp;&quot;b&quot;. Single quotes pass unchanged, so in an attribute the result needs double
// quotes around it.
std::string htmlEscaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string returnPage(const std::string& successPage)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0; url=" +
           htmlEscaped(successPage) +
           "\"><title>Vantrelium</title></head><body>Please return to the app.</body></html>";
}

const std::string cIgnoredPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Vantrelium</title></head>"
                                 "<body>This is not the sign-in the app is waiting for.</body></html>";

// The access token, and the refresh token when there is one, of a successful token reply.
std::optional<std::pair<std::string, std::string>> tokensOf(const Cloud::Http::Response& response)
{
    if (response.status < 200 || response.status > 299)
        return std::nullopt;
    // Parsing without exceptions turns a broken body into a discarded value, which the object
    // check below rejects like a list or a bare string.
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object())
        return std::nullopt;
    const auto access = reply.find("access_token");
    if (access == reply.end() || !access->is_string())
        return std::nullopt;
    // A missing refresh token is no failure: the second text is then empty, and callers must
    // expect that.
    const auto refresh = reply.find("refresh_token");
    return std::make_pair(access->get<std::string>(),
                          refresh != reply.end() && refresh->is_string() ? refresh->get<std::string>() : std::string());
}

QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), int(text.size()));
}

} // namespace

// One sign-in: its loopback server and the values the browser's answer must match. The
// values are written before the server serves and only read afterwards; the end and the
// code are guarded by the object's lock.
struct Google::SignIn
{
    httplib::Server server;
    // Goes out in the authorization address and must come back unchanged in the answer.
    QByteArray state;
    // The browser sees only its hash; the text itself goes out with the token request.
    QByteArray verifier;
    std::string redirectUri;
    std::string page;
    // Leaves None once and then stays: each writer checks for None under the lock first.
    End end = End::None;
    std::string code;
};

Google::Google(QObject* parent)
    : QObject(parent)
{
}

Google::~Google()
{
    // A replaced start may still be finishing while _current names a later one, so the wait is for
    // the count of running starts, not for the record. A start already exchanging its code is
    // waited for too.
    std::unique_lock<std::mutex> lock(_lock);
    if (_current && _current->end == End::None)
        _current->end = End::Cancelled;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _running == 0; });
}

void Google::setConfig(const Config& config)
{
    // A start or a refresh copies the values when it begins, so a change reaches the next one and
    // not one under way.
    std::lock_guard<std::mutex> guard(_lock);
    _config = config;
}

void Google::setLimits(const Limits& limits)
{
    std::lock_guard<std::mutex> guard(_lock);
    _limits = limits;
}

QByteArray Google::randomDataBase64Url(int count)
{
    // The buffer starts uninitialized, so after a failed fill it must not be used; the empty
    // result tells callers to give up.
    QByteArray data(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(data.data()), count) != 1)
        return {};
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Hashes the verifier's base64url characters, not the random bytes behind them, because the token
// request sends those characters. The 32 byte digest becomes 43 characters.
QByteArray Google::codeChallenge(const QByteArray& verifier)
{
    return QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

Google::Outcome Google::start()
{
    auto signIn = std::make_shared<SignIn>();
    Config config;
    Limits limits;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // A new sign-in replaces the one waiting: that one ends without a token.
        if (_current && _current->end == End::None)
            _current->end = End::Cancelled;
        _current = signIn;
        // Counted in the same locked step that publishes the record, so the destructor cannot slip
        // between the two and miss this start.
        ++_running;
        config = _config;
        limits = _limits;
    }
    _changed.notify_all();
    // Covers each return below. The record is cleared only if it is still this one, or a later
    // sign-in would lose its own. Notifying under the lock keeps a waiting destructor from
    // destroying the condition variable before the call is over.
    const auto done = qScopeGuard([this, &signIn] {
        std::lock_guard<std::mutex> guard(_lock);
        if (_current == signIn)
            _current.reset();
        --_running;
        _changed.notify_all();
    });

    // 32 bytes give 43 characters without padding, the shortest verifier PKCE allows.
    signIn->state = randomDataBase64Url(32);
    signIn->verifier = randomDataBase64Url(32);
    if (signIn->state.isEmpty() || signIn->verifier.isEmpty()) {
        qCWarning(googleClient) << "No secure random values for the sign-in";
        return Outcome::Failed;
    }
    signIn->page = returnPage(config.successPage);
    // The handlers are stored in the server, which is part of the record: a shared pointer
    // captured there would keep the record alive through itself. The plain pointer holds because
    // start joins the listener before it lets go of the record.
    SignIn* raw = signIn.get();
    signIn->server.new_task_queue = [] { return new ListenerPool; };
    // One request per connection: a worker is free again after its answer instead of waiting for a
    // second request.
    signIn->server.set_keep_alive_max_count(1);
    signIn->server.set_keep_alive_timeout(cIdleConnectionSeconds);
    signIn->server.set_read_timeout(cIdleConnectionSeconds, 0);
    signIn->server.Get("/", [this, raw](const httplib::Request& request, httplib::Response& response) {
        _onResponse(*raw, request, response);
    });
    // The system picks a free port. Binding comes before the address is built, since the redirect
    // URI has to contain the port.
    const int port = signIn->server.bind_to_any_port(cLoopbackAddress);
    if (port <= 0) {
        qCWarning(googleClient) << "Cannot listen on" << cLoopbackAddress << "for the sign-in";
        return Outcome::Failed;
    }
    signIn->redirectUri = "http://127.0.0.1:" + std::to_string(port) + "/";
    qCInfo(googleClient).noquote() << "Redirect URI:" << QString::fromStdString(signIn->redirectUri);

    // Set when the serving loop returns; without it, a loop that fails at once would leave the
    // wait below spinning for ever.
    std::atomic<bool> listenerEnded{false};
    std::thread listener([raw, &listenerEnded] {
        setCurrentThreadName("vtrl-google");
        raw->server.listen_after_bind();
        listenerEnded = true;
    });
    // A stop before the loop runs would be lost.
    while (!signIn->server.is_running() && !listenerEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    bool serving = true;
    // Called before the exchange and again by the guard below for the early returns; the flag lets
    // only the first call reach the server.
    const auto stopServing = [&] {
        if (serving)
            signIn->server.stop();
        serving = false;
    };
    // Declared after the guard that lowers the running count, so it runs before it: the listener
    // thread has ended before the destructor can go on or the record goes away.
    const auto joined = qScopeGuard([&] {
        stopServing();
        listener.join();
    });

    Query query;
    query.add("response_type", "code")
        .add("scope", "openid profile email")
        .add("redirect_uri", signIn->redirectUri)
        .add("client_id", config.clientId)
        .add("state", signIn->state.toStdString())
        .add("code_challenge", codeChallenge(signIn->verifier).toStdString())
        .add("code_challenge_method", "S256");
    // An endpoint that already has a query gets its items extended with "&"; a second "?" would
    // become part of a value.
    const char separator = config.authorizationEndpoint.find('?') == std::string::npos ? '?' : '&';
    const QUrl authorization =
        QUrl::fromEncoded(bytes(config.authorizationEndpoint + separator + query.text()), QUrl::StrictMode);
    // The server is already running here, so even an immediate redirect finds it listening.
    if (!authorization.isValid() || !QDesktopServices::openUrl(authorization)) {
        qCWarning(googleClient) << "Cannot open the browser for the sign-in";
        return Outcome::Failed;
    }
    qCInfo(googleClient) << "Listening on port" << port;

    End end = End::None;
    std::string code;
    {
        std::unique_lock<std::mutex> lock(_lock);
        // The condition is checked before sleeping, so a cancel that came during the setup ends
        // the wait at once.
        _changed.wait_until(lock, Clock::now() + limits.signIn, [&] { return signIn->end != End::None; });
        // Out of time: the record is closed so that a late answer changes nothing, while the local
        // value stays None to tell this case from a cancel.
        if (signIn->end == End::None)
            signIn->end = End::Cancelled;
        else
            end = signIn->end;
        code = std::move(signIn->code);
    }
    // No further browser requests are taken while the token request runs.
    stopServing();
    qCInfo(googleClient) << "Server stopped";
    if (end == End::None) {
        qCWarning(googleClient) << "No answer from the browser in" << limits.signIn.count() << "ms; sign-in ended";
        emit timeout();
    } else if (end == End::Cancelled) {
        qCInfo(googleClient) << "Sign-in cancelled";
        return Outcome::Cancelled;
    } else if (end == End::Code) {
        return _performCodeExchange(*signIn, code, config, limits.exchange) ? Outcome::Token : Outcome::Failed;
    }
    // Reached after a timeout, a refusal and a malformed answer.
    return Outcome::Failed;
}

void Google::cancel()
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Once the record holds a code this does nothing: an exchange under way runs to its end.
        if (_current && _current->end == End::None)
            _current->end = End::Cancelled;
    }
    _changed.notify_all();
}

// Only an answer that carries this sign-in's state can end it: anything else (another
// page's request, a stale or forged redirect) is turned away and the listener goes on
// waiting. The browser gets its page before the code is exchanged.
void Google::_onResponse(SignIn& signIn, const httplib::Request& request, httplib::Response& response)
{
    // The address of this page carries the code, so the browser is told to store nothing.
    response.set_header("Cache-Control", "no-store");
    const bool hasState = request.has_param("state");
    if (!hasState || bytes(request.get_param_value("state")) != signIn.state) {
        if (hasState)
            qCWarning(googleClient) << "Received request with invalid state:"
                                    << QString::fromStdString(request.get_param_value("state"));
        else
            qCWarning(googleClient) << "Malformed auth response." << QString::fromStdString(request.path);
        response.status = 400;
        response.set_content(cIgnoredPage, "text/html");
        return;
    }

    End end = End::Malformed;
    std::string code;
    // Checked before the code: an answer with both counts as refused.
    if (request.has_param("error")) {
        qCWarning(googleClient) << "Failed:" << QString::fromStdString(request.get_param_value("error"));
        end = End::Refused;
    } else if (request.has_param("code")) {
        qCInfo(googleClient) << "Authorization code received";
        end = End::Code;
        code = request.get_param_value("code");
    } else {
        qCWarning(googleClient) << "Malformed auth response." << QString::fromStdString(request.path);
    }
    // The provider and the release run after this handler has returned, so they refer to the
    // record's page and not to a local copy.
    const std::string& page = signIn.page;
    // The release runs once the page is written (or the browser went away): only then
    // does the sign-in end and the exchange begin.
    response.set_content_provider(
        page.size(), "text/html",
        [&page](size_t offset, size_t length, httplib::DataSink& sink) {
            return sink.write(page.data() + offset, length);
        },
        [this, &signIn, end, code](bool) { _end(signIn, end, code); });
}

void Google::_end(SignIn& signIn, End end, const std::string& code)
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Repeated answers with the right state, or one after a cancel, find the end already set
        // and cannot replace the code.
        if (signIn.end != End::None)
            return;
        signIn.end = end;
        signIn.code = code;
    }
    _changed.notify_all();
}

bool Google::_performCodeExchange(const SignIn& signIn, const std::string& code, const Config& config,
                                  std::chrono::milliseconds limit)
{
    qCInfo(googleClient) << "Exchange tokens...";
    Query form;
    form.add("code", code)
        .add("redirect_uri", signIn.redirectUri)
        .add("client_id", config.clientId)
        .add("code_verifier", signIn.verifier.toStdString())
        .add("client_secret", config.clientSecret)
        .add("scope", "")
        .add("grant_type", "authorization_code");
    const Cloud::Http::Response response = _postForm(config.tokenEndpoint, form.text(), limit);
    if (response.status == 0) {
        qCWarning(googleClient) << "Failed to obtain access tokens:" << response.error.code;
        return false;
    }
    qCInfo(googleClient) << "Received response:" << response.status;
    const auto tokens = tokensOf(response);
    if (!tokens) {
        qCWarning(googleClient) << "Failed to obtain access tokens:" << response.status;
        return false;
    }
    qCInfo(googleClient) << "Access tokens received";
    // The second value is empty when the reply had no refresh token.
    emit accessTokenReceived(bytes(tokens->first), bytes(tokens->second));
    return true;
}

std::pair<QString, QString> Google::refreshAccessToken(const QString& refreshToken)
{
    Config config;
    std::chrono::milliseconds limit;
    {
        // Copied out so that the lock is free while the request blocks; cancel and a new start
        // need it.
        std::lock_guard<std::mutex> guard(_lock);
        config = _config;
        limit = _limits.refresh;
    }
    Query form;
    form.add("client_id", config.clientId)
        .add("client_secret", config.clientSecret)
        .add("grant_type", "refresh_token")
        .add("refresh_token", refreshToken.toStdString());
    qCInfo(googleClient) << "Refreshing Google access token...";
    const Cloud::Http::Response response = _postForm(config.refreshEndpoint, form.text(), limit);
    if (response.status == 0) {
        qCWarning(googleClient) << "Failed to refresh access tokens:" << response.error.code;
        return {};
    }
    const auto tokens = tokensOf(response);
    if (!tokens) {
        qCWarning(googleClient) << "Failed to refresh access tokens:" << response.status;
        return {};
    }
    qCInfo(googleClient) << "Google access token refreshed";
    // A refresh token in the reply is ignored: receivers and the caller get back the one passed
    // in.
    emit accessTokenReceived(bytes(tokens->first), refreshToken.toLatin1());
    return {QString::fromStdString(tokens->first), refreshToken};
}

// Only to the token endpoint's own host over https: a redirect elsewhere would hand the
// code, the verifier and the secret to another server.
Cloud::Http::Response Google::_postForm(const std::string& url, const std::string& form,
                                        std::chrono::milliseconds limit)
{
    // Uses no member state, so both callers run it without the lock and pass their own copies and
    // limit.
    Cloud::Http::Request request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Accept", cAccept}, {"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = form;
    request.timeout = limit;
    request.sameOriginOnly = true;
    return Cloud::Http::Transfer::perform(request);
}

} // namespace Core::Net
