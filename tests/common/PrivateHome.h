#pragma once

#include "common/ClosedService.h"

#include <QDir>
#include <QString>

namespace TestEnv {

// Makes root this process's home: its XDG folders below it, so settings, logs and keys are
// files no other run sees, and the system-wide settings that keep every client it starts
// away from the real service.
inline void usePrivateHome(const QString& root)
{
    for (const char* dir : {"config", "data", "cache", "runtime"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(dir));
    qputenv("HOME", root.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (root + QStringLiteral("/cache")).toLocal8Bit());
    useClosedServiceDefaults(root);
}

} // namespace TestEnv
