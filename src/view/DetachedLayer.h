#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace VtrlUI {

// "DetachedLayer" of VtrlQml 1.0: its children are drawn in a small window of their own, a
// native child of the item's window laid over the item's place in it. A child that animates
// then renders that small window alone: the window around it, with its full-size layers (a
// blurred page, a veil), draws nothing anew. The small window is opaque, filled with color,
// and lets the pointer through; what the item's window draws over that place stays under it,
// so nothing may lie over the item while it is visible.
class DetachedLayer : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit DetachedLayer(QQuickItem* parent = nullptr);
    ~DetachedLayer() override;

    // Once per process, before the first QML that imports it.
    static void registerQmlType();

    QColor color() const { return _color; }
    void setColor(const QColor& color);
    // The small window once the item has been in a window; null before.
    QQuickWindow* layerWindow() const { return _layer.data(); }

signals:
    void colorChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void _attach(QQuickWindow* window);
    void _moveChildren();
    void _place();

    QColor _color{Qt::black};
    // A child of the window it lies in, which deletes it when it goes first.
    QPointer<QQuickWindow> _layer;
    QPointer<QQuickWindow> _host;
    QMetaObject::Connection _hostFrame;
    QMetaObject::Connection _hostShown;
};

} // namespace VtrlUI
