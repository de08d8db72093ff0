#pragma once

#include <QByteArray>

#include <optional>

namespace Global {

// Seals secrets before the store writes them and opens them when it reads them; the
// platform provides it, so the store below it needs no platform code.
class ITokenProtection
{
public:
    virtual ~ITokenProtection() = default;
    virtual QByteArray encryptString(const QByteArray& plain) = 0;
    // No value when the key cannot be had now (the keyring did not answer): the stored
    // value is still good and is asked for again later. Empty when it does not open.
    virtual std::optional<QByteArray> decryptString(const QByteArray& stored) = 0;
};

} // namespace Global
