/*
 * Keeps client credentials by host behind one lock: configure replaces them all, and clientData
 * returns copies. Login holds separate tables of its own, so configuring one class does not
 * configure the other.
 */
#include "cloud/actions/user/ClientKeys.h"

#include <QDebug>

#include <mutex>

namespace Cloud::Actions::User {

namespace {

// Written at start-up (and by tests), read by every token refresh.
std::mutex gLock;
ServerKeys gCloudServer;
std::vector<ServerKeys> gKeys;

} // namespace

void ClientKeys::configure(const ServerKeys& cloudServer, const std::vector<ServerKeys>& keys)
{
    std::lock_guard<std::mutex> guard(gLock);
    gCloudServer = cloudServer;
    gKeys = keys;
}

std::pair<std::string, std::string> ClientKeys::clientData(const std::string& host)
{
    {
        std::lock_guard<std::mutex> guard(gLock);
        // The default host wins even when a row names the same host.
        if (host == gCloudServer.host)
            return {gCloudServer.clientId, gCloudServer.clientSecret};
        for (const ServerKeys& row : gKeys) {
            if (row.host == host)
                return {row.clientId, row.clientSecret};
        }
    }
    // The lock was released with the inner block, so logging does not hold it.
    qWarning("Login: cannot find keys for server: %s", host.c_str());
    return {};
}

} // namespace Cloud::Actions::User
