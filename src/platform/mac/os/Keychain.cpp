#include "platform/mac/os/Keychain.h"

#include "app/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(osKeychain, "OS.Keychain")

namespace Platform::Mac::Os {

namespace {

const QByteArray cMarker = QByteArrayLiteral("vtk1:");
constexpr int cKeySize = 32;
constexpr int cNonceSize = 12;
constexpr int cTagSize = 16;

std::mutex gKeyLock;

bool readKey(const QString& path, QByteArray& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    key = file.read(cKeySize + 1);
    return key.size() == cKeySize;
}

// Created with O_EXCL and mode 0600 so the key is never readable by others, not even
// for a moment, and two processes cannot both write one.
bool createKey(const QString& path, QByteArray& key)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::array<unsigned char, cKeySize> fresh{};
    if (RAND_bytes(fresh.data(), cKeySize) != 1)
        return false;
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, fresh.data(), cKeySize) == cKeySize;
    ::close(fd);
    if (!written) {
        ::unlink(native.constData());
        return false;
    }
    key = QByteArray(reinterpret_cast<const char*>(fresh.data()), cKeySize);
    OPENSSL_cleanse(fresh.data(), fresh.size());
    return true;
}

bool userKey(QByteArray& key)
{
    std::lock_guard<std::mutex> guard(gKeyLock);
    const QString path = Keychain::keyFilePath();
    if (readKey(path, key))
        return true;
    if (createKey(path, key))
        return true;
    // Another process may have created it between our read and our create.
    if (readKey(path, key))
        return true;
    qCWarning(osKeychain) << "Token key is unavailable at" << path;
    return false;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

QString Keychain::keyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
           + QString::fromStdString(AppInfo::CompanyName()) + QStringLiteral("/token.key");
}

bool Keychain::isProtected(const QByteArray& stored)
{
    return stored.startsWith(cMarker);
}

QByteArray Keychain::protect(const QByteArray& plain)
{
    QByteArray key;
    if (!userKey(key))
        return {};
    QByteArray out = cMarker;
    out.resize(cMarker.size() + cNonceSize + plain.size() + cTagSize);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data() + cMarker.size());
    auto* body = nonce + cNonceSize;
    auto* tag = body + plain.size();
    if (RAND_bytes(nonce, cNonceSize) != 1)
        return {};

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.constData()), nonce) != 1
        || EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                             plain.size()) != 1
        || EVP_EncryptFinal_ex(ctx.get(), body + len, &len) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, cTagSize, tag) != 1)
        return {};
    return out;
}

QByteArray Keychain::unprotect(const QByteArray& stored)
{
    if (!isProtected(stored))
        return stored;
    const int bodySize = stored.size() - cMarker.size() - cNonceSize - cTagSize;
    QByteArray key;
    if (bodySize < 0 || !userKey(key))
        return {};
    const auto* nonce = reinterpret_cast<const unsigned char*>(stored.constData() + cMarker.size());
    const auto* body = nonce + cNonceSize;
    QByteArray tag(reinterpret_cast<const char*>(body + bodySize), cTagSize);
    QByteArray plain(bodySize, Qt::Uninitialized);

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.constData()), nonce) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body, bodySize) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, cTagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) != 1) {
        qCWarning(osKeychain) << "A protected value failed authentication";
        return {};
    }
    return plain;
}

} // namespace Platform::Mac::Os
