/*
 * Creates an in-memory root on P-256 and issues TLS server certificates signed by it or by
 * themselves. newCertificate fills in what every certificate shares; its caller then sets the
 * issuer, adds the extensions and signs last, because the signature covers everything written
 * before it. Finished OpenSSL objects pass through PEM into Qt types, so callers never hold an
 * OpenSSL handle. The constructor fills the private state and later calls only read it, with
 * issue() holding the mutex while it uses the CA's key and certificate. OpenSSL failures surface
 * as std::runtime_error through check().
 */
#include "peers/TestCa.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <mutex>
#include <stdexcept>

namespace Peers {

namespace {

struct PkeyFree
{
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free
{
    void operator()(X509* p) const { X509_free(p); }
};
struct BioFree
{
    void operator()(BIO* p) const { BIO_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Cert = std::unique_ptr<X509, X509Free>;
using Bio = std::unique_ptr<BIO, BioFree>;

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string("TestCa: ") + what);
}

void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

// P-256 keeps generation in the milliseconds, which matters for a per-process CA.
Pkey newKey()
{
    Pkey key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

// The value uses OpenSSL's extension syntax, such as "critical,CA:TRUE,pathlen:0". The certificate
// must already hold its public key, since "hash" is computed from it, and "keyid" is read from the
// issuer certificate.
void addExtension(X509* cert, X509* issuer, int nid, const QByteArray& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
    check(ext != nullptr, "extension");
    const int added = X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one is freed either way, and before the check that may
    // throw.
    X509_EXTENSION_free(ext);
    check(added == 1, "adding extension");
}

Cert newCertificate(EVP_PKEY* subjectKey, const QByteArray& commonName)
{
    Cert cert(X509_new());
    check(cert != nullptr, "X509_new");
    // The field counts from zero, so 2 means X.509 v3, the version that permits extensions.
    check(X509_set_version(cert.get(), 2) == 1, "version");

    // Random serials, so two runs never present the same issuer+serial to a cache.
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // With the top bit clear the DER integer needs no leading zero byte and stays within 16 bytes:
    // a first byte of 0xff becomes 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    check(bn != nullptr, "serial");
    check(BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get())) != nullptr, "serial");
    BN_free(bn);

    check(X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr, "notBefore");
    check(X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600) != nullptr, "notAfter");
    check(X509_set_pubkey(cert.get(), subjectKey) == 1, "public key");

    // This points into the certificate, so the entries added below change it directly and the name
    // must not be freed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>("Vantrelium Tests"), -1, -1, 0) == 1,
          "subject");
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.constData()), -1, -1, 0) == 1,
          "subject");
    return cert;
}

QByteArray certPem(X509* cert)
{
    Bio bio(BIO_new(BIO_s_mem()));
    check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "certificate PEM");
    char* data = nullptr;
    // The pointer refers to the BIO's own buffer; the bytes must be copied out before the BIO goes
    // away on return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

QByteArray keyPem(EVP_PKEY* key)
{
    Bio bio(BIO_new(BIO_s_mem()));
    // No cipher is passed, so the PEM is unencrypted and QSslKey reads it without a passphrase.
    check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

} // namespace

struct TestCa::Private
{
    Pkey key;
    Cert cert;
    // Converted once in the constructor, so handing out or saving the CA certificate needs no
    // lock.
    QSslCertificate qtCert;
    QSslConfiguration clientConfiguration;
    // OpenSSL objects of the CA are read while issuing; issuing from several threads is allowed.
    mutable std::mutex mutex;
};

TestCa::TestCa()
    : d(new Private)
{
    d->key = newKey();
    d->cert = newCertificate(d->key.get(), "Vantrelium Test CA");
    X509* cert = d->cert.get();
    check(X509_set_issuer_name(cert, X509_get_subject_name(cert)) == 1, "issuer");
    // pathlen:0 allows leaves directly under this root but no intermediate authority.
    addExtension(cert, cert, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(cert, cert, NID_subject_key_identifier, "hash");
    // X509_sign returns the signature's size, hence the test for more than zero rather than for 1.
    check(X509_sign(cert, d->key.get(), EVP_sha256()) > 0, "signing CA");

    d->qtCert = QSslCertificate(certPem(cert), QSsl::Pem);
    check(!d->qtCert.isNull(), "CA certificate for Qt");

    // Setting the CA list explicitly turns off Qt's on-demand system roots, so they are
    // listed here too: this configuration adds trust, it never narrows or drops it.
    d->clientConfiguration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = d->clientConfiguration.caCertificates();
    for (const QSslCertificate& system : QSslConfiguration::systemCaCertificates()) {
        // The default configuration may already list system roots; these are not added twice.
        if (!cas.contains(system))
            cas.append(system);
    }
    cas.append(d->qtCert);
    d->clientConfiguration.setCaCertificates(cas);
    d->clientConfiguration.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

TestCa::~TestCa() = default;

const TestCa& TestCa::instance()
{
    // A local static is initialised once even when threads race here; if the constructor throws,
    // the next call tries again.
    static const TestCa ca;
    return ca;
}

QSslCertificate TestCa::caCertificate() const
{
    return d->qtCert;
}

bool TestCa::saveCaCertificate(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(d->qtCert.toPem()) > 0;
}

namespace {

QByteArray subjectAltNames(const QStringList& dnsNames, const QStringList& ipAddresses)
{
    QStringList alt;
    for (const QString& name : dnsNames)
        alt << QStringLiteral("DNS:") + name;
    for (const QString& ip : ipAddresses)
        alt << QStringLiteral("IP:") + ip;
    check(!alt.isEmpty(), "a server certificate needs at least one name");
    return alt.join(QLatin1Char(',')).toUtf8();
}

void addLeafExtensions(X509* cert, X509* issuer, const QByteArray& alt)
{
    addExtension(cert, issuer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, issuer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert, issuer, NID_ext_key_usage, "serverAuth");
    // Must come before the authority identifier: in a self-signed leaf the issuer is this same
    // certificate, and "keyid:always" fails if no subject identifier is there to copy.
    addExtension(cert, issuer, NID_subject_key_identifier, "hash");
    addExtension(cert, issuer, NID_authority_key_identifier, "keyid:always");
    addExtension(cert, issuer, NID_subject_alt_name, alt);
}

TestCa::ServerIdentity identityOf(X509* cert, EVP_PKEY* key)
{
    TestCa::ServerIdentity identity;
    identity.cert = QSslCertificate(certPem(cert), QSsl::Pem);
    identity.key = QSslKey(keyPem(key), QSsl::Ec, QSsl::Pem, QSsl::PrivateKey);
    check(!identity.cert.isNull() && !identity.key.isNull(), "server identity for Qt");
    return identity;
}

} // namespace

TestCa::ServerIdentity TestCa::issue(const QStringList& dnsNames, const QStringList& ipAddresses) const
{
    const QByteArray alt = subjectAltNames(dnsNames, ipAddresses);
    // The common name is the first DNS name, or the first address when there are no DNS names.
    const QByteArray commonName = (dnsNames.isEmpty() ? ipAddresses.first() : dnsNames.first()).toUtf8();

    Pkey key = newKey();
    Cert cert = newCertificate(key.get(), commonName);
    {
        // Key generation stays outside the lock, so parallel callers queue only for the steps that
        // touch the CA.
        std::lock_guard<std::mutex> lock(d->mutex);
        X509* ca = d->cert.get();
        check(X509_set_issuer_name(cert.get(), X509_get_subject_name(ca)) == 1, "issuer");
        addLeafExtensions(cert.get(), ca, alt);
        check(X509_sign(cert.get(), d->key.get(), EVP_sha256()) > 0, "signing server certificate");
    }
    return identityOf(cert.get(), key.get());
}

// Gives the leaf the same extensions as issue(), so issuer and signer are what set the two apart.
// It needs no lock because no CA state is used.
TestCa::ServerIdentity TestCa::issueSelfSigned(const QStringList& dnsNames, const QStringList& ipAddresses)
{
    const QByteArray alt = subjectAltNames(dnsNames, ipAddresses);
    const QByteArray commonName = (dnsNames.isEmpty() ? ipAddresses.first() : dnsNames.first()).toUtf8();

    Pkey key = newKey();
    Cert cert = newCertificate(key.get(), commonName);
    check(X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get())) == 1, "issuer");
    addLeafExtensions(cert.get(), cert.get(), alt);
    check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signing self-signed certificate");
    return identityOf(cert.get(), key.get());
}

QSslConfiguration TestCa::clientConfiguration() const
{
    return d->clientConfiguration;
}

} // namespace Peers
