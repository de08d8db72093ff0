/*
 * Builds a service out of a REST server, a queue and one gateway per script entry, and makes their
 * answers agree with one another. Starting goes from the REST server to the queue to the gateways,
 * because the gateway list and session details can be written only once the gateways' URLs are
 * known. The host overrides set on the way lead each gateway's name to its loopback address until
 * stop() clears them.
 */
#include "peers/LocalService.h"

#include "net/HostOverrides.h"
#include "peers/AnnexBSplitter.h"
#include "peers/TestCa.h"
#include "peers/VideoFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Peers {

LocalService::LocalService(ServiceScript script)
    : _script(std::move(script))
{
    if (_script.videoFile.isEmpty())
        _script.videoFile = QString::fromLatin1(VideoFixtures::h264Path);
    // The video is split once, after the fallback has settled which file to use, and every gateway
    // is given the same units.
    const std::vector<QByteArray> units = AnnexBSplitter(AnnexBSplitter::H264).splitFile(_script.videoFile);
    for (const GatewayScript& gateway : _script.gateways)
        _gateways.push_back(std::make_unique<ServiceGateway>(gateway, units));
}

LocalService::~LocalService()
{
    stop();
}

ServiceScript LocalService::defaultScript(int count)
{
    ServiceScript script;
    for (int i = 0; i < count; ++i) {
        GatewayScript gateway;
        gateway.name = QStringLiteral("gw%1.vtrl.test").arg(i + 2, 2, 10, QLatin1Char('0')).toLatin1();
        gateway.address = QStringLiteral("127.0.0.%1").arg(i + 2).toLatin1();
        script.gateways.push_back(gateway);
    }
    return script;
}

bool LocalService::start()
{
    // The certificate covers both the name and the address, so a client may connect by either.
    _rest.setIdentity(TestCa::instance().issue({QStringLiteral("localhost")}, {QStringLiteral("127.0.0.1")}));
    if (!_rest.listen(_script.restPort))
        return false;
    if (!_queue.listen(_script.queuePort))
        return false;
    QJsonArray list;
    QByteArray preferredUrl;
    quint16 sharedPort = _script.gatewayPort;
    for (const auto& gateway : _gateways) {
        if (!gateway->start(sharedPort))
            return false;
        // With no fixed port, the first listening gateway settles it and the later ones are asked
        // to use the same, which their different addresses allow. A URL ending in :40123 makes
        // sharedPort 40123. Gateways scripted not to listen are passed over.
        if (sharedPort == 0 && gateway->script().listening)
            sharedPort = static_cast<quint16>(gateway->url().mid(gateway->url().lastIndexOf(':') + 1).toUInt());
        Core::Net::HostOverrides::set(QString::fromLatin1(gateway->script().name),
                                      QString::fromLatin1(gateway->script().address));
        // A gateway listed without its address still gets an entry, with null in place of the URL,
        // so clients can be tried on such a list.
        QJsonObject entry{{QStringLiteral("address"), gateway->script().listedWithAddress
                                                          ? QJsonValue(QString::fromLatin1(gateway->url()))
                                                          : QJsonValue()},
                          {QStringLiteral("priority"), gateway->script().priority}};
        if (!gateway->script().city.isEmpty())
            entry.insert(QStringLiteral("location"),
                         QJsonObject{{QStringLiteral("city"), QString::fromUtf8(gateway->script().city)}});
        list.append(entry);
        if (gateway->script().name == _script.preferredGateway)
            preferredUrl = gateway->url();
    }
    const QByteArray sessionUrl = "https://play.vtrl.test/stream?session=" + _script.sessionId;
    _rest.script("POST", "/streaming/session/start",
                 RestPeer::Reply::of(200, R"({"data":{"url":")" + sessionUrl + "\"}}"));
    // The "gw" member appears only when a gateway bears the preferred name; otherwise the details
    // hold the query string alone.
    QJsonObject details{{QStringLiteral("queryString"), QString::fromLatin1(_script.queryString)}};
    if (!preferredUrl.isEmpty())
        details.insert(QStringLiteral("gw"), QString::fromLatin1(preferredUrl));
    _rest.script(
        "POST", "/streaming/session/details",
        RestPeer::Reply::of(
            200, QJsonDocument(QJsonObject{{QStringLiteral("data"), details}}).toJson(QJsonDocument::Compact)));
    _rest.script("GET", "/streaming/gateways",
                 RestPeer::Reply::of(
                     200, QJsonDocument(QJsonObject{{QStringLiteral("data"), list}}).toJson(QJsonDocument::Compact)));
    return true;
}

void LocalService::stop()
{
    for (const auto& gateway : _gateways)
        gateway->stop();
    _rest.stop();
    Core::Net::HostOverrides::clear();
}

// Entries look like "POST /streaming/session/start", in the order in which the REST server returns
// its requests.
QStringList LocalService::restCalls() const
{
    QStringList calls;
    for (const RestPeer::Request& request : _rest.requests())
        calls << QString::fromLatin1(request.method + ' ' + request.route);
    return calls;
}

// A log call without a readable message gives an empty entry, so the list has as many entries as
// there were calls.
QList<QByteArray> LocalService::sessionLog() const
{
    QList<QByteArray> messages;
    for (const RestPeer::Request& request : _rest.requests("/streaming/session/log"))
        messages << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("message")).toString().toUtf8();
    return messages;
}

} // namespace Peers
