/*
 * Keeps one table for the whole process, with a lock around each access because the methods are
 * static.
 */
#include "cloud/http/HostOverrides.h"

#include <map>
#include <mutex>
#include <utility>

namespace Cloud::Http {

namespace {

std::mutex gLock;
std::map<std::pair<std::string, int>, std::string> gTable;

} // namespace

void HostOverrides::set(const std::string& host, int port, const std::string& address, int addressPort)
{
    std::lock_guard<std::mutex> guard(gLock);
    gTable[{host, port}] = address + ":" + std::to_string(addressPort);
}

void HostOverrides::clear()
{
    std::lock_guard<std::mutex> guard(gLock);
    gTable.clear();
}

std::vector<std::string> HostOverrides::entries()
{
    std::lock_guard<std::mutex> guard(gLock);
    std::vector<std::string> result;
    result.reserve(gTable.size());
    for (const auto& [from, to] : gTable)
        result.push_back(from.first + ":" + std::to_string(from.second) + ":" + to);
    return result;
}

} // namespace Cloud::Http
