#pragma once

#include <optional>
#include <string>

namespace Cloud::Http {

// What decides where an absolute address leads, parsed the way the transfer parses it.
struct Url
{
    std::string scheme;
    // Lower case, without brackets around an IPv6 address.
    std::string host;
    // The explicit port, or the scheme's default.
    int port = 0;

    static std::optional<Url> parse(const std::string& text);
    bool sameOrigin(const Url& other) const;
};

} // namespace Cloud::Http
