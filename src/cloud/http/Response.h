#pragma once

#include "cloud/http/Headers.h"

#include <string>

namespace Cloud::Http {

// The outcome of one call. status is 0 when no HTTP reply arrived (refused, TLS failure,
// time-out); error then says why. A redirect that was not followed keeps its 3xx status
// and says why in error.
struct Response
{
    struct Error
    {
        // libcurl's code; 0 when the call went through.
        int code = 0;
        std::string message;
    };

    long status = 0;
    std::string body;
    Headers headers;
    // The address of the last request made, after redirects.
    std::string url;
    // From the status line; empty over HTTP/2.
    std::string reason;
    Error error;
};

} // namespace Cloud::Http
