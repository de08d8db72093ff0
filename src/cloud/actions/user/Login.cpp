/*
 * Builds the sign-in body and keeps the client credentials by host. configure replaces both
 * globals under the lock, and find copies a pair out under it, so no reference outlives the lock.
 * clientData and signInKeys both rest on find and do their logging after it has released the lock.
 */
#include "cloud/actions/user/Login.h"

#include <QDebug>

#include <mutex>

namespace Cloud::Actions::User {

namespace {

const char* const cMissingKeys = "Login: cannot find keys for server: %s";
const char* const cDevelopmentHost = "localhost";

// Written at start-up (and by tests), read by every sign-in and token refresh.
std::mutex gLock;
ServerKeys gCloudServer;
std::vector<ServerKeys> gKeys;

// An empty optional keeps an unknown host apart from one configured with empty credentials.
std::optional<std::pair<std::string, std::string>> find(const std::string& host)
{
    std::lock_guard<std::mutex> guard(gLock);
    if (host == gCloudServer.host)
        return std::make_pair(gCloudServer.clientId, gCloudServer.clientSecret);
    for (const ServerKeys& row : gKeys) {
        if (row.host == host)
            return std::make_pair(row.clientId, row.clientSecret);
    }
    return std::nullopt;
}

} // namespace

Login::Login(const std::string& email, const std::string& password, const std::string& host)
    : Action("/auth/login")
{
    nlohmann::json body = {{"email", email}, {"password", password}};
    // For "localhost" the body holds only email and password; for an unknown host both client
    // members are present but empty.
    if (const auto keys = signInKeys(host, cMissingKeys)) {
        body["client_id"] = keys->first;
        body["client_secret"] = keys->second;
    }
    _body = body.dump();
}

void Login::configure(const ServerKeys& cloudServer, const std::vector<ServerKeys>& keys)
{
    std::lock_guard<std::mutex> guard(gLock);
    gCloudServer = cloudServer;
    gKeys = keys;
}

std::pair<std::string, std::string> Login::clientData(const std::string& host)
{
    if (auto keys = find(host))
        return *keys;
    qWarning(cMissingKeys, host.c_str());
    return {};
}

std::optional<std::pair<std::string, std::string>> Login::signInKeys(const std::string& host,
                                                                     const char* missingWarning)
{
    // Tested before the tables, so a configured row for "localhost" has no effect here.
    if (host == cDevelopmentHost)
        return std::nullopt;
    if (auto keys = find(host))
        return keys;
    // The caller's text is the format itself: it must hold one %s and no other conversion.
    qWarning(missingWarning, host.c_str());
    return std::make_pair(std::string(), std::string());
}

} // namespace Cloud::Actions::User
