#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStringList>

#include <memory>

namespace Peers {

// A throw-away certificate authority made in memory at run time, so TLS tests run with
// verification fully on and no key material lives in the tree.
class TestCa
{
public:
    struct ServerIdentity
    {
        QSslCertificate cert;
        QSslKey key;
    };

    // Made once per process; key generation is the slow part.
    static const TestCa& instance();

    QSslCertificate caCertificate() const;
    // The CA's certificate as a PEM file, for a client to trust through its settings.
    bool saveCaCertificate(const QString& path) const;

    // A leaf for TLS servers, valid from an hour ago for a day, with every name and address
    // in its subjectAltName.
    ServerIdentity issue(const QStringList& dnsNames, const QStringList& ipAddresses) const;
    // The same names in a leaf that signs itself: what a client that trusts only real
    // authorities (and this one) must refuse.
    static ServerIdentity issueSelfSigned(const QStringList& dnsNames, const QStringList& ipAddresses);

    // The default configuration with this CA added to the trusted ones; peer verification
    // stays on.
    QSslConfiguration clientConfiguration() const;

    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

private:
    TestCa();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Peers
