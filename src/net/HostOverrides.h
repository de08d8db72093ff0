#pragma once

#include <QString>

#include <optional>

namespace Core::Net {

// Where a host name really connects: the address replaces the name for the connection
// alone, while TLS still checks the certificate for the name and the websocket's Host header
// keeps it. Tests and the local service point gateway names at loopback addresses this way;
// the client sets only the deployment's own table ("Network/hostAddresses"). Any thread.
class HostOverrides
{
public:
    static void set(const QString& name, const QString& address);
    static void clear();
    static std::optional<QString> addressFor(const QString& name);
    // The address to connect to: the override, or the name itself.
    static QString resolve(const QString& name);
};

} // namespace Core::Net
