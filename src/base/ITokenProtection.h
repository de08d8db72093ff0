#pragma once

#include <QByteArray>

namespace Global {

// Seals secrets before the store writes them and opens them when it reads them; the
// platform provides it, so the store below it needs no platform code.
class ITokenProtection
{
public:
    virtual ~ITokenProtection() = default;
    virtual QByteArray encryptString(const QByteArray& plain) = 0;
    virtual QByteArray decryptString(const QByteArray& stored) = 0;
};

} // namespace Global
