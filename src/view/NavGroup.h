#pragma once

#include "view/NavGroupAttached.h"

#include <QQuickItem>
#include <qqml.h>

// A group of focusable QML items that a game controller moves through.
class NavGroup : public QQuickItem
{
    Q_OBJECT
public:
    enum Layout : int {
        Horizontal = 0,
        Vertical = 1,
        Matrix = 2,
    };
    Q_ENUM(Layout)

    explicit NavGroup(QQuickItem* parent = nullptr);

    // The inner group an item carries as its attached NavGroup.group; null when it has none.
    // Script cannot read another object's attached property by itself.
    Q_INVOKABLE NavGroup* innerGroupOf(QObject* item) const;

    static NavGroupAttached* qmlAttachedProperties(QObject* object);
};

QML_DECLARE_TYPEINFO(NavGroup, QML_HAS_ATTACHED_PROPERTIES)
