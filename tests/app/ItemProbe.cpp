#include "ItemProbe.h"

#include "common/TestMain.h"
#include "common/Wait.h"

#include <QDir>
#include <QLocalSocket>

using TestEnv::waitUntil;

ItemProbe::ItemProbe(const QString& name)
    : _name(QDir(TestEnv::home()).filePath(name))
{
    QLocalServer::removeServer(_name);
    _server.listen(_name);
}

QString ItemProbe::name() const
{
    return _name;
}

bool ItemProbe::connected(int timeoutMs)
{
    return waitUntil(
        [&] {
            // A client started again connects anew.
            if ((!_socket || _socket->state() != QLocalSocket::ConnectedState) && _server.hasPendingConnections())
                _socket = _server.nextPendingConnection();
            return _socket && _socket->state() == QLocalSocket::ConnectedState;
        },
        timeoutMs);
}

QRect ItemProbe::locate(const QByteArray& objectName)
{
    if (!_socket)
        return {};
    _socket->write("locate " + objectName + '\n');
    _socket->flush();
    if (!waitUntil([&] { return _socket->canReadLine() || _socket->state() != QLocalSocket::ConnectedState; }, 5000))
        return {};
    const QList<QByteArray> parts = _socket->readLine().trimmed().split(' ');
    if (parts.size() != 4)
        return {};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

bool ItemProbe::waitShown(const QByteArray& objectName, int timeoutMs)
{
    return waitUntil([&] { return shown(objectName); }, timeoutMs);
}

bool ItemProbe::waitGone(const QByteArray& objectName, int timeoutMs)
{
    return waitUntil([&] { return !shown(objectName); }, timeoutMs);
}
