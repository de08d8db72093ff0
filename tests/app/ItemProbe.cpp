/*
 * Puts one-line questions to the client over a local socket and turns the one-line answers into
 * rectangles and texts. Each question first moves to the newest connection, then waits for its
 * answer; without one the result is empty, which the callers read as not shown.
 */
#include "ItemProbe.h"

#include "common/TestMain.h"
#include "common/Wait.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

using TestEnv::waitUntil;

ItemProbe::ItemProbe(const QString& name)
    : _name(QDir(TestEnv::home()).filePath(name))
{
    // A socket file left by a crashed run would make listen fail.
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
            _adoptNewest();
            return _socket && _socket->state() == QLocalSocket::ConnectedState;
        },
        timeoutMs);
}

void ItemProbe::_adoptNewest()
{
    // A client started again connects anew: its connection replaces the last one, which may
    // still read as connected for a while after that client has gone.
    while (_server.hasPendingConnections()) {
        delete _socket;
        _socket = _server.nextPendingConnection();
    }
}

QByteArray ItemProbe::_ask(const QByteArray& line)
{
    _adoptNewest();
    if (!_socket)
        return {};
    _socket->write(line + '\n');
    _socket->flush();
    // A lost connection ends the wait early, not after the full five seconds.
    if (!waitUntil([&] { return _socket->canReadLine() || _socket->state() != QLocalSocket::ConnectedState; }, 5000))
        return {};
    return _socket->readLine().trimmed();
}

QRect ItemProbe::locate(const QByteArray& objectName)
{
    const QList<QByteArray> parts = _ask("locate " + objectName).split(' ');
    // "10 20 300 40" gives a 300 by 40 rectangle at (10, 20); an empty answer splits into one
    // part.
    if (parts.size() != 4)
        return {};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

QStringList ItemProbe::texts(const QByteArray& objectName)
{
    QStringList texts;
    for (const QJsonValue& text : QJsonDocument::fromJson(_ask("texts " + objectName)).array())
        texts << text.toString();
    return texts;
}

bool ItemProbe::waitShown(const QByteArray& objectName, int timeoutMs)
{
    return waitUntil([&] { return shown(objectName); }, timeoutMs);
}

bool ItemProbe::waitGone(const QByteArray& objectName, int timeoutMs)
{
    // Also true when the client has gone, as no answer means no rectangle.
    return waitUntil([&] { return !shown(objectName); }, timeoutMs);
}
