/*
 * Moves an item's children into a separate child window and keeps that window over the item.
 * _attach runs on completion and on each change of window: it creates or reparents the layer,
 * moves the children and connects to the host. From then on _place follows the host's frames and
 * the item's own changes, hiding the layer whenever there is nothing to show.
 */
#include "view/DetachedLayer.h"

#include <qqml.h>

namespace VtrlUI {

DetachedLayer::DetachedLayer(QQuickItem* parent)
    : QQuickItem(parent)
{
}

// The children are the item's QObject children still and go with it, wherever they are drawn.
DetachedLayer::~DetachedLayer()
{
    disconnect(_hostFrame);
    disconnect(_hostShown);
    // Already null when the host window went first and deleted the layer.
    delete _layer.data();
}

void DetachedLayer::registerQmlType()
{
    qmlRegisterType<DetachedLayer>("VtrlQml", 1, 0, "DetachedLayer");
}

void DetachedLayer::setColor(const QColor& color)
{
    if (_color == color)
        return;
    _color = color;
    if (_layer)
        _layer->setColor(color);
    emit colorChanged();
}

void DetachedLayer::componentComplete()
{
    QQuickItem::componentComplete();
    // Window changes before completion are ignored by itemChange, so the window the item is in by
    // now is picked up here.
    _attach(window());
}

void DetachedLayer::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (!isComponentComplete())
        return;
    if (change == ItemSceneChange)
        _attach(value.window);
    else if (change == ItemVisibleHasChanged)
        _place();
    else if (change == ItemChildAddedChange && _layer)
        // Not while the item is still being added here.
        QMetaObject::invokeMethod(this, &DetachedLayer::_moveChildren, Qt::QueuedConnection);
}

void DetachedLayer::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    _place();
}

void DetachedLayer::_attach(QQuickWindow* window)
{
    // The former host must stop driving _place before another takes over.
    disconnect(_hostFrame);
    disconnect(_hostShown);
    _host = window;
    if (!window) {
        if (_layer)
            _layer->hide();
        return;
    }
    if (!_layer) {
        _layer = new QQuickWindow;
        _layer->setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
        _layer->setColor(_color);
    }
    // As a child window its position counts from the host's corner, which is why _place can use
    // scene coordinates directly.
    _layer->setParent(window);
    _moveChildren();
    // Whatever moves the item makes its window render a frame: the place is checked at each.
    _hostFrame = connect(window, &QQuickWindow::afterAnimating, this, &DetachedLayer::_place);
    _hostShown = connect(window, &QWindow::visibleChanged, this, &DetachedLayer::_place);
    _place();
}

void DetachedLayer::_moveChildren()
{
    if (!_layer)
        return;
    // childItems returns a list of its own, so reparenting does not disturb the loop. Only the
    // visual parent changes.
    for (QQuickItem* child : childItems())
        child->setParentItem(_layer->contentItem());
}

void DetachedLayer::_place()
{
    if (!_layer)
        return;
    if (!_host || !_host->isVisible() || !isVisible() || width() <= 0 || height() <= 0) {
        _layer->hide();
        return;
    }
    // Rounds outwards so that no edge is cut off: x 10.4 with width 20.2 spans 10.4 to 30.6 and
    // becomes 10 to 31, a width of 21.
    const QRect place = mapRectToScene(QRectF(QPointF(0, 0), size())).toAlignedRect();
    // This runs at each host frame, so the window is touched only on a real change. Geometry comes
    // before show, so it never appears at an old place.
    if (_layer->geometry() != place)
        _layer->setGeometry(place);
    if (!_layer->isVisible())
        _layer->show();
}

} // namespace VtrlUI
