#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QRect>
#include <QString>
#include <QStringList>

class QLocalSocket;

// The window's items by name, from the real client's own probe (VTRL_UI_PROBE names this
// server): where they are and what they read, never a press.
class ClientProbe
{
public:
    // `file`: the server's name under the test's home.
    explicit ClientProbe(const QString& file);
    QString name() const { return _name; }
    // The next client started has connected: each start connects once.
    bool connected(int timeoutMs);
    // The item's screen rectangle; empty while no visible item has that name.
    QRect locate(const QByteArray& objectName);
    // The texts shown under the item; empty while no visible item has that name.
    QStringList texts(const QByteArray& objectName);
    bool shown(const QByteArray& objectName) { return !locate(objectName).isEmpty(); }
    bool waitShown(const QByteArray& objectName, int timeoutMs);
    bool waitGone(const QByteArray& objectName, int timeoutMs);

private:
    QByteArray _ask(const QByteArray& line);

    QString _name;
    QLocalServer _server;
    QLocalSocket* _socket = nullptr;
};
