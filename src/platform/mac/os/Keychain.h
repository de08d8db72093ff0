#pragma once

#include <QByteArray>
#include <QString>

namespace Platform::Mac::Os {

// Protects short secrets (tokens) for this user. Values are sealed with AES-256-GCM under
// a random per-user key kept in a file only the user can read.
class Keychain
{
public:
    // Empty when the key cannot be had: a secret is never handed back in clear.
    static QByteArray protect(const QByteArray& plain);
    // A value without the protected-form marker was stored in clear by an older client and
    // is returned as it is; a sealed value that fails authentication gives an empty result.
    static QByteArray unprotect(const QByteArray& stored);

    static bool isProtected(const QByteArray& stored);
    // Where the key lives; tests point the data folder elsewhere.
    static QString keyFilePath();
};

} // namespace Platform::Mac::Os
