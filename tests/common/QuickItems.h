#pragma once

#include <QQuickItem>
#include <QString>

namespace TestEnv {

// The first item of that name at or under `root`, through the visual tree: the items of
// repeaters and views have no object parent. Null when there is none, or no root.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root || root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace TestEnv
