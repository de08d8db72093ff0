#pragma once

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(netManager)

namespace Core::Net {

class SpeedTester;
class WSPinger;
struct NetManagerPrivate;
namespace Websocket {
class Client;
}
namespace Streaming {
class Streamer;
}

// What the application controller sees of the session transport: the control client,
// the media streamer, the session pinger and speed tester, wired to each other.
class NetManager : public QObject
{
    Q_OBJECT
public:
    explicit NetManager(QObject* parent = nullptr);
    ~NetManager() override;

    bool startWSClient(const std::string& host, const std::string& port, const std::string& query, int width,
                       int height, bool fastConnect, float refreshRate);
    void stopWSClient();
    bool startQueueWSClient(const std::string& host, const std::string& port, const std::string& uid,
                            const std::string& token);
    void stopQueueWSClient();
    bool isQueueConnected() const;
    bool isQueueConnecting() const;

    Streaming::Streamer* streamer() const;
    Websocket::Client* wsClient() const;
    WSPinger* pinger() const;
    SpeedTester* speedTester() const;
    WSPinger* createPinger() const;
    SpeedTester* createSpeedTester() const;

    // Pings the gateways of the priority group given, or all of them when none belongs to it.
    void pingGateways(const nlohmann::json& gateways, const QString& query, bool priority, WSPinger* pinger);
    // "https://gw12.eu:443/x" -> "https://gw13.eu:443"; empty when the address has no twin
    // (an address literal never has one).
    static std::string getTwin(std::string address);

    void speedTest(const QString& host);
    std::optional<QString> nextStreamURL();
    std::optional<QString> currentStreamURL() const;
    std::optional<float> currentStreamPing() const;
    QList<QPair<QString, float>> getGateways() const;
    void setPreferredGateway(const QString& address);
    bool requestKeyFrame();
    void resetStreamTimers();
    void netStop();

private slots:
    void _onDescriptionReceived();
    void _onJsonReceived();

private:
    void _disconnect();

    std::unique_ptr<NetManagerPrivate> d;
    QMetaObject::Connection _descriptionConnection;
    QMetaObject::Connection _jsonConnection;
};

} // namespace Core::Net
