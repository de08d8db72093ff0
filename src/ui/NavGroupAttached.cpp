/*
 * Stores the assigned group and signals each assignment, even of the same group.
 */
#include "ui/NavGroupAttached.h"

#include "ui/NavGroup.h"

NavGroupAttached::NavGroupAttached(QObject* parent)
    : QObject(parent)
{
}

void NavGroupAttached::setGroup(NavGroup* group)
{
    _group = group;
    emit groupChanged();
}
