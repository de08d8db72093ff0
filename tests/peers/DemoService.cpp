/*
 * Plays the service's side of a whole visit: sign-in, the line, the session and its end, over the
 * REST, queue and gateway servers of a LocalService. An enqueue stores a fresh token and has the
 * queue play the line; a start that brings that token back spends it for a session id and the
 * gateways, and the last-session route then reports that session. The REST handlers share the line
 * and session state under _lock and tell the Report what happened once they have released it.
 * Apart from the running servers, writeProfile() prepares a client's settings so that it finds
 * this service by the same names, addresses and ports.
 */
#include "peers/DemoService.h"

#include "peers/StoreCatalogue.h"
#include "peers/TestCa.h"
#include "peers/VideoFixtures.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSettings>

namespace Peers {

namespace {

// The REST account, the access check, the refresh and the queue are all given these same values,
// so a token handed out by one is accepted by the others.
const QByteArray cAccessToken = "demo-access";
const QByteArray cRefreshToken = "demo-refresh";
const QByteArray cUserData = "demo-user-data";
constexpr int cUserId = 1001;
constexpr int cGames = 24;
// Two places ahead in the line, two seconds each.
constexpr int cPlacesAhead = 2;
constexpr int cLineStepMs = 2000;

// One row feeds both the gateway's script and the host address written to the client's profile, so
// the name a client resolves leads to the address the gateway has.
struct Place
{
    const char* name;
    const char* address;
    const char* city;
    // What the gateway's ndt7 upload reports as the connection's least round trip.
    QList<qint64> minRttsUs;
};

// Round trips are in microseconds and the least is not the first: 8000 (8 ms) for the first place
// and 19000 (19 ms) for the second. Every value of the first lies below every value of the second,
// so the first place is the nearer one whichever sample is compared.
const Place cPlaces[] = {
    {"gw70.vtrl.test", "127.0.0.70", "Localhost A", {9000, 8000, 10000}},
    {"gw72.vtrl.test", "127.0.0.72", "Localhost B", {21000, 19000, 23000}},
};

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Wraps a successful answer as the "data" member with status 200; an empty object becomes
// {"data":{}}.
RestPeer::Reply data(const QJsonValue& value)
{
    return RestPeer::Reply::of(200, json({{"data", value}}));
}

// The HTTP status and the error code in the body are separate values: _lastSession() sends 404
// with code 340401, while _start() uses 422 for both.
RestPeer::Reply refusal(int status, int code, const QString& message)
{
    return RestPeer::Reply::of(status, json({{"error_code", code}, {"error_message", message}}));
}

// A body that is not a JSON object gives an empty object, so handlers read missing fields as an
// empty string or 0 instead of failing. A number sent as a string also reads as 0 through toInt().
QJsonObject bodyOf(const RestPeer::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Runs while the members are being constructed, so it uses only constants and no state of the
// object. Both gateways share one port, which works because their addresses differ.
ServiceScript demoScript()
{
    ServiceScript script;
    for (const Place& place : cPlaces) {
        GatewayScript gateway;
        gateway.name = place.name;
        gateway.address = place.address;
        gateway.city = place.city;
        gateway.ndtMinRttsUs = place.minRttsUs;
        // Far above the 32 Mbit/s the client asks for a stable stream.
        gateway.ndtBitsPerSecond = 200'000'000;
        script.gateways.push_back(gateway);
    }
    // Named explicitly because LocalService falls back to another video when this is empty.
    script.videoFile = QString::fromLatin1(VideoFixtures::barsPath);
    script.restPort = DemoService::cRestPort;
    script.queuePort = DemoService::cQueuePort;
    script.gatewayPort = DemoService::cGatewayPort;
    return script;
}

QString restOrigin()
{
    return QStringLiteral("https://localhost:%1").arg(DemoService::cRestPort);
}

} // namespace

// The report must hold a callable: the handlers invoke it without testing it, and an empty
// std::function throws when called.
DemoService::DemoService(Report report)
    : _report(std::move(report)),
      _catalogue(std::make_shared<StoreCatalogue>(cGames)),
      _service(demoScript())
{
}

DemoService::~DemoService()
{
    stop();
}

// Sets the credentials, starts the servers, then registers the routes. LocalService::start() gives
// fixed replies of its own for the session start and details routes, so the handlers for them are
// set after it returns.
bool DemoService::start()
{
    RestPeer& rest = _service.rest();
    // The account, the token check, the refresh and the queue's credentials are in place before a
    // port opens, so even the first request meets them.
    rest.setAccount({cEmail, cPassword, cAccessToken, cUserData, cRefreshToken});
    rest.requireAccessToken(cAccessToken);
    // The profile names no client credentials: the refresh takes the empty ones and keeps the
    // tokens, so a kept sign-in stays good from one start of the service to the next.
    RestPeer::Refresh refresh;
    refresh.refreshToken = cRefreshToken;
    refresh.accessToken = cAccessToken;
    refresh.userData = cUserData;
    refresh.newRefreshToken = cRefreshToken;
    rest.setRefresh(refresh);
    // The queue compares text, so the id goes in as "1001"; the /user reply below gives the same
    // id as a number.
    _service.queue().expectCredentials(QByteArray::number(cUserId), cAccessToken);
    if (!_service.start())
        return false;

    _catalogue->setImageHost(restOrigin());
    rest.serveCatalogue(_catalogue);
    // Emptied first, so that a second start does not list each gateway twice.
    _gateways = {};
    for (int i = 0; i < _service.gatewayCount(); ++i) {
        const ServiceGateway& gateway = _service.gateway(i);
        _gateways.append(QJsonObject{{"address", QString::fromLatin1(gateway.url())},
                                     {"priority", true},
                                     {"location", QJsonObject{{"city", QString::fromLatin1(gateway.script().city)}}}});
    }
    rest.script("GET", "/user",
                data(QJsonObject{{"id", cUserId}, {"email", QString::fromLatin1(cEmail)}, {"name", "Demo player"}}));
    const QJsonObject plan{
        {"title", "Local"}, {"description", "Every game of the local service"}, {"paymentSystemTitle", "selfpay"}};
    // One active subscription, whose next payment is set a year after the day the service starts,
    // so it lies ahead however old the build is.
    rest.script(
        "GET", "/payments/subscriptions/active",
        data(QJsonArray{QJsonObject{{"id", 1},
                                    {"category", "premium"},
                                    {"status", "ACTIVE"},
                                    {"isActive", true},
                                    {"isLive", true},
                                    {"isAutoRenewal", false},
                                    {"billingTariff", QJsonObject{{"title", "Local"}}},
                                    {"billingPlan", plan},
                                    {"nextPaymentDatetime", QDate::currentDate().addYears(1).toString(Qt::ISODate)}}}));
    rest.respond("GET", "/streaming/user/last-session", [this](const RestPeer::Request&) { return _lastSession(); });
    rest.respond("POST", "/streaming/session/enqueue",
                 [this](const RestPeer::Request& request) { return _enqueue(request); });
    // Leaving the line makes its token worthless: once it is cleared, _start() refuses it. The
    // lock covers only the token, so neither the queue nor the report is called while it is held.
    rest.respond("POST", "/streaming/session/dequeue", [this](const RestPeer::Request&) {
        _service.queue().stopLine();
        {
            std::lock_guard<std::mutex> guard(_lock);
            _lineToken.clear();
        }
        _report(QStringLiteral("Left the line"));
        return data(QJsonObject());
    });
    rest.respond("POST", "/streaming/session/start",
                 [this](const RestPeer::Request& request) { return _start(request); });
    // Echoes whatever id it is asked about without looking it up, for instance
    // session=local-session-1&token=local. It touches no member and so needs no lock.
    rest.respond("POST", "/streaming/session/details", [](const RestPeer::Request& request) {
        const QString session = bodyOf(request).value("session").toString();
        return data(QJsonObject{{"queryString", QStringLiteral("session=%1&token=local").arg(session)}});
    });
    // Only reports the end. The last session's id and game stay, so the last-session route goes on
    // naming it afterwards.
    rest.respond("POST", "/streaming/session/finish", [this](const RestPeer::Request& request) {
        _report(QStringLiteral("Session %1 ends").arg(bodyOf(request).value("sessionId").toString()));
        return data(QJsonObject());
    });
    rest.respond("PATCH", "/streaming/session/evaluation", [this](const RestPeer::Request& request) {
        const QJsonObject body = bodyOf(request);
        _report(QStringLiteral("Session %1 rated %2 of 5")
                    .arg(body.value("sessionId").toString())
                    .arg(body.value("evaluate").toInt()));
        return data(QJsonObject());
    });
    rest.respond("POST", "/streaming/session/log", [this](const RestPeer::Request& request) {
        const QJsonObject body = bodyOf(request);
        // Both texts go into one arg() call, so a %2 inside the client's session id is not
        // mistaken for the place of the message.
        _report(QStringLiteral("The client's session log (%1): %2")
                    .arg(body.value("sessionId").toString(), body.value("message").toString()));
        return data(QJsonObject());
    });
    rest.setObserver([this](const RestPeer::Request& request, int status) { _observe(request, status); });
    return true;
}

// The observer goes first, so requests that arrive during the shutdown are no longer reported, and
// the line ends before the servers do. The destructor calls this too, also after an explicit stop.
void DemoService::stop()
{
    _service.rest().setObserver({});
    _service.queue().stopLine();
    _service.stop();
}

// Answers 404 until a start has succeeded. After the first session with game 7 it gives
// local-session-1, appId 7 and status EN.
RestPeer::Reply DemoService::_lastSession()
{
    std::lock_guard<std::mutex> guard(_lock);
    if (_lastSessionId.isEmpty())
        return refusal(404, 340401, QStringLiteral("No last session"));
    return data(
        QJsonObject{{"sessionId", QString::fromLatin1(_lastSessionId)}, {"appId", _lastGame}, {"status", "EN"}});
}

// Puts a known game in line under a new token made of "line-" and a random 64-bit number in
// hexadecimal. There is one line: a second enqueue replaces the token, and the earlier one no
// longer starts anything.
RestPeer::Reply DemoService::_enqueue(const RestPeer::Request& request)
{
    const int game = bodyOf(request).value("appId").toInt();
    if (_catalogue->game(game).isEmpty())
        return refusal(404, 404, QStringLiteral("No such game"));
    // One-time and not to be guessed, as the service's own.
    const QByteArray token = "line-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    {
        // The token is stored before the queue starts playing the line; the other way round, a
        // quick client could bring back a token that _start() does not know yet.
        std::lock_guard<std::mutex> guard(_lock);
        _lineToken = token;
        _lineGame = game;
    }
    _service.queue().playLine(game, token, cPlacesAhead, cLineStepMs);
    _report(
        QStringLiteral("In line for %1 (game %2), %3 places ahead").arg(_gameName(game)).arg(game).arg(cPlacesAhead));
    return data(QJsonObject());
}

// Trades the line's token for a session. The comparison and the clearing happen under one lock, so
// of two requests with the same token only one gets a session.
RestPeer::Reply DemoService::_start(const RestPeer::Request& request)
{
    const QByteArray token = bodyOf(request).value("sessionToken").toString().toUtf8();
    QByteArray session;
    int game = 0;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Only the v2 route may start a session. The empty test matters because _lineToken is
        // itself empty when nobody is in line, and a request without a token would otherwise match
        // it.
        if (request.version == "v2" && !token.isEmpty() && token == _lineToken) {
            _lineToken.clear();
            game = _lineGame;
            session = "local-session-" + QByteArray::number(++_sessions);
            _lastSessionId = session;
            _lastGame = game;
        }
    }
    // The id is set only in the accepted branch, so an empty one means refusal; numbering begins
    // at local-session-1.
    if (session.isEmpty()) {
        _report(QStringLiteral("A start without the line's token was refused"));
        return refusal(422, 422, QStringLiteral("The session token is not valid"));
    }
    _report(
        QStringLiteral("Session %1 of %2 starts on the gateways").arg(QString::fromLatin1(session), _gameName(game)));
    return data(QJsonObject{{"sessionId", QString::fromLatin1(session)}, {"gateways", _gateways}});
}

// Turns answered logins into report lines and ignores all other routes, as well as logins on a
// path without a version.
void DemoService::_observe(const RestPeer::Request& request, int status)
{
    if (request.route != "/auth/login" || request.version.isEmpty())
        return;
    const QString email = bodyOf(request).value("email").toString();
    if (status == 200)
        _report(QStringLiteral("Signed in: %1").arg(email));
    else if (status == 422)
        _report(QStringLiteral("Sign-in refused: wrong e-mail or password for %1").arg(email));
    else
        _report(QStringLiteral("Sign-in refused with status %1").arg(status));
}

QString DemoService::_gameName(int id) const
{
    return _catalogue->game(id).value("name").toString();
}

// Can be run again on the same folder: existing directories are accepted, the certificate is
// rewritten and only the keys set here change in the store. It needs no running server, since the
// ports are fixed. The folder is closed to other users before the certificate and the settings are
// written into it.
bool DemoService::writeProfile(const QString& folder) const
{
    const QString profile = QDir(folder).absolutePath();
    for (const char* part : {"config", "data", "cache"}) {
        if (!QDir().mkpath(profile + QLatin1Char('/') + QLatin1String(part)))
            return false;
    }
    // The store holds the sign-in's sealed tokens and names the authority the client trusts.
    if (!QFile::setPermissions(profile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    const QString caPath = profile + QStringLiteral("/local-service-ca.pem");
    QFile ca(caPath);
    if (!ca.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        ca.write(TestCa::instance().caCertificate().toPem()) < 0)
        return false;
    ca.close();

    QSettings store(storePath(profile), QSettings::IniFormat);
    store.setValue(QStringLiteral("Service/apiHost"), QStringLiteral("localhost:%1").arg(cRestPort));
    store.setValue(QStringLiteral("Service/queuePort"), cQueuePort);
    // No update feed here: the client's check finds none and asks nothing of the real service.
    store.setValue(QStringLiteral("Service/updateRepository"), restOrigin() + QStringLiteral("/updates"));
    store.setValue(QStringLiteral("Network/extraCaFile"), caPath);
    // Each entry has the form name=address, for instance gw70.vtrl.test=127.0.0.70.
    QStringList addresses;
    for (const Place& place : cPlaces)
        addresses << QStringLiteral("%1=%2").arg(QLatin1String(place.name), QLatin1String(place.address));
    store.setValue(QStringLiteral("Network/hostAddresses"), addresses);
    if (store.value(QStringLiteral("User/email")).toString().isEmpty())
        store.setValue(QStringLiteral("User/email"), QString::fromLatin1(cEmail));
    // QSettings keeps changes in memory, so a failed write shows in status() only after sync().
    store.sync();
    return store.status() == QSettings::NoError;
}

// The config path has to agree with storePath(), which places the store below the same "config"
// folder; otherwise the client would not read what writeProfile() wrote.
QMap<QString, QString> DemoService::profileEnvironment(const QString& folder)
{
    const QString profile = QDir(folder).absolutePath();
    return {{QStringLiteral("XDG_CONFIG_HOME"), profile + QStringLiteral("/config")},
            {QStringLiteral("XDG_DATA_HOME"), profile + QStringLiteral("/data")},
            {QStringLiteral("XDG_CACHE_HOME"), profile + QStringLiteral("/cache")}};
}

QString DemoService::storePath(const QString& folder)
{
    return QDir(folder).absolutePath() + QStringLiteral("/config/Vantrelium Games/Vantrelium.conf");
}

// Meant for after start(). A gateway can run without its ndt7 server, and its line then says so
// instead of giving a port.
QStringList DemoService::summary() const
{
    QStringList lines{QStringLiteral("REST API   %1/api").arg(restOrigin()),
                      QStringLiteral("queue      wss://localhost:%1/ws").arg(cQueuePort)};
    for (int i = 0; i < _service.gatewayCount(); ++i) {
        const ServiceGateway& gateway = _service.gateway(i);
        lines << QStringLiteral("gateway    %1 on %2, ndt7 %3")
                     .arg(QString::fromLatin1(gateway.url()), QString::fromLatin1(gateway.script().address),
                          gateway.ndt7Listening() ? QStringLiteral("on port %1").arg(gateway.ndt7Port())
                                                  : QStringLiteral("off (its port is taken)"));
    }
    return lines;
}

} // namespace Peers
