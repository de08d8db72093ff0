#pragma once

#include "cloud/http/Headers.h"
#include "cloud/http/Multipart.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace Cloud::Http {

// One call as the transfer performs it.
struct Request
{
    std::string method = "GET";
    std::string url;
    // Sent with every request of the call.
    Headers headers;
    // Credentials: sent only while the call stays on the host and port it started on.
    Headers originHeaders;
    std::string body;
    // When set, the body is this form instead of the text.
    const Multipart* form = nullptr;
    // For the whole call, redirects included.
    std::chrono::milliseconds timeout{16600};
    int maxRedirects = 50;
    // A redirect to another host, port or scheme ends the call instead of being followed:
    // for requests whose whole meaning is the one host they are for.
    bool sameOriginOnly = false;
    // A reply body beyond this ends the call, on whichever host of the call it comes.
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
};

} // namespace Cloud::Http
