#include "cloud/http/TrustStore.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>

namespace Cloud::Http {

namespace {

// Built once and shared by every TLS context: parsing the system bundle for each
// handshake would cost more than the handshake. The bundle file libcurl is built with
// holds every system authority; its hashed folder would only add a file lookup to each
// handshake.
X509_STORE* sharedStore()
{
    static X509_STORE* store = [] {
        X509_STORE* made = X509_STORE_new();
        if (!made)
            return made;
        bool loaded = false;
        if (CURL* probe = curl_easy_init()) {
            char* file = nullptr;
            if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &file) == CURLE_OK && file)
                loaded = X509_STORE_load_locations(made, file, nullptr) == 1;
            curl_easy_cleanup(probe);
        }
        if (!loaded)
            X509_STORE_set_default_paths(made);
        ERR_clear_error();
        return made;
    }();
    return store;
}

} // namespace

int TrustStore::addCaCertificates(const std::string& pem)
{
    X509_STORE* store = sharedStore();
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    if (!store || !bio) {
        BIO_free(bio);
        return 0;
    }
    int added = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        if (X509_STORE_add_cert(store, cert) == 1)
            ++added;
        X509_free(cert);
    }
    // The loop ends on the "no more PEM" error; it must not linger for the next caller.
    ERR_clear_error();
    BIO_free(bio);
    return added;
}

bool TrustStore::applyTo(void* sslContext)
{
    X509_STORE* store = sharedStore();
    if (!store)
        return false;
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), store);
    return true;
}

} // namespace Cloud::Http
