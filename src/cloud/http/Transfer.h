#pragma once

#include "cloud/http/Request.h"
#include "cloud/http/Response.h"

namespace Cloud::Http {

// One blocking HTTPS call over libcurl, with its own connection state: nothing (no
// connection, TLS session or cookie) is kept from one call to the next. Only https is
// spoken, the server's certificate and name are always verified (TrustStore), and
// redirects are followed here, not by libcurl, so that credentials and bodies never
// follow a request to another host. Never throws.
class Transfer
{
public:
    static Response perform(const Request& request);
};

} // namespace Cloud::Http
