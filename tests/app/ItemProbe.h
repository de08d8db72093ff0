#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QRect>
#include <QString>
#include <QStringList>

class QLocalSocket;

// The real client's items by name, from its own probe (the client connects to this server
// when "VTRL_UI_PROBE" names it): where they are on the screen and what they read, never a
// press.
class ItemProbe
{
public:
    // A local server of that name in this process's home.
    explicit ItemProbe(const QString& name);

    // The value for the client's "VTRL_UI_PROBE".
    QString name() const;
    // The client started last has connected (a client started again connects anew).
    bool connected(int timeoutMs);
    // The item's screen rectangle; empty while no visible item has that name.
    QRect locate(const QByteArray& objectName);
    // The texts shown under the item; empty while no visible item has that name.
    QStringList texts(const QByteArray& objectName);
    bool shown(const QByteArray& objectName) { return !locate(objectName).isEmpty(); }
    bool waitShown(const QByteArray& objectName, int timeoutMs);
    bool waitGone(const QByteArray& objectName, int timeoutMs);

private:
    void _adoptNewest();
    QByteArray _ask(const QByteArray& line);

    QString _name;
    QLocalServer _server;
    QLocalSocket* _socket = nullptr;
};
