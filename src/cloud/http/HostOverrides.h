#pragma once

#include <string>
#include <vector>

namespace Cloud::Http {

// Where a host name and port really connect, like libcurl's connect-to: the address in
// the request, its Host header and the certificate check stay those of the name. Tests
// reach their loopback servers this way; the client itself sets nothing.
class HostOverrides
{
public:
    static void set(const std::string& host, int port, const std::string& address, int addressPort);
    static void clear();
    // In libcurl's "host:port:address:port" form.
    static std::vector<std::string> entries();
};

} // namespace Cloud::Http
