/*
 * Makes one Ed25519 key pair per object and publishes feeds, archives and detached signatures as
 * fixed bodies on the embedded server. Publishing an archive signs it with that key unless the
 * caller passes a signature, so a test can put a mismatched one beside a good archive. A client
 * checks the result against publicKey().
 */
#include "peers/UpdateRepository.h"

#include <openssl/evp.h>

namespace Peers {

struct UpdateRepository::Key
{
    EVP_PKEY* key = nullptr;
    ~Key() { EVP_PKEY_free(key); }
};

UpdateRepository::UpdateRepository()
    : _key(std::make_unique<Key>())
{
    // A failure in these steps leaves the key null and throws nothing; publicKey() then returns an
    // empty array, and EVP_PKEY_free accepts null.
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    if (context && EVP_PKEY_keygen_init(context) == 1)
        EVP_PKEY_keygen(context, &_key->key);
    EVP_PKEY_CTX_free(context);
}

UpdateRepository::~UpdateRepository() = default;

QByteArray UpdateRepository::publicKey() const
{
    QByteArray raw(32, '\0');
    size_t size = size_t(raw.size());
    if (!_key->key || EVP_PKEY_get_raw_public_key(_key->key, reinterpret_cast<unsigned char*>(raw.data()), &size) != 1)
        return {};
    raw.resize(int(size));
    return raw;
}

QByteArray UpdateRepository::sign(const QByteArray& data) const
{
    QByteArray signature(64, '\0');
    size_t size = size_t(signature.size());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 hashes internally, so the digest argument must be null and the whole message goes
    // through the one-shot EVP_DigestSign; there is no update step to feed it in pieces.
    const bool signed_ =
        context && EVP_DigestSignInit(context, nullptr, nullptr, nullptr, _key->key) == 1 &&
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) == 1;
    EVP_MD_CTX_free(context);
    return signed_ ? signature : QByteArray();
}

QByteArray UpdateRepository::archivePath(bool latest)
{
    return (latest ? QByteArray("/latest/") : QByteArray("/")) + cArchive;
}

void UpdateRepository::publishFeed(bool latest, const QString& version, bool forced)
{
    const QByteArray feed = "<Updates><PackageUpdate><Name>Vantrelium</Name><Version>" + version.toUtf8() +
                            "</Version><ForcedInstallation>" + (forced ? "true" : "false") +
                            "</ForcedInstallation></PackageUpdate></Updates>";
    _server.serve(latest ? "/latest/Updates.xml" : "/Updates.xml", feed);
}

void UpdateRepository::publishArchive(bool latest, const QByteArray& archive)
{
    publishArchive(latest, archive, sign(archive));
}

void UpdateRepository::publishArchive(bool latest, const QByteArray& archive, const QByteArray& signature)
{
    _server.serve(archivePath(latest), archive);
    _server.serve(archivePath(latest) + ".sig", signature);
}

} // namespace Peers
