#pragma once

#include "peers/TestCa.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>

#include <memory>

namespace Peers {

// An ndt7 server for tests over raw TLS sockets: "/ndt/v7/download" streams binary
// messages paced to a bit rate, "/ndt/v7/upload" sends the measurement messages a test
// gives it. Upgrades only requests that offer the ndt7 subprotocol. Runs its own thread
// and event loop; every public method may be called from any thread. Settings apply to
// connections upgraded afterwards.
class Ndt7Peer : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* cSubprotocol = "net.measurementlab.ndt.v7";

    enum class Handshake {
        Normal,
        NeverRespond // takes TCP, TLS and the HTTP request, then stays silent
    };

    struct Download
    {
        // Payload bits per second, the measurement messages included; 0 sends no binary data.
        qint64 bitsPerSecond = 20'000'000;
        // Then a close frame with 1000; 0 or less streams until the client closes.
        int durationMs = 10'000;
        int messageBytes = 8192;
        // Text measurement messages between the binary ones; 0 sends none.
        int measurementIntervalMs = 0;
        // Stops sending anything, the connection stays open; -1 never.
        int stallAfterMs = -1;
        // Aborts the TCP connection without a close frame; -1 never.
        int dropAfterMs = -1;
    };

    struct Upload
    {
        QList<QByteArray> messages; // text messages, sent in order
        int intervalMs = 100;       // before each message
        bool closeAfterLast = false;
        int dropAfterMs = -1;
    };

    struct Request
    {
        int connection = 0; // 1 for the first connection accepted
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        int status = 0; // what the peer answered; 0 when it did not

        QByteArray header(const QByteArray& name) const; // first value, case-insensitive name
    };

    // A server measurement message as ndt7 servers send them; test is "download" or "upload".
    static QByteArray measurement(const QByteArray& test, qint64 minRttUs, qint64 elapsedUs = 0, qint64 numBytes = 0);
    // One upload measurement message per value of TCPInfo.MinRTT (microseconds).
    static QList<QByteArray> minRttMessages(const QList<qint64>& minRttsUs);

    explicit Ndt7Peer(QObject* parent = nullptr);
    ~Ndt7Peer() override;

    // Without one, the peer gets a certificate for "localhost", 127.0.0.1 and the listen
    // address.
    void setIdentity(const TestCa::ServerIdentity& identity);
    bool listen(const QHostAddress& address = QHostAddress(QStringLiteral("127.0.0.1")), quint16 port = 0);
    quint16 port() const;

    void setHandshake(Handshake mode);
    void setDownload(const Download& download);
    void setUpload(const Upload& upload);

    // Aborts every connection at once, without close frames.
    void dropAll();

    QList<Request> requests() const;
    int connectionsAccepted() const;  // TCP connections
    int handshakesCompleted() const;  // connections that got a 101
    int openConnections() const;      // upgraded and not ended
    int maxOpenConnections() const;   // the most open at one time
    qint64 downloadBytesSent() const; // payload bytes queued on download connections
    int closesReceived() const;       // close frames from clients

    // Bounded waits that keep the caller's events running.
    bool waitForRequests(int count, int timeoutMs);
    bool waitForHandshakes(int count, int timeoutMs);
    bool waitForNoOpenConnections(int timeoutMs);

private:
    struct Private;
    friend struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Peers
