#pragma once

#include "cloud/actions/user/ServerKeys.h"

#include <string>
#include <utility>
#include <vector>

namespace Cloud::Actions::User {

// The API client credentials by host: the default API host's and a table of further
// hosts, configured from the settings at start-up; none are built into the program.
class ClientKeys
{
public:
    static void configure(const ServerKeys& cloudServer, const std::vector<ServerKeys>& keys);
    // (client id, client secret): the default host's pair, else the first row for the
    // host (exact text), else a warning and two empty texts.
    static std::pair<std::string, std::string> clientData(const std::string& host);
};

} // namespace Cloud::Actions::User
