#pragma once

#include <QQuickItem>

namespace Core::UI {

// The QML item under which the video is drawn ("GLUnderItem" of VtrlQml 1.0).
class GLUnderItem : public QQuickItem
{
    Q_OBJECT
public:
    explicit GLUnderItem(QQuickItem* parent = nullptr);
};

} // namespace Core::UI
