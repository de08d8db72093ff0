#pragma once

#include <QObject>
#include <QPointer>

class QLocalSocket;
class QQuickItem;
class QQuickWindow;

namespace Global {

// Tells a test that drives the client with the display's own input where the window's items
// are, so it can point at them as a user would. It connects to the local server the
// environment names and answers each line "locate <objectName>" with "<x> <y> <width>
// <height>" in screen pixels of the first visible item of that name, or "none", and each line
// "texts <objectName>" with the texts shown under that item as one compact JSON list (JSON
// escapes every line break), or "none". It reads only: it presses nothing and changes
// nothing. GUI thread.
class UiProbe : public QObject
{
    Q_OBJECT
public:
    // Started only when the variable names a server.
    static void startFromEnvironment(QQuickWindow* window, QObject* parent);

private:
    UiProbe(QQuickWindow* window, const QString& server, QObject* parent);
    void _onReadyRead();
    QByteArray _locate(const QByteArray& name) const;
    QByteArray _texts(const QByteArray& name) const;

    QPointer<QQuickWindow> _window;
    QLocalSocket* _socket;
};

} // namespace Global
