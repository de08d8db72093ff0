#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform::Mac::Os {

// Protects short secrets (tokens) for this user. Values are sealed with AES-256-GCM under
// a random per-user key. Where a Secret Service runs on the session bus the key is kept
// there; otherwise (or when it does not answer in time) in a file only the user can read.
// A value opens under whichever of the two holds the key it was sealed with.
class Keychain
{
public:
    // Empty when the key cannot be had: a secret is never handed back in clear.
    static QByteArray protect(const QByteArray& plain);
    // A value without the protected-form marker was stored in clear by an older client and
    // is returned as it is; a sealed value that fails authentication gives an empty result.
    // No value at all when the keyring did not answer in time and no other key opens it:
    // the sealed value is still good, ask again later.
    static std::optional<QByteArray> unprotect(const QByteArray& stored);

    static bool isProtected(const QByteArray& stored);
    // Where the key lives; tests point the data folder elsewhere.
    static QString keyFilePath();
    // The Secret Service entry that holds the key, as older clients laid it out.
    static QString keyringService();
    static QString keyringKey();

    // One keyring request waits this long at most; after one that did not answer, the
    // keyring is not asked again for the retry delay. Tests shorten both.
    static constexpr int cRequestTimeoutMs = 3000;
    static constexpr int cRetryAfterMs = 30000;
    static void setTimeouts(int requestMs, int retryAfterMs);
};

} // namespace Platform::Mac::Os
