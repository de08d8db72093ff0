/*
 * Links items to inner navigation groups through the attached object.
 */
#include "view/NavGroup.h"

NavGroup::NavGroup(QQuickItem* parent)
    : QQuickItem(parent)
{
}

NavGroupAttached* NavGroup::qmlAttachedProperties(QObject* object)
{
    return new NavGroupAttached(object);
}

NavGroup* NavGroup::innerGroupOf(QObject* item) const
{
    // The false keeps a mere query from creating an attached object.
    auto* attached =
        item ? qobject_cast<NavGroupAttached*>(qmlAttachedPropertiesObject<NavGroup>(item, false)) : nullptr;
    return attached ? attached->group() : nullptr;
}
