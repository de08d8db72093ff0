/*
 * Carries the steps that requests share: renewing expired tokens, recognising maintenance,
 * reporting failures and parsing replies. Refreshes run one at a time under a process-wide mutex,
 * and a request that had to wait compares the token it used with the sender's current one to learn
 * whether the work is already done. A refused refresh clears the tokens under that mutex and calls
 * the logout handler only after releasing it.
 */
#include "cloud/actions/ActionBase.h"

#include "cloud/actions/IMaintenanceHandler.h"
#include "cloud/actions/IR401Handler.h"
#include "cloud/actions/ITooManyRequestsHandler.h"
#include "cloud/actions/LogSafe.h"
#include "cloud/actions/user/Login.h"
#include "cloud/http/Url.h"
#include "cloud/messages/Sender.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <optional>
#include <tuple>

namespace Cloud::Actions {

namespace {

std::mutex sRefreshMtx;
// Each use loads the pointer once into a local, so the null check and the call see the same
// handler even if it is removed in between. The handler object itself must outlive a call already
// under way.
std::atomic<IR401Handler*> s401Handler{nullptr};
std::atomic<IMaintenanceHandler*> sMaintenanceHandler{nullptr};
std::atomic<ITooManyRequestsHandler*> sTooManyRequestsHandler{nullptr};

using Tokens = std::tuple<std::string, std::string, std::string>;

// A refresh reply counts only with all three tokens as texts; anything else is a
// rejection of the session.
std::optional<Tokens> tokensOf(const std::string& body)
{
    // The false argument turns exceptions off: malformed text gives a discarded value, which fails
    // the object test below.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object())
        return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object())
        return std::nullopt;
    for (const char* key : {"access_token", "user_data", "refresh_token"}) {
        const auto field = data->find(key);
        if (field == data->end() || !field->is_string())
            return std::nullopt;
    }
    return Tokens{(*data)["access_token"].get<std::string>(), (*data)["user_data"].get<std::string>(),
                  (*data)["refresh_token"].get<std::string>()};
}

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

std::string lower(std::string value)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, and bytes above 127 are negative where char is signed.
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return value;
}

} // namespace

void ActionBase::setR401Handler(IR401Handler* handler)
{
    s401Handler.store(handler);
}

void ActionBase::setMaintenanceHandler(IMaintenanceHandler* handler)
{
    sMaintenanceHandler.store(handler);
}

void ActionBase::setTooManyRequestsHandler(ITooManyRequestsHandler* handler)
{
    sTooManyRequestsHandler.store(handler);
}

bool ActionBase::_performRefresh(Messages::Sender* sender, const std::string& host, const std::string& usedToken,
                                 const std::string& apiVersion)
{
    bool rejected = false;
    bool refreshed = false;
    {
        std::lock_guard<std::mutex> guard(sRefreshMtx);
        const std::string current = sender->accessToken();
        // Two requests sent with token A both get a 401: the first renews it to B, and the second,
        // let in afterwards, sees that A is not B and retries without asking the service. If
        // either token is empty, the difference proves no renewal, so the shortcut is not taken.
        if (!usedToken.empty() && !current.empty() && usedToken != current) {
            qInfo() << "Access token already refreshed by another request — retrying with it, not asking for a "
                       "second refresh";
            return true;
        }
        // Read under the lock, because an earlier holder may have replaced this token or cleared
        // it.
        const std::string refreshToken = sender->refreshToken();
        // Signed out while this request waited: nothing is left to renew.
        if (refreshToken.empty())
            return false;
        const auto [clientId, clientSecret] = User::Login::clientData(host);
        qInfo() << "Access token was expired, refreshing...";
        const nlohmann::json body = {
            {"client_id", clientId}, {"client_secret", clientSecret}, {"refresh_token", refreshToken}};
        // Sent on the Sender directly rather than as an Action, whose own 401 handling would come
        // back here and lock the same mutex again.
        const Http::Response response =
            sender->send<Messages::Method::POST>("/auth/refresh-token", body.dump(), apiVersion);

        if (response.status == 200) {
            if (const std::optional<Tokens> tokens = tokensOf(response.body)) {
                // The values expand in tuple order, access token, user data, refresh token, so
                // that order has to match the parameters of setTokens.
                std::apply([sender](const auto&... values) { sender->setTokens(values...); }, *tokens);
                qInfo() << "  Successfully refreshed. Repeat request.";
                refreshed = true;
            } else {
                qWarning().noquote() << "  Log out. Weird response:" << text(LogSafe::reply(response.body));
            }
        } else {
            qInfo() << "  Failed, status:" << response.status;
        }
        if (!refreshed) {
            // A 200 gets this far only when its body lacked the three tokens, so it counts as a
            // refusal like 400 and 401. A 503, by contrast, leaves the session alone.
            rejected = response.status == 400 || response.status == 401 || response.status == 200;
            // The rejected tokens go at once, so requests waiting here fail instead of
            // asking again with a refresh token the service has refused.
            if (rejected)
                sender->resetTokens();
            else
                qWarning() << "  Refresh failed without rejecting the token (status" << response.status
                           << ") — keeping the session, this request fails on its own";
        }
    }
    // Outside the lock: signing out may itself make requests, and one of them may get a 401.
    if (rejected) {
        if (IR401Handler* handler = s401Handler.load())
            handler->performLogout();
    }
    return refreshed;
}

void ActionBase::_performMaintenance()
{
    if (IMaintenanceHandler* handler = sMaintenanceHandler.load())
        handler->performMaintenance();
}

void ActionBase::_showTooManyRequests()
{
    if (ITooManyRequestsHandler* handler = sTooManyRequestsHandler.load())
        handler->showTooManyRequests();
}

bool ActionBase::_atMaintenance(const Messages::Sender* sender, const Http::Response& response)
{
    const std::string maintenanceHost = lower(sender->maintenanceHost());
    if (maintenanceHost.empty())
        return false;
    // An address that does not parse counts as not at maintenance. The comparison is exact and
    // only the configured host is lowercased here, so it relies on the parsed host being in lower
    // case.
    const std::optional<Http::Url> url = Http::Url::parse(response.url);
    return url && url->host == maintenanceHost;
}

void ActionBase::_failed(Messages::Sender* sender, const std::string& path, const Http::Response& response, bool report)
{
    // The log line and the report share these LogSafe forms, so neither gets the raw path or body.
    const std::string shownPath = LogSafe::path(path);
    const std::string reply = LogSafe::reply(response.body);
    qWarning().noquote() << "[Action failed]" << text(shownPath) << response.status << text(reply)
                         << text(response.reason) << text(response.error.message);
    // The warning above is still written for a 429; only the report is skipped.
    if (response.status == 429) {
        _showTooManyRequests();
        return;
    }
    if (report)
        sender->reportError(_reportId, shownPath + " " + reply + " " + response.reason + " " + response.error.message +
                                           " resultCode: " + std::to_string(response.status));
}

nlohmann::json ActionBase::_parse(const std::string& body)
{
    if (body.empty())
        return nullptr;
    nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    // Malformed or truncated text parses to a discarded value; callers get null instead, just as
    // for an empty body.
    return reply.is_discarded() ? nlohmann::json() : reply;
}

} // namespace Cloud::Actions
