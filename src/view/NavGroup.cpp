#include "view/NavGroup.h"

NavGroup::NavGroup(QQuickItem* parent)
    : QQuickItem(parent)
{
}

NavGroupAttached* NavGroup::qmlAttachedProperties(QObject* object)
{
    return new NavGroupAttached(object);
}
