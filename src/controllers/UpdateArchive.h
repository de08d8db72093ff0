#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(updateArchive)

namespace Controllers {

// What one extraction may unpack at most.
struct UnpackLimits
{
    qint64 unpackedBytes = qint64(4) << 30;
    int entries = 100000;
};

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
    // stops at) absolute names, "..", links whose target leaves into (followed through the
    // links already unpacked, as the kernel follows them), hard links, devices, FIFOs, a
    // member over an existing one, writing through a link, sizes that are negative, wrap or
    // pass the limits, and more members than the limits allow. Modes keep only the
    // permission bits up to 0755.
    static bool extract(const QString& archivePath, const QString& into, QString* error,
                        const UnpackLimits& limits = UnpackLimits());

    // True when every symbolic link under folder resolves, link by link, to a path inside it.
    static bool linksStayInside(const QString& folder, QString* error);
};

} // namespace Controllers
