#pragma once

#include "video/FBOContext.h"
#include "video/GLUnderItem.h"

#include <QByteArray>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace GlTest {

// The video item as the streaming page has it: under the page's content in a frameless
// window, with one orange rectangle of the interface on top of it.
class ItemScene
{
public:
    static constexpr int cOverlayX = 20, cOverlayY = 20, cOverlayWidth = 60, cOverlayHeight = 40;

    explicit ItemScene(QSize points)
    {
        static const int registered = qmlRegisterType<Core::UI::GLUnderItem>("VtrlQml", 1, 0, "GLUnderItem");
        (void)registered;
        const QByteArray qml = QByteArray("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport VtrlQml 1.0\n"
                                          "Window { visible: true; flags: Qt.FramelessWindowHint; color: 'black'\n"
                                          "  width: ") +
                               QByteArray::number(points.width()) + "; height: " + QByteArray::number(points.height()) +
                               "\n  Item { anchors.fill: parent\n    GLUnderItem { objectName: 'video' } }\n"
                               "  Rectangle { objectName: 'overlay'; color: '#ff8000'; x: " +
                               QByteArray::number(cOverlayX) + "; y: " + QByteArray::number(cOverlayY) +
                               "; width: " + QByteArray::number(cOverlayWidth) +
                               "; height: " + QByteArray::number(cOverlayHeight) + " } }\n";
        QQmlComponent component(&engine);
        component.setData(qml, QUrl());
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        errors = component.errorString();
        if (window)
            item = window->findChild<Core::UI::GLUnderItem*>(QStringLiteral("video"));
    }

    bool ok() const { return window && item; }
    Core::Video::FBOContext& context() const { return *item->context(); }

    // Where a point of the picture lands in a grab of the window, through the item's
    // last viewport (origin bottom left, device pixels).
    QPoint toWindow(QPointF picture, QSize pictureSize, const QImage& grab) const
    {
        const QSize v = item->_viewportSize;
        const QPoint p = item->_viewportPos;
        const double x = p.x() + picture.x() * v.width() / pictureSize.width();
        const double yFromTop = grab.height() - (p.y() + v.height()) + picture.y() * v.height() / pictureSize.height();
        return QPoint(static_cast<int>(x), static_cast<int>(yFromTop));
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    Core::UI::GLUnderItem* item = nullptr;
    QString errors;
};

} // namespace GlTest
