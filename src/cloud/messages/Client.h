#pragma once

#include "cloud/http/Headers.h"
#include "cloud/http/Response.h"
#include "cloud/messages/Method.h"

#include <chrono>
#include <string>

namespace Cloud::Messages {

// Performs one blocking HTTPS call of the service's API per method.
class Client
{
public:
    static constexpr std::chrono::milliseconds cReqTimeout{16600};

    // headers go with every request of the call; credentials only while the call stays on
    // the URL's host (a redirect elsewhere drops them, and the body with them).
    template <typename M>
    static Http::Response exec(const std::string& url, const Http::Headers& headers, const Http::Headers& credentials,
                               const typename MethodInfo<M>::Body& body,
                               std::chrono::milliseconds timeout = cReqTimeout);
};

} // namespace Cloud::Messages
