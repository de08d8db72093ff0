#pragma once

#include "peers/UpdateFeedServer.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Peers {

// The client's update repository on 127.0.0.1: each channel's "Updates.xml", its archive
// and the archive's detached Ed25519 signature, made with a key of its own.
class UpdateRepository
{
public:
    static constexpr const char* cArchive = "vantrelium.tar.gz";

    UpdateRepository();
    ~UpdateRepository();

    bool listen() { return _server.listen(); }
    // The stable channel's base; the latest one is below it at "/latest".
    QString baseUrl() const { return _server.baseUrl(); }
    UpdateFeedServer& server() { return _server; }

    // The 32 raw bytes of the public key.
    QByteArray publicKey() const;
    QByteArray sign(const QByteArray& data) const;

    // The channel offers version (absent: the channel's feed is a 404).
    void publishFeed(bool latest, const QString& version, bool forced = false);
    // The channel's archive with the given signature (by default, its own).
    void publishArchive(bool latest, const QByteArray& archive);
    void publishArchive(bool latest, const QByteArray& archive, const QByteArray& signature);
    // "/vantrelium.tar.gz" or "/latest/vantrelium.tar.gz"
    static QByteArray archivePath(bool latest);

private:
    UpdateFeedServer _server;
    struct Key;
    std::unique_ptr<Key> _key;
};

} // namespace Peers
