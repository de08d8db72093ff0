#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace Platform::Mac::Os {

// Changes of the IPv4 state of the machine's network services, named like the system's
// dynamic-store keys: "State:/Network/Service/<service>/IPv4", where the service is the
// network interface here. Fed by the kernel's routing notices (rtnetlink): addresses,
// links going up or down, and routes of the main table.
class NetworkStore
{
public:
    // Runs on the thread that attached the store, once per batch of changes, with the
    // changed keys that match the notification patterns.
    using Callback = void (*)(NetworkStore* store, const QStringList& changedKeys, void* info);

    // Key pattern (regular expression) for the IPv4 entity of any service in the state domain.
    static QString ipv4ServicePattern();
    // Null when the kernel's notices cannot be had.
    static std::unique_ptr<NetworkStore> create(const QString& name, Callback callback, void* info);
    // Stops the reader promptly; no callback runs after this returns. Destroy it on the thread
    // it was attached to.
    ~NetworkStore();

    // False when a pattern is not a valid regular expression.
    bool setNotificationPatterns(const QStringList& patterns);
    // From now on changes are delivered through the calling thread's event loop; false when
    // the reader cannot start.
    bool attachToCurrentThread();

    const QString& name() const;

    // One line to the system log (syslog here).
    static void systemLog(const QString& line);

    NetworkStore(const NetworkStore&) = delete;
    NetworkStore& operator=(const NetworkStore&) = delete;

private:
    struct Impl;
    explicit NetworkStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// Whether the kernel routes towards the internet: a UDP socket is connected to an IPv4 and an
// IPv6 documentation address, which looks the route up and sends nothing.
bool internetRouteExists();

} // namespace Platform::Mac::Os
