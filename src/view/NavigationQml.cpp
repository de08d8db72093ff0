/*
 * Makes the navigation types known to QML; call it before loading QML that imports VtrlNavigation.
 */
#include "view/NavigationQml.h"

#include "view/NavGroup.h"
#include "view/NavGroupAttached.h"
#include "view/Navigation.h"

#include <qqml.h>

namespace VtrlUI::Navigation {

void registerQmlTypes()
{
    qmlRegisterAnonymousType<NavGroupAttached>("VtrlNavigation", 1);
    qmlRegisterType<NavGroup>("VtrlNavigation", 1, 0, "NavGroup");
    qmlRegisterUncreatableMetaObject(VtrlUI::Navigation::staticMetaObject, "VtrlNavigation", 1, 0, "Navigation",
                                     QStringLiteral("Do not create in Qml"));
    // Registered under the shorter names too, since Qt looks up types by the spelling used.
    qRegisterMetaType<MoveDirection>("Navigation::MoveDirection");
    qRegisterMetaType<ActionType>("Navigation::ActionType");
    qRegisterMetaType<Command>("Navigation::Command");
}

} // namespace VtrlUI::Navigation
