#pragma once

#include "cloud/http/Headers.h"

#include <string>

namespace Cloud::Http {

// Why no HTTP reply arrived, as a user can be told: the name did not resolve, the host
// refused, no route led there, it did not answer in time, its certificate was not
// trusted, or the connection broke off.
enum class Failure { None, UnknownHost, Refused, NoRoute, TimedOut, Certificate, Lost };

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
        Failure failure = Failure::None;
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
