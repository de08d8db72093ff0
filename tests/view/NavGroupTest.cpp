/*
 * Compiles a small QML document and checks that the attached object belongs to the object it was
 * written on and refers to the group assigned there. An enum value read from QML is compared with
 * the C++ one.
 */
#include "view/NavGroup.h"
#include "view/NavGroupAttached.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(NavGroupTest, AttachedGroupIsMadeForItsObjectAndPointsToTheGroup)
{
    // Both types must be registered before setData(), because compiling the document resolves its
    // import and the attached type.
    qmlRegisterAnonymousType<NavGroupAttached>("VtrlNavigation", 1);
    qmlRegisterType<NavGroup>("VtrlNavigation", 1, 0, "NavGroup");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\n"
                      "import VtrlNavigation 1.0\n"
                      "NavGroup {\n"
                      "    id: outer\n"
                      "    property QtObject inner: QtObject { NavGroup.group: outer }\n"
                      "    property int layoutValue: NavGroup.Matrix\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* inner = root->property("inner").value<QObject*>();
    ASSERT_NE(inner, nullptr);
    // Passing false only looks up an existing attached object, so a missing one shows as null
    // instead of being created by the test itself.
    auto* attached = qobject_cast<NavGroupAttached*>(qmlAttachedPropertiesObject<NavGroup>(inner, false));
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->parent(), inner);
    EXPECT_EQ(attached->group(), root.get());
    EXPECT_EQ(root->property("layoutValue").toInt(), NavGroup::Matrix);
}

} // namespace
