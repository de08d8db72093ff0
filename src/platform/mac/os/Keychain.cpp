#include "platform/mac/os/Keychain.h"

#include "base/AppInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSemaphore>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <qt5keychain/keychain.h>

// GLib names a struct member after Qt's "signals" keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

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

// A Secret Service may sit behind a prompt or a hung bus; a token read must not wait on it.
constexpr int cKeyringTimeoutMs = 3000;

enum class Ring { Found, Missing, Unavailable };

// The keyring jobs run on one long-lived thread with its own event loop: callers include pool
// threads with no loop of their own, and the job machinery must stay on a thread that lives.
QThread* gRingThread = nullptr;
QObject* gRingContext = nullptr;
// Buses whose Secret Service failed once: later calls go straight to the file, warning once.
QSet<QByteArray> gDeadBuses;
// Finished jobs, touched only on the keyring thread. The library still has work queued for a
// job when it reports the end, so a job is deleted when the next one starts, not at once.
QList<QKeychain::Job*> gFinishedJobs;

void stopRingThread()
{
    std::lock_guard<std::mutex> guard(gKeyLock);
    if (!gRingThread)
        return;
    gRingThread->quit();
    gRingThread->wait(cKeyringTimeoutMs);
    gFinishedJobs.clear();
    // The jobs are its children.
    delete gRingContext;
    delete gRingThread;
    gRingContext = nullptr;
    gRingThread = nullptr;
}

QObject* ringContext()
{
    if (!gRingThread) {
        gRingThread = new QThread;
        gRingThread->setObjectName(QStringLiteral("Keychain"));
        gRingContext = new QObject;
        gRingContext->moveToThread(gRingThread);
        gRingThread->start();
        qAddPostRoutine(stopRingThread);
    }
    return gRingContext;
}

struct RingOutcome
{
    QSemaphore done;
    QKeychain::Error error = QKeychain::OtherError;
    QString message;
    QByteArray data;
};

// Runs one job on the keyring thread and waits for it at most the time-out. A job that
// outlives the wait finishes there and its outcome is ignored.
std::shared_ptr<RingOutcome> runRingJob(const QByteArray* toWrite)
{
    auto outcome = std::make_shared<RingOutcome>();
    const QByteArray data = toWrite ? *toWrite : QByteArray();
    QMetaObject::invokeMethod(
        ringContext(),
        [outcome, data, write = toWrite != nullptr]() {
            qDeleteAll(gFinishedJobs);
            gFinishedJobs.clear();
            // The Secret Service client shares GLib's session connection, which by default
            // ends the whole process when the bus goes away; losing the keyring must not.
            if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
                g_dbus_connection_set_exit_on_close(bus, FALSE);
                g_object_unref(bus);
            }
            QKeychain::Job* job = nullptr;
            if (write) {
                auto* writer = new QKeychain::WritePasswordJob(Keychain::keyringService(), gRingContext);
                writer->setBinaryData(data);
                job = writer;
            } else {
                job = new QKeychain::ReadPasswordJob(Keychain::keyringService(), gRingContext);
            }
            job->setAutoDelete(false);
            job->setInsecureFallback(false);
            job->setKey(Keychain::keyringKey());
            QObject::connect(job, &QKeychain::Job::finished, job, [outcome, write](QKeychain::Job* done) {
                outcome->error = done->error();
                outcome->message = done->errorString();
                if (!write)
                    outcome->data = static_cast<QKeychain::ReadPasswordJob*>(done)->binaryData();
                gFinishedJobs.append(done);
                outcome->done.release();
            });
            job->start();
        },
        Qt::QueuedConnection);
    if (!outcome->done.tryAcquire(1, cKeyringTimeoutMs)) {
        outcome->error = QKeychain::OtherError;
        outcome->message = QStringLiteral("no answer within %1 ms").arg(cKeyringTimeoutMs);
    }
    return outcome;
}

void markDead(const QByteArray& bus, const QString& why)
{
    if (gDeadBuses.contains(bus))
        return;
    gDeadBuses.insert(bus);
    qCWarning(osKeychain).noquote() << "Secret Service unavailable (" + why + "); the token key stays in"
                                    << Keychain::keyFilePath();
}

Ring readRing(const QByteArray& bus, QByteArray& key)
{
    if (gDeadBuses.contains(bus))
        return Ring::Unavailable;
    if (!QCoreApplication::instance()) {
        markDead(bus, QStringLiteral("no application object"));
        return Ring::Unavailable;
    }
    const auto outcome = runRingJob(nullptr);
    if (outcome->error == QKeychain::EntryNotFound)
        return Ring::Missing;
    if (outcome->error != QKeychain::NoError) {
        markDead(bus, outcome->message);
        return Ring::Unavailable;
    }
    if (outcome->data.size() != cKeySize) {
        // Never overwritten: it may be a key some other build of ours still needs.
        markDead(bus, QStringLiteral("the stored key has the wrong size"));
        return Ring::Unavailable;
    }
    key = outcome->data;
    return Ring::Found;
}

bool writeRing(const QByteArray& bus, const QByteArray& key)
{
    const auto outcome = runRingJob(&key);
    if (outcome->error == QKeychain::NoError)
        return true;
    markDead(bus, outcome->message);
    return false;
}

bool freshKey(QByteArray& key)
{
    std::array<unsigned char, cKeySize> fresh{};
    if (RAND_bytes(fresh.data(), cKeySize) != 1)
        return false;
    key = QByteArray(reinterpret_cast<const char*>(fresh.data()), cKeySize);
    OPENSSL_cleanse(fresh.data(), fresh.size());
    return true;
}

// The keys a value may have been sealed with, the one to seal with first. Only sealing
// creates a key: one that opens nothing is of no use to a reader.
QList<QByteArray> userKeys(bool forSealing)
{
    std::lock_guard<std::mutex> guard(gKeyLock);
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QString path = Keychain::keyFilePath();
    QList<QByteArray> keys;
    QByteArray ringKey;
    const Ring ring = readRing(bus, ringKey);
    if (ring == Ring::Found)
        keys.append(ringKey);
    QByteArray fileKey;
    if (readKey(path, fileKey) && !keys.contains(fileKey))
        keys.append(fileKey);
    if (!keys.isEmpty() || !forSealing)
        return keys;

    if (ring == Ring::Missing) {
        QByteArray created;
        if (freshKey(created) && writeRing(bus, created)) {
            keys.append(created);
            return keys;
        }
    }
    if (createKey(path, fileKey) || readKey(path, fileKey)) {
        keys.append(fileKey);
        return keys;
    }
    qCWarning(osKeychain) << "Token key is unavailable at" << path;
    return keys;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

QString Keychain::keyringService()
{
    return QString::fromStdString(AppInfo::CompanyName());
}

QString Keychain::keyringKey()
{
    return QStringLiteral("token.key");
}

QString Keychain::keyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           QString::fromStdString(AppInfo::CompanyName()) + QStringLiteral("/token.key");
}

bool Keychain::isProtected(const QByteArray& stored)
{
    return stored.startsWith(cMarker);
}

QByteArray Keychain::protect(const QByteArray& plain)
{
    const QList<QByteArray> keys = userKeys(true);
    if (keys.isEmpty())
        return {};
    const QByteArray& key = keys.front();
    QByteArray out = cMarker;
    out.resize(cMarker.size() + cNonceSize + plain.size() + cTagSize);
    auto* nonce = reinterpret_cast<unsigned char*>(out.data() + cMarker.size());
    auto* body = nonce + cNonceSize;
    auto* tag = body + plain.size();
    if (RAND_bytes(nonce, cNonceSize) != 1)
        return {};

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()), nonce) != 1 ||
        EVP_EncryptUpdate(ctx.get(), body, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                          plain.size()) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), body + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, cTagSize, tag) != 1)
        return {};
    return out;
}

namespace {

// True when `key` opens the sealed value; GCM's tag tells a wrong key from a right one.
bool openWith(const QByteArray& key, const QByteArray& stored, QByteArray& plain)
{
    const int bodySize = stored.size() - cMarker.size() - cNonceSize - cTagSize;
    const auto* nonce = reinterpret_cast<const unsigned char*>(stored.constData() + cMarker.size());
    const auto* body = nonce + cNonceSize;
    QByteArray tag(reinterpret_cast<const char*>(body + bodySize), cTagSize);
    plain = QByteArray(bodySize, Qt::Uninitialized);

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    return ctx &&
           EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1 &&
           EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body, bodySize) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, cTagSize, tag.data()) == 1 &&
           EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
}

} // namespace

QByteArray Keychain::unprotect(const QByteArray& stored)
{
    if (!isProtected(stored))
        return stored;
    if (stored.size() < cMarker.size() + cNonceSize + cTagSize)
        return {};
    const QList<QByteArray> keys = userKeys(false);
    if (keys.isEmpty()) {
        qCWarning(osKeychain) << "No token key is found to open a protected value";
        return {};
    }
    QByteArray plain;
    for (const QByteArray& key : keys) {
        if (openWith(key, stored, plain))
            return plain;
    }
    qCWarning(osKeychain) << "A protected value failed authentication";
    return {};
}

} // namespace Platform::Mac::Os
