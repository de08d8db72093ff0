/*
 * Seals byte strings with AES-256-GCM and opens them again, under a key kept in the desktop's
 * Secret Service or in a file. Both protect and unprotect get their keys from userKeys, which
 * holds gKeyLock while it asks the keyring and then reads the file; only sealing may create a key.
 * A keyring request is a RingRequest run on the single RingThread, with the caller waiting a
 * limited time. What came of it is kept per bus address in gBuses, so a key once read is not asked
 * for again and a silent keyring is left alone for a while.
 */
#include "platform/mac/os/Keychain.h"

#include "base/AppInfo.h"
#include "base/ThreadName.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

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
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

Q_LOGGING_CATEGORY(osKeychain, "OS.Keychain")

namespace Platform::Mac::Os {

namespace {

// A sealed value is this marker, the nonce, the encrypted body and the tag, in that order. Ten
// plain bytes become 5 + 12 + 10 + 16 = 43. The marker is also all that tells a sealed value from
// a plain one.
const QByteArray cMarker = QByteArrayLiteral("vtk1:");
constexpr int cKeySize = 32;
// The default nonce length of GCM in OpenSSL, so neither sealing nor opening sets a length;
// another size here would need that call in both.
constexpr int cNonceSize = 12;
constexpr int cTagSize = 16;

// Atomic because the keyring thread reads the request time-out without holding gKeyLock, while
// setTimeouts may change it.
std::atomic<int> gRequestTimeoutMs{Keychain::cRequestTimeoutMs};
std::atomic<int> gRetryAfterMs{Keychain::cRetryAfterMs};

bool readKey(const QString& path, QByteArray& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than a key is asked for, so a file that is too long is refused just like one
    // that is too short. The contents of key count only when the result is true.
    key = file.read(cKeySize + 1);
    return key.size() == cKeySize;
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

// Created with O_EXCL and mode 0600 so the key is never readable by others, not even
// for a moment, and two processes cannot both write one.
bool createKey(const QString& path, QByteArray& key)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::array<unsigned char, cKeySize> fresh{};
    if (RAND_bytes(fresh.data(), cKeySize) != 1)
        return false;
    const QByteArray native = QFile::encodeName(path);
    // Fails when the file exists already, for instance because another process has just made it;
    // userKeys then reads that one.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, fresh.data(), cKeySize) == cKeySize;
    ::close(fd);
    // A partial file must go: readKey would refuse it, and its mere presence would make each later
    // O_EXCL attempt fail.
    if (!written) {
        ::unlink(native.constData());
        return false;
    }
    key = QByteArray(reinterpret_cast<const char*>(fresh.data()), cKeySize);
    OPENSSL_cleanse(fresh.data(), fresh.size());
    return true;
}

// --- the Secret Service, spoken to over a connection of each request's own ---

enum class Ring {
    Found,   // the key was read
    Missing, // the keyring answered: it holds no key of ours
    Later,   // no answer in time, or locked: the keyring may hold the key, ask again later
    Absent,  // no session bus or no Secret Service on it: the file alone holds keys
};

const char* const cSecrets = "org.freedesktop.secrets";
const char* const cServicePath = "/org/freedesktop/secrets";
const char* const cDefaultCollection = "/org/freedesktop/secrets/aliases/default";
const char* const cItemInterface = "org.freedesktop.Secret.Item";

struct Unref
{
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct VariantUnref
{
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

struct ErrorFree
{
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorFree>;

// What a failed step means for the caller.
Ring classify(const GError* error)
{
    // These errors say that nobody on the bus offers the service or the called object, so asking
    // again is pointless.
    if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
        g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_INTERFACE))
        return Ring::Absent;
    // Everything else, such as a time-out, a cancellation or a refusal, leaves open whether the
    // keyring holds a key.
    return Ring::Later;
}

// One request: a private connection to the bus in force now (no process-wide bus, which
// would keep the first address for good), a plain session, then the item. Every step
// carries the request's own cancellable, so a caller that gives up frees the thread.
class RingRequest
{
public:
    // The cancellable is borrowed. It belongs to the job in RingThread::run, which the queued
    // closure keeps alive while the request runs.
    RingRequest(QByteArray address, GCancellable* cancellable)
        : _address(std::move(address)),
          _cancellable(cancellable)
    {
    }

    // Finds the item by its attributes, then fetches its secret and its full attributes, since
    // these say how the secret is encoded. A failed step ends the read with the _failure that
    // _open or _call has set, and with why for the log.
    Ring read(QByteArray& key, QString& why)
    {
        if (!_open(why))
            return _failure;
        GVariantBuilder attributes;
        _addAttributes(&attributes, false);
        Variant found = _call(cServicePath, "org.freedesktop.Secret.Service", "SearchItems",
                              g_variant_new("(a{ss})", &attributes), "(aoao)", why);
        if (!found)
            return _failure;
        // The reply lists unlocked items first and locked ones second. Missing needs both to be
        // empty, because userKeys takes Missing as leave to write a new key over whatever matches.
        Variant unlocked(g_variant_get_child_value(found.get(), 0));
        Variant locked(g_variant_get_child_value(found.get(), 1));
        if (g_variant_n_children(unlocked.get()) == 0) {
            if (g_variant_n_children(locked.get()) == 0)
                return Ring::Missing;
            why = QStringLiteral("the keyring is locked");
            return Ring::Later;
        }
        // Points into the reply rather than to a copy, so found and unlocked must outlive the
        // calls that use it.
        const char* item = nullptr;
        g_variant_get_child(unlocked.get(), 0, "&o", &item);
        Variant secret =
            _call(item, cItemInterface, "GetSecret", g_variant_new("(o)", _session.constData()), "((oayays))", why);
        if (!secret)
            return _failure;
        Variant type = _call(item, "org.freedesktop.DBus.Properties", "Get",
                             g_variant_new("(ss)", cItemInterface, "Attributes"), "(v)", why);
        if (!type)
            return _failure;
        Variant value;
        {
            // The secret is a structure of session, parameters, value and content type; child 2 is
            // the value. It carries its own reference, so inner may go at the end of the block.
            Variant inner(g_variant_get_child_value(secret.get(), 0));
            value.reset(g_variant_get_child_value(inner.get(), 2));
        }
        gsize size = 0;
        const auto* bytes = static_cast<const char*>(g_variant_get_fixed_array(value.get(), &size, 1));
        QByteArray stored(bytes, static_cast<int>(size));
        // Get wraps the property in a variant, which has to be opened before the dictionary inside
        // can be searched.
        Variant boxed(g_variant_get_child_value(type.get(), 0));
        Variant map(g_variant_get_variant(boxed.get()));
        const char* encoding = nullptr;
        // Older clients kept binary keys as base64 text.
        if (g_variant_lookup(map.get(), "type", "&s", &encoding) && qstrcmp(encoding, "base64") == 0)
            key = QByteArray::fromBase64(stored);
        else
            key = stored;
        // In the branch without base64, key shares this buffer; data() detaches stored first, so
        // the wipe does not reach key.
        OPENSSL_cleanse(stored.data(), static_cast<size_t>(stored.size()));
        if (key.size() != cKeySize) {
            OPENSSL_cleanse(key.data(), static_cast<size_t>(key.size()));
            key.clear();
            // Never overwritten: it may be a key some other build of ours still needs.
            why = QStringLiteral("the stored key has the wrong size");
            // Absent and not Missing: Missing would lead to a write, and the write replaces a
            // matching item. As Absent the item stays and the file is used.
            return Ring::Absent;
        }
        return Ring::Found;
    }

    // Stores the key in the default collection. True only when the keyring has taken it without
    // asking the user anything.
    bool write(const QByteArray& key, QString& why)
    {
        if (!_open(why))
            return false;
        GVariantBuilder properties;
        g_variant_builder_init(&properties, G_VARIANT_TYPE("a{sv}"));
        const QByteArray label = Keychain::keyringService().toUtf8();
        g_variant_builder_add(&properties, "{sv}", "org.freedesktop.Secret.Item.Label",
                              g_variant_new_string(label.constData()));
        GVariantBuilder attributes;
        _addAttributes(&attributes, true);
        g_variant_builder_add(&properties, "{sv}", "org.freedesktop.Secret.Item.Attributes",
                              g_variant_builder_end(&attributes));
        // The 32 bytes go out as 44 characters of base64; the "type" attribute set by
        // _addAttributes tells read to decode them.
        QByteArray text = key.toBase64();
        GVariant* secret = g_variant_new(
            "(o@ay@ays)", _session.constData(), g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, text.constData(), text.size(), 1), "text/plain");
        // The variant made above holds its own copy of the text, so this one can be wiped before
        // the call.
        OPENSSL_cleanse(text.data(), static_cast<size_t>(text.size()));
        // TRUE asks the service to replace an item with the same attributes instead of adding a
        // second one.
        Variant created = _call(cDefaultCollection, "org.freedesktop.Secret.Collection", "CreateItem",
                                g_variant_new("(a{sv}@(oayays)b)", &properties, secret, TRUE), "(oo)", why);
        if (!created)
            return false;
        const char* prompt = nullptr;
        g_variant_get_child(created.get(), 1, "&o", &prompt);
        // The path "/" stands for no prompt. Any other path means the item is not created until
        // the user has answered, and that is treated as a failure here.
        if (qstrcmp(prompt, "/") != 0) {
            why = QStringLiteral("the keyring asks for a prompt");
            return false;
        }
        return true;
    }

    ~RingRequest()
    {
        // Closes without a callback, so the destructor does not wait for the bus.
        if (_connection)
            g_dbus_connection_close(_connection.get(), nullptr, nullptr, nullptr);
    }

private:
    static void _addAttributes(GVariantBuilder* builder, bool full)
    {
        g_variant_builder_init(builder, G_VARIANT_TYPE("a{ss}"));
        const QByteArray service = Keychain::keyringService().toUtf8();
        const QByteArray key = Keychain::keyringKey().toUtf8();
        g_variant_builder_add(builder, "{ss}", "server", service.constData());
        g_variant_builder_add(builder, "{ss}", "user", key.constData());
        // Only written items get these two. In a search they would shut out items stored with
        // another type or with none.
        if (full) {
            g_variant_builder_add(builder, "{ss}", "type", "base64");
            g_variant_builder_add(builder, "{ss}", "xdg:schema", "org.qt.keychain");
        }
    }

    // Connects, greets the bus and opens a session. It has to succeed before any other call, since
    // the calls use _connection and the secret calls name _session; on failure _failure is set.
    bool _open(QString& why)
    {
        GError* raw = nullptr;
        _connection.reset(g_dbus_connection_new_for_address_sync(
            _address.constData(), G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT, nullptr, _cancellable, &raw));
        if (!_connection) {
            Error error(raw);
            why = QString::fromUtf8(error->message);
            // Giving up says nothing about the keyring, hence Later. Any other failure to connect
            // means there is no usable bus at this address.
            const bool gaveUp = g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
                                g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
            _failure = gaveUp ? Ring::Later : Ring::Absent;
            return false;
        }
        // Said by hand rather than by the connection's set-up, whose greeting no one can cancel.
        if (!_call("/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", nullptr, "(s)", why,
                   "org.freedesktop.DBus"))
            return false;
        Variant session = _call(cServicePath, "org.freedesktop.Secret.Service", "OpenSession",
                                g_variant_new("(sv)", "plain", g_variant_new_string("")), "(vo)", why);
        if (!session)
            return false;
        const char* path = nullptr;
        g_variant_get_child(session.get(), 1, "&o", &path);
        // Copied, because path points into session, which is released on return.
        _session = path;
        return true;
    }

    // Sends one call and waits for the reply; null means failure, with why and _failure set. A
    // reply of another type than replyType is a failure too, so callers can take replies apart
    // unchecked. The time-out here is for this step alone, while RingThread::run limits the whole
    // request.
    Variant _call(const char* path, const char* interface, const char* method, GVariant* parameters,
                  const char* replyType, QString& why, const char* destination = cSecrets)
    {
        GError* raw = nullptr;
        GVariant* reply = g_dbus_connection_call_sync(_connection.get(), destination, path, interface, method,
                                                      parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE,
                                                      gRequestTimeoutMs, _cancellable, &raw);
        if (!reply) {
            Error error(raw);
            why = QString::fromUtf8(error->message);
            _failure = classify(error.get());
        }
        return Variant(reply);
    }

    QByteArray _address;
    GCancellable* _cancellable;
    std::unique_ptr<GDBusConnection, Unref> _connection;
    QByteArray _session;
    Ring _failure = Ring::Later;
};

// The thread all keyring requests run on, one at a time. A caller waits for its request at
// most the request time-out and then cancels it, so a keyring that never answers holds up
// neither the caller nor the requests after it.
class RingThread
{
public:
    static RingThread& instance()
    {
        static RingThread thread;
        return thread;
    }

    // Runs work(cancellable) on the thread; false when it did not end in time (it was
    // cancelled then, and ends on its own).
    bool run(const std::function<void(GCancellable*)>& work, int timeoutMs)
    {
        // Shared by the caller and the queued closure, and freed by whichever lets go last: after
        // a time-out the request still uses the cancellable when run has long returned.
        struct Job
        {
            std::mutex mutex;
            std::condition_variable ended;
            bool done = false;
            GCancellable* cancellable = g_cancellable_new();
            ~Job() { g_object_unref(cancellable); }
        };
        auto job = std::make_shared<Job>();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _queue.push_back([job, work] {
                work(job->cancellable);
                // done is set under the same mutex the caller waits with; otherwise the caller
                // could test it, miss the notification and sleep until the time-out.
                std::lock_guard<std::mutex> done(job->mutex);
                job->done = true;
                job->ended.notify_all();
            });
        }
        _wake.notify_one();
        std::unique_lock<std::mutex> lock(job->mutex);
        // The wait includes the time spent in the queue behind an earlier request, not just the
        // work itself.
        if (job->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return job->done; }))
            return true;
        // A job that is still queued starts with its cancellable already set, so it ends at its
        // first step and soon makes room for the next.
        g_cancellable_cancel(job->cancellable);
        return false;
    }

private:
    RingThread()
        : _thread([this] { _loop(); })
    {
    }

    ~RingThread()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _wake.notify_one();
        // Requests still in the queue are run before the thread ends, so this waits for them too.
        _thread.join();
    }

    void _loop()
    {
        setCurrentThreadName("vtrl-keyring");
        for (;;) {
            std::function<void()> next;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                // Being woken with an empty queue means stopping. While there is work left,
                // _stopping alone does not end the loop.
                if (_queue.empty())
                    return;
                next = std::move(_queue.front());
                _queue.pop_front();
            }
            // Runs without _mutex, so callers can queue further work during a slow request.
            next();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    // Declared last, since the thread starts in the constructor and uses all the members above at
    // once.
    std::thread _thread;
};

// What is known of each session bus the process met, by address.
struct Bus
{
    QByteArray key;         // read or written once: never asked for again
    bool absent = false;    // no Secret Service there: the file holds the keys
    QElapsedTimer quietFor; // started when a request got no answer
};

std::mutex gKeyLock; // held for a whole key look-up; guards gBuses
std::map<QByteArray, Bus> gBuses;

// The session bus as the desktop announces it; a display's bus is never started for it.
QByteArray busAddress()
{
    const QByteArray given = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!given.isEmpty())
        return given;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    struct stat st
    {};
    // With a runtime directory of /run/user/1000 this gives "unix:path=/run/user/1000/bus",
    // provided a socket is there. Without one the address is empty, which readRing takes as
    // Absent.
    if (!runtime.isEmpty() && ::stat(QFile::encodeName(socket).constData(), &st) == 0 && S_ISSOCK(st.st_mode))
        return "unix:path=" + QFile::encodeName(socket);
    return {};
}

// Nothing sets absent back, so each address gets this warning once and later look-ups go straight
// to the file.
void markAbsent(Bus& bus, const QString& why)
{
    bus.absent = true;
    qCWarning(osKeychain).noquote() << "Secret Service unavailable (" + why + "); the token key stays in"
                                    << Keychain::keyFilePath();
}

// Needs gKeyLock held. The cheap answers come first: the remembered key, then a bus known to have
// no service, then the quiet period after a failure. Only when none applies is the keyring asked,
// and the answer is noted in bus.
Ring readRing(const QByteArray& address, Bus& bus, QByteArray& key)
{
    if (!bus.key.isEmpty()) {
        key = bus.key;
        return Ring::Found;
    }
    if (address.isEmpty() || bus.absent)
        return Ring::Absent;
    if (bus.quietFor.isValid() && !bus.quietFor.hasExpired(gRetryAfterMs))
        return Ring::Later;

    // Shared with the request: a cancelled one may end after this call returned.
    struct Outcome
    {
        Ring ring = Ring::Later;
        QByteArray key;
        QString why;
    };
    auto outcome = std::make_shared<Outcome>();
    // Read once, so that the wait and the log line agree even if setTimeouts is called in between.
    const int timeoutMs = gRequestTimeoutMs;
    const bool answered = RingThread::instance().run(
        [address, outcome](GCancellable* cancellable) {
            RingRequest request(address, cancellable);
            outcome->ring = request.read(outcome->key, outcome->why);
        },
        timeoutMs);
    // outcome must not be looked at on this path, as the cancelled request may still be writing to
    // it.
    if (!answered) {
        bus.quietFor.start();
        qCWarning(osKeychain) << "The keyring gave no answer within" << timeoutMs << "ms; asking again in"
                              << gRetryAfterMs << "ms";
        return Ring::Later;
    }
    switch (outcome->ring) {
    case Ring::Found:
        bus.key = outcome->key;
        key = outcome->key;
        bus.quietFor.invalidate();
        break;
    // Not remembered as such: the next look-up asks again, and so finds a key that was stored in
    // the meantime.
    case Ring::Missing:
        bus.quietFor.invalidate();
        break;
    case Ring::Later:
        bus.quietFor.start();
        qCWarning(osKeychain).noquote() << "The keyring cannot give the token key now (" + outcome->why +
                                               "); asking again later";
        break;
    case Ring::Absent:
        markAbsent(bus, outcome->why);
        break;
    }
    return outcome->ring;
}

// Offers a new key to the keyring and remembers it in bus only once it is stored. Needs gKeyLock
// held, like readRing.
bool writeRing(const QByteArray& address, Bus& bus, const QByteArray& key)
{
    // On the heap for the same reason as the outcome in readRing; why may be read only when the
    // request has answered.
    auto written = std::make_shared<std::atomic<bool>>(false);
    auto why = std::make_shared<QString>();
    const bool answered = RingThread::instance().run(
        [address, key, written, why](GCancellable* cancellable) {
            RingRequest request(address, cancellable);
            *written = request.write(key, *why);
        },
        gRequestTimeoutMs);
    if (answered && *written) {
        bus.key = key;
        return true;
    }
    qCWarning(osKeychain).noquote() << "The keyring did not take the token key (" +
                                           (answered ? *why : QStringLiteral("no answer in time")) + ")";
    // An unanswered write starts the quiet period just as an unanswered read does, which spares
    // the next caller the full wait.
    if (!answered)
        bus.quietFor.start();
    return false;
}

struct Keys
{
    QList<QByteArray> keys; // the one to seal with first
    bool ringLater = false; // the keyring may hold a key that is not among them
};

// The keys a value may have been sealed with. Only sealing creates a key: one that opens
// nothing is of no use to a reader.
Keys userKeys(bool forSealing)
{
    // Held through the keyring wait as well, so that two threads sealing for the first time end up
    // with one key and not one each.
    std::lock_guard<std::mutex> guard(gKeyLock);
    const QByteArray address = busAddress();
    Bus& bus = gBuses[address];
    const QString path = Keychain::keyFilePath();
    Keys result;
    QByteArray ringKey;
    const Ring ring = readRing(address, bus, ringKey);
    result.ringLater = ring == Ring::Later;
    if (ring == Ring::Found)
        result.keys.append(ringKey);
    // The file is read even when the keyring gave a key: values sealed while the keyring was
    // silent or missing need the file's key to open. It comes second, so new values use the
    // keyring's.
    QByteArray fileKey;
    if (readKey(path, fileKey) && !result.keys.contains(fileKey))
        result.keys.append(fileKey);
    if (!result.keys.isEmpty() || !forSealing)
        return result;

    // Missing alone allows a new key in the keyring. With Later one may be there already, and with
    // Absent there is nowhere to put it; both go on to the file.
    if (ring == Ring::Missing) {
        QByteArray created;
        if (freshKey(created) && writeRing(address, bus, created)) {
            result.keys.append(created);
            return result;
        }
    }
    // When creating fails because another process was first, reading picks up that process's key,
    // and both seal with the same one.
    if (createKey(path, fileKey) || readKey(path, fileKey)) {
        result.keys.append(fileKey);
        return result;
    }
    qCWarning(osKeychain) << "Token key is unavailable at" << path;
    return result;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// True when `key` opens the sealed value; GCM's tag tells a wrong key from a right one.
bool openWith(const QByteArray& key, const QByteArray& stored, QByteArray& plain)
{
    // The caller must have checked the length, or this goes below zero. For 43 stored bytes it is
    // 43 - 5 - 12 - 16 = 10.
    const int bodySize = stored.size() - cMarker.size() - cNonceSize - cTagSize;
    const auto* nonce = reinterpret_cast<const unsigned char*>(stored.constData() + cMarker.size());
    const auto* body = nonce + cNonceSize;
    QByteArray tag(reinterpret_cast<const char*>(body + bodySize), cTagSize);
    plain = QByteArray(bodySize, Qt::Uninitialized);

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    // The body is decrypted into plain before the last step checks the tag, so plain means nothing
    // unless the result is true.
    return ctx &&
           EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                              reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1 &&
           EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len, body, bodySize) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, cTagSize, tag.data()) == 1 &&
           EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
}

} // namespace

// Serves as the "server" attribute of the search and as the item's label. With another value, keys
// stored so far would no longer be found.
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

void Keychain::setTimeouts(int requestMs, int retryAfterMs)
{
    // The lower bounds matter: a negative time-out means the default to GDBus, and a negative
    // delay means to QElapsedTimer that it never expires.
    gRequestTimeoutMs = std::max(requestMs, 1);
    gRetryAfterMs = std::max(retryAfterMs, 0);
}

bool Keychain::isProtected(const QByteArray& stored)
{
    return stored.startsWith(cMarker);
}

// Seals with the first key of userKeys, creating one if there is none. An empty result means
// failure and cannot be mistaken for a sealed value, since even empty input gives 5 + 12 + 0 + 16
// = 33 bytes.
QByteArray Keychain::protect(const QByteArray& plain)
{
    const QList<QByteArray> keys = userKeys(true).keys;
    if (keys.isEmpty())
        return {};
    const QByteArray& key = keys.front();
    QByteArray out = cMarker;
    out.resize(cMarker.size() + cNonceSize + plain.size() + cTagSize);
    // Taken after the resize, which may move the buffer; out must not change its size while these
    // are in use.
    auto* nonce = reinterpret_cast<unsigned char*>(out.data() + cMarker.size());
    auto* body = nonce + cNonceSize;
    auto* tag = body + plain.size();
    // A new random nonce for each value, because GCM loses its protection when a nonce is used
    // twice with one key.
    if (RAND_bytes(nonce, cNonceSize) != 1)
        return {};

    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    // The order is fixed: the tag exists only after the final step, and it is written right behind
    // the body.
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

// Has three outcomes: the opened value, or the input itself if it bears no marker; an empty array
// when it cannot be opened; and nullopt when the keyring may still supply the key, so the caller
// can keep the stored value and try again.
std::optional<QByteArray> Keychain::unprotect(const QByteArray& stored)
{
    if (!isProtected(stored))
        return stored;
    // Anything shorter than 33 bytes cannot hold marker, nonce and tag, and would give openWith a
    // negative body size.
    if (stored.size() < cMarker.size() + cNonceSize + cTagSize)
        return QByteArray();
    const Keys found = userKeys(false);
    QByteArray plain;
    for (const QByteArray& key : found.keys) {
        // A wrong key fails on the tag, and the next one is tried.
        if (openWith(key, stored, plain))
            return plain;
    }
    // Reached only when no key at hand fits. While the keyring is silent or locked this is not
    // final, so it must be tested before the value is given up as unreadable.
    if (found.ringLater) {
        qCInfo(osKeychain) << "A protected value waits for the keyring";
        return std::nullopt;
    }
    if (found.keys.isEmpty())
        qCWarning(osKeychain) << "No token key is found to open a protected value";
    else
        qCWarning(osKeychain) << "A protected value failed authentication";
    return QByteArray();
}

} // namespace Platform::Mac::Os
