#pragma once

#include <QList>
#include <QNetworkInterface>
#include <QString>

#include <memory>

namespace Core::Net {

// The platform part of the network-kind lookup. Holds no state: every question walks
// the interfaces afresh.
class EnumeratorImpl
{
public:
    // What the choice needs of one interface.
    struct InterfaceFacts
    {
        QNetworkInterface::InterfaceFlags flags;
        QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
        bool hasAddress = false;
    };

    QString netName() const;
    void requestUpdate() {}

    // "Ethernet" if a qualifying wired interface exists, else "WiFi" if a wireless one
    // does, else empty.
    static QString pick(const QList<InterfaceFacts>& interfaces);
};

// Which kind of network the computer uses: "Ethernet", "WiFi" or empty.
class Enumerator
{
public:
    Enumerator();
    ~Enumerator();
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;

    QString netName() const;

private:
    std::unique_ptr<EnumeratorImpl> impl;
};

} // namespace Core::Net
