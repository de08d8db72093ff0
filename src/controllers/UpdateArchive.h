#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(updateArchive)

namespace Controllers {

// The downloaded update archive: its signature check and its extraction. Both take
// outside input and trust none of it.
class UpdateArchive
{
public:
    // True when signature (64 raw bytes) is the Ed25519 signature of the whole file made
    // with the key whose 32 raw public bytes are publicKey.
    static bool verify(const QString& archivePath, const QByteArray& signature, const QByteArray& publicKey,
                       QString* error);

    // Unpacks a gzip-compressed tar archive into the existing folder into. Refuses (and
    // stops at) absolute names, "..", links that point out of into, hard links, devices,
    // a member over an existing one and writing through a link. Modes keep only the
    // permission bits up to 0755.
    static bool extract(const QString& archivePath, const QString& into, QString* error);

    static constexpr qint64 cMaxUnpackedBytes = qint64(4) << 30;
    static constexpr int cMaxEntries = 100000;
};

} // namespace Controllers
