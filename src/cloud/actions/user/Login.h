#pragma once

#include "cloud/actions/Action.h"
#include "cloud/actions/user/ServerKeys.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Cloud::Actions::User {

// Sign-in with e-mail and password. Also the keeper of the API client credentials by host
// (the default API host's and a table of further hosts), configured from the settings at
// start-up; none are built into the program.
class Login : public Action<Messages::Method::POST>
{
public:
    Login(const std::string& email, const std::string& password, const std::string& host);

    static void configure(const ServerKeys& cloudServer, const std::vector<ServerKeys>& keys);
    // (client id, client secret) for the token refresh: the default host's pair, else the
    // first row for the host (exact text), else a warning and two empty texts.
    static std::pair<std::string, std::string> clientData(const std::string& host);
    // What a sign-in body carries for the host: nothing for the development host
    // "localhost"; else the pair as clientData finds it, empty after the warning (the
    // host in place of its %s) when there is none.
    static std::optional<std::pair<std::string, std::string>> signInKeys(const std::string& host,
                                                                         const char* missingWarning);
};

} // namespace Cloud::Actions::User
