#pragma once

#include <QDir>
#include <QFile>
#include <QString>

namespace TestEnv {

// System-wide settings under root that make every client this process starts ask a closed
// port on this machine for updates, never the real service; put ahead of the system's own
// folders, which the rest of the desktop still needs.
inline void useClosedServiceDefaults(const QString& root)
{
    const QString system = root + QStringLiteral("/system");
    QDir().mkpath(system + QStringLiteral("/Vantrelium Games"));
    QFile defaults(system + QStringLiteral("/Vantrelium Games/Vantrelium.conf"));
    if (!defaults.exists() && defaults.open(QIODevice::WriteOnly))
        defaults.write("[Service]\nupdateRepository=https://127.0.0.1:9\n");
    defaults.close();
    const QString others = qEnvironmentVariable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    if (!others.startsWith(system))
        qputenv("XDG_CONFIG_DIRS", (system + QLatin1Char(':') + others).toLocal8Bit());
}

} // namespace TestEnv
