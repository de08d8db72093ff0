/*
 * Reduces what Qt reports of the network interfaces to a few plain facts and picks one network
 * kind from them, with Enumerator forwarding to EnumeratorImpl and the choice itself kept in a
 * static function that needs no real interface.
 */
#include "net/Enumerator.h"

namespace Core::Net {

QString EnumeratorImpl::pick(const QList<InterfaceFacts>& interfaces)
{
    const auto relevant = QNetworkInterface::IsUp | QNetworkInterface::IsRunning | QNetworkInterface::IsLoopBack;
    const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    const QString ethernet = QStringLiteral("Ethernet");
    QString result;
    for (const InterfaceFacts& facts : interfaces) {
        // Up and running must both be set and loopback clear, so an interface with all three flags
        // fails.
        if ((facts.flags & relevant) != wanted || !facts.hasAddress)
            continue;
        if (facts.type == QNetworkInterface::Wifi) {
            // Ethernet once found is kept, whatever the list order.
            if (result != ethernet)
                result = QStringLiteral("WiFi");
        } else if (facts.type == QNetworkInterface::Ethernet) {
            result = ethernet;
        }
    }
    return result;
}

QString EnumeratorImpl::netName() const
{
    QList<InterfaceFacts> facts;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces())
        facts.append({iface.flags(), iface.type(), !iface.addressEntries().isEmpty()});
    return pick(facts);
}

Enumerator::Enumerator()
    : impl(std::make_unique<EnumeratorImpl>())
{
}

Enumerator::~Enumerator() = default;

QString Enumerator::netName() const
{
    return impl->netName();
}

} // namespace Core::Net
