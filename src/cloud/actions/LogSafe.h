#pragma once

#include <string>

// What of a request and its reply may reach a log line or the service's session log:
// never a token, a password or a reply body.
namespace Cloud::Actions::LogSafe {

// The path with the values of token, secret and password query items replaced.
std::string path(const std::string& path);
// The reply's shape instead of its text: its "error_code" and the names of its top-level
// members when it is a JSON object, else its kind and size.
std::string reply(const std::string& body);

} // namespace Cloud::Actions::LogSafe
