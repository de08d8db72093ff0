/*
 * Acts as the server end of a local socket on which the client answers questions about its items.
 * connected must succeed first; after that locate and texts each send one line through _ask and
 * parse the one line that comes back.
 */
#include "ClientProbe.h"

#include "common/TestMain.h"
#include "common/Wait.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

ClientProbe::ClientProbe(const QString& file)
    : _name(QDir(TestEnv::home()).filePath(file))
{
    // A socket file left by an earlier run would make listen fail.
    QLocalServer::removeServer(_name);
    _server.listen(_name);
}

bool ClientProbe::connected(int timeoutMs)
{
    return TestEnv::waitUntil(
        [&] {
            if (!_server.hasPendingConnections())
                return false;
            // A restarted client brings a new connection, so the previous socket is dropped first.
            delete _socket;
            _socket = _server.nextPendingConnection();
            return true;
        },
        timeoutMs);
}

QByteArray ClientProbe::_ask(const QByteArray& line)
{
    if (!_socket)
        return {};
    _socket->write(line + '\n');
    _socket->flush();
    // A lost connection ends the wait too, so a client that quits does not cost the full five
    // seconds.
    if (!TestEnv::waitUntil([&] { return _socket->canReadLine() || _socket->state() != QLocalSocket::ConnectedState; },
                            5000))
        return {};
    return _socket->readLine().trimmed();
}

QRect ClientProbe::locate(const QByteArray& objectName)
{
    const QList<QByteArray> parts = _ask("locate " + objectName).split(' ');
    // A reply "10 20 300 40" means x, y, width and height. An empty reply splits into one part and
    // gives an empty rectangle.
    if (parts.size() != 4)
        return {};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

QStringList ClientProbe::texts(const QByteArray& objectName)
{
    QStringList texts;
    for (const QJsonValue& text : QJsonDocument::fromJson(_ask("texts " + objectName)).array())
        texts << text.toString();
    return texts;
}

bool ClientProbe::waitShown(const QByteArray& objectName, int timeoutMs)
{
    return TestEnv::waitUntil([&] { return shown(objectName); }, timeoutMs);
}

bool ClientProbe::waitGone(const QByteArray& objectName, int timeoutMs)
{
    // Without a connection or an answer the item counts as gone as well.
    return TestEnv::waitUntil([&] { return !shown(objectName); }, timeoutMs);
}
