/*
 * Answers questions about the window's visible items over a local socket, one line for each
 * request. The probe exists only when the environment names a server; it connects as a client and
 * then acts only when data arrives. Both kinds of request find their item by the same depth-first
 * search of the visual tree, and a hidden or missing window gives the answer "none".
 */
#include "app/UiProbe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QQuickItem>
#include <QQuickWindow>

namespace Global {

namespace {

constexpr char cVariable[] = "VTRL_UI_PROBE";
constexpr int cMaxLine = 256;

// Through the visual tree: a repeater's items have no object parent.
QQuickItem* findVisible(QQuickItem* item, const QString& name)
{
    // A hidden or fully transparent item ends the search of its whole branch, since nothing under
    // it can be seen either.
    if (!item->isVisible() || item->opacity() <= 0)
        return nullptr;
    // A match without an area is passed over, but its children are still searched.
    if (item->objectName() == name && item->width() > 0 && item->height() > 0)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findVisible(child, name))
            return found;
    return nullptr;
}

// The texts a person can read under the item, in the visual tree's order.
void shownTexts(QQuickItem* item, QJsonArray& texts)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    // The check goes by class name, so it also takes types derived from QQuickText.
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        if (!text.isEmpty())
            texts.append(text);
    }
    for (QQuickItem* child : item->childItems())
        shownTexts(child, texts);
}

} // namespace

void UiProbe::startFromEnvironment(QQuickWindow* window, QObject* parent)
{
    const QString server = qEnvironmentVariable(cVariable);
    if (window && !server.isEmpty())
        new UiProbe(window, server, parent);
}

UiProbe::UiProbe(QQuickWindow* window, const QString& server, QObject* parent)
    : QObject(parent),
      _window(window),
      _socket(new QLocalSocket(this))
{
    connect(_socket, &QLocalSocket::readyRead, this, &UiProbe::_onReadyRead);
    _socket->connectToServer(server);
}

void UiProbe::_onReadyRead()
{
    // One readyRead can bring several lines, or only part of one; an unfinished line stays in the
    // socket's buffer until the rest arrives.
    while (_socket->canReadLine()) {
        const QByteArray line = _socket->readLine(cMaxLine).trimmed();
        const QByteArray locate = "locate ";
        const QByteArray texts = "texts ";
        _socket->write((line.startsWith(locate)  ? _locate(line.mid(locate.size()))
                        : line.startsWith(texts) ? _texts(line.mid(texts.size()))
                                                 : QByteArray("none")) +
                       '\n');
    }
    // A line longer than any name is dropped rather than held.
    if (_socket->bytesAvailable() > cMaxLine)
        _socket->readAll();
}

QByteArray UiProbe::_locate(const QByteArray& name) const
{
    QQuickItem* item =
        _window && _window->isVisible() ? findVisible(_window->contentItem(), QString::fromUtf8(name)) : nullptr;
    if (!item)
        return "none";
    // Position and size are rounded separately. With the window's content at (100, 50), an item at
    // (10.4, 20.6) of 99.5 by 30 gives "110 71 100 30".
    const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QPoint topLeft = _window->mapToGlobal(scene.topLeft().toPoint());
    return QByteArray::number(topLeft.x()) + ' ' + QByteArray::number(topLeft.y()) + ' ' +
           QByteArray::number(qRound(scene.width())) + ' ' + QByteArray::number(qRound(scene.height()));
}

QByteArray UiProbe::_texts(const QByteArray& name) const
{
    QQuickItem* item =
        _window && _window->isVisible() ? findVisible(_window->contentItem(), QString::fromUtf8(name)) : nullptr;
    if (!item)
        return "none";
    // An item that shows no text gives "[]", which differs from the "none" of an item not found.
    QJsonArray texts;
    shownTexts(item, texts);
    return QJsonDocument(texts).toJson(QJsonDocument::Compact);
}

} // namespace Global
