#pragma once

#include <string>

namespace Cloud::Actions::User {

// One API host with the client credentials its sign-in and token refresh send.
struct ServerKeys
{
    std::string host;
    std::string clientId;
    std::string clientSecret;
};

} // namespace Cloud::Actions::User
