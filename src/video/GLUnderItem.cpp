#include "video/GLUnderItem.h"

namespace Core::UI {

GLUnderItem::GLUnderItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

} // namespace Core::UI
