/*
 * Keeps one process-wide table from lower-cased host names to addresses, guarded by a single mutex
 * and read by copy.
 */
#include "net/HostOverrides.h"

#include <map>
#include <mutex>

namespace Core::Net {

namespace {

std::mutex& tableLock()
{
    static std::mutex lock;
    return lock;
}

// Built on first use, so a call during static initialisation still finds it constructed. Callers
// hold tableLock() for as long as they use the reference or an iterator.
std::map<QString, QString>& table()
{
    static std::map<QString, QString> entries;
    return entries;
}

} // namespace

void HostOverrides::set(const QString& name, const QString& address)
{
    std::lock_guard<std::mutex> guard(tableLock());
    table()[name.toLower()] = address;
}

void HostOverrides::clear()
{
    std::lock_guard<std::mutex> guard(tableLock());
    table().clear();
}

std::optional<QString> HostOverrides::addressFor(const QString& name)
{
    std::lock_guard<std::mutex> guard(tableLock());
    const auto it = table().find(name.toLower());
    if (it == table().end())
        return std::nullopt;
    return it->second;
}

QString HostOverrides::resolve(const QString& name)
{
    return addressFor(name).value_or(name);
}

} // namespace Core::Net
