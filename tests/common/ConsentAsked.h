#pragma once

#include "common/TestMain.h"

#include <QSettings>
#include <QString>

namespace TestEnv {

// The user's store in this process's home, the file every client it starts reads, whether
// or not an application object has named it yet.
inline QString userStorePath()
{
    return home() + QStringLiteral("/config/Vantrelium Games/Vantrelium.conf");
}

// A user who was asked about crash reports already: a client or controller started on the
// store opens on what the test is about, not on the first-run dialog.
inline void markConsentAsked(QSettings& store)
{
    store.setValue(QStringLiteral("Consent/Shown"), true);
    store.sync();
}

inline void markConsentAsked()
{
    QSettings store(userStorePath(), QSettings::IniFormat);
    markConsentAsked(store);
}

} // namespace TestEnv
