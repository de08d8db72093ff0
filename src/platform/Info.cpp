/*
 * Collects facts about this machine: processor, graphics devices, memory and keyboard layouts. The
 * direct queries read the system anew on each call and report failure as an empty list or 0. The
 * OpenGL name and the layout list are instead cached under one mutex, and both read as empty until
 * setNameOpenGL or updateKeyboardLayouts has stored something.
 */
#include "platform/Info.h"

#include "base/Lcid.h"
#include "platform/mac/os/Keyboard.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <mutex>
#include <unistd.h>

Q_LOGGING_CATEGORY(sysInfo, "Sys.Info")

namespace Core::Sys {

namespace {

std::mutex gLock;
QString gGpuName;
QStringList gKeyboardLayoutList;

constexpr int cLayoutAttempts = 5;
constexpr unsigned long cLayoutRetryMs = 50;

// A file that cannot be opened and an empty one both give an empty string. Trimming drops the
// newline that ends sysfs values.
QString readTrimmed(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

} // namespace

QStringList Info::cpuNames()
{
    // procfs files report no size, so read to the end rather than asking atEnd().
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            // The first match ends the search, so many cores still give one name: "model name :
            // Foo" yields "Foo".
            if (line.startsWith("model name"))
                return {QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed()};
        }
    }
    qCWarning(sysInfo) << "Failed to get CPU name";
    return {};
}

// Display-class PCI devices, named by their firmware label where there is one.
QStringList Info::gpuNames()
{
    const QDir devices(QStringLiteral("/sys/bus/pci/devices"));
    if (!devices.exists()) {
        qCWarning(sysInfo) << Q_FUNC_INFO << "Failed to get service";
        return {};
    }
    QStringList names;
    for (const QString& entry : devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString base = devices.filePath(entry) + QLatin1Char('/');
        // PCI base class 0x03 is a display controller, so 0x030000 (VGA) and 0x030200 (3D) both
        // pass.
        if (!readTrimmed(base + QStringLiteral("class")).startsWith(QLatin1String("0x03")))
            continue;
        const QString label = readTrimmed(base + QStringLiteral("label"));
        names << (label.isEmpty() ? QStringLiteral("PCI %1:%2")
                                        .arg(readTrimmed(base + QStringLiteral("vendor")),
                                             readTrimmed(base + QStringLiteral("device")))
                                  : label);
    }
    return names;
}

std::uint64_t Info::RAM()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 on failure, hence the sign tests before the casts. The product is 64-bit:
    // 4194304 pages of 4096 bytes make 17179869184.
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
}

QStringList Info::keyboardLayouts()
{
    QStringList names;
    // An empty list is retried just like a failed call. Five attempts with four pauses of 50 ms
    // sleep for 200 ms at most.
    for (int attempt = 0; attempt < cLayoutAttempts; ++attempt) {
        if (!Platform::Mac::Os::Keyboard::enabledSourceNames(names))
            qCWarning(sysInfo) << "Info: Failed to obtain input source names";
        else if (!names.isEmpty())
            return names;
        if (attempt + 1 < cLayoutAttempts)
            QThread::msleep(cLayoutRetryMs);
    }
    return names;
}

void Info::updateKeyboardLayouts()
{
    // Queried before locking, because the retries can sleep and readers of the cached values would
    // wait with them.
    const QStringList fresh = keyboardLayouts();
    std::lock_guard<std::mutex> guard(gLock);
    gKeyboardLayoutList = fresh;
}

QStringList Info::keyboardLayoutList()
{
    std::lock_guard<std::mutex> guard(gLock);
    return gKeyboardLayoutList;
}

std::uint16_t Info::currentKeyboardLayout()
{
    using Platform::Mac::Os::Keyboard;
    const Keyboard::Source source = Keyboard::currentSource();
    // The Swiss layouts are told apart by identifier because the language alone, "fr" or "de",
    // lacks the country. With no language the result is 1033, US English.
    std::uint16_t lcid = 0;
    if (Keyboard::isSwissFrench(source.identifier) && source.language == QLatin1String("fr"))
        lcid = isoNametoLCID("fr_CH");
    else if (Keyboard::isSwissGerman(source.identifier) && source.language == QLatin1String("de"))
        lcid = isoNametoLCID("de_CH");
    else
        lcid = source.language.isEmpty() ? 1033 : isoNametoLCID(source.language.toUtf8().constData());
    qCDebug(sysInfo) << "Keyboard str:" << source.language << "LCID" << lcid;
    return lcid;
}

void Info::setNameOpenGL(const QString& name)
{
    std::lock_guard<std::mutex> guard(gLock);
    gGpuName = name;
}

QString Info::gpuNameOpenGL()
{
    std::lock_guard<std::mutex> guard(gLock);
    return gGpuName;
}

} // namespace Core::Sys
