#pragma once

#include <string>

namespace Cloud::Http {

// The certificate authorities every call trusts: the system's, as libcurl is built to
// find them, and those a deployment or a test adds. Verification itself is never
// optional; adding is the only thing this can do.
class TrustStore
{
public:
    // PEM text with one or more certificates; returns how many were added.
    static int addCaCertificates(const std::string& pem);
    // Gives a TLS context (an OpenSSL SSL_CTX) the shared store. False when it cannot.
    static bool applyTo(void* sslContext);
};

} // namespace Cloud::Http
