#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <cstdint>

Q_DECLARE_LOGGING_CATEGORY(sysInfo)

namespace Core::Sys {

// What the service and the remote machine are told about this machine.
class Info
{
public:
    static QStringList cpuNames();
    static QStringList gpuNames();
    static std::uint64_t RAM();

    static QStringList keyboardLayouts();
    static void updateKeyboardLayouts();
    static QStringList keyboardLayoutList();
    // Windows language identifier of the current keyboard layout.
    static std::uint16_t currentKeyboardLayout();

    static void setNameOpenGL(const QString& name);
    static QString gpuNameOpenGL();
};

} // namespace Core::Sys
