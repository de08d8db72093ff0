/*
 * Stores the group without owning it and signals each assignment.
 */
#include "view/NavGroupAttached.h"

#include "view/NavGroup.h"

NavGroupAttached::NavGroupAttached(QObject* parent)
    : QObject(parent)
{
}

void NavGroupAttached::setGroup(NavGroup* group)
{
    _group = group;
    emit groupChanged();
}
