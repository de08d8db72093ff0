/*
 * Exercises the root view model through its C++ setters, its properties by name and its invokable
 * method, as QML would use them. Everything runs on one thread, so signals arrive before the call
 * returns and the spies can be read without waiting.
 */
#include "view/UIModel.h"
#include "view/QueueModel.h"
#include "view/UpdaterModel.h"
#include "view/User.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(UIModelTest, PublishesTheEmbeddedUsersView)
{
    VtrlUI::UIModel model;
    EXPECT_EQ(model.property("userView").value<Core::View::UserView*>(), model.user()->view());
    // The embedded user's view must live on the model's thread, since QML reads it directly
    // through the userView property.
    EXPECT_EQ(model.user()->view()->thread(), model.thread());
}

TEST(UIModelTest, OverlayDecidesWhetherNothingCoversTheStream)
{
    VtrlUI::UIModel model;
    EXPECT_TRUE(model.noAnyOverlayVisible());
    model.setOverlayVisible(true);
    EXPECT_FALSE(model.noAnyOverlayVisible());
    model.setOverlayVisible(false);
    EXPECT_TRUE(model.noAnyOverlayVisible());
}

TEST(UIModelTest, SettersEmitEvenWithoutChange)
{
    VtrlUI::UIModel model;
    VtrlUI::QueueModel queue;
    QSignalSpy queueSpy(&model, &VtrlUI::UIModel::queueModelChanged);
    QSignalSpy movingSpy(&model, &VtrlUI::UIModel::mainWndMovingChanged);
    QSignalSpy poorSpy(&model, &VtrlUI::UIModel::poorConChanged);
    model.setQueueModel(&queue);
    model.setQueueModel(&queue);
    // False is already the default of this flag, and the signal is still expected once.
    model.setMainWndMoving(false);
    model.setPoorCon(3);
    EXPECT_EQ(model.queueModel(), &queue);
    EXPECT_EQ(queueSpy.count(), 2);
    EXPECT_EQ(movingSpy.count(), 1);
    ASSERT_EQ(poorSpy.count(), 1);
    EXPECT_EQ(poorSpy.at(0).at(0).toInt(), 3);
}

TEST(UIModelTest, PropertiesAreReachableByName)
{
    VtrlUI::UIModel model;
    VtrlUI::UpdaterModel updater;
    // The pointer has to be wrapped with its own class type, because the property accepts only a
    // matching or convertible variant.
    ASSERT_TRUE(model.setProperty("updModel", QVariant::fromValue(&updater)));
    EXPECT_EQ(model.updModel(), &updater);
    ASSERT_TRUE(model.setProperty("controllerUsed", true));
    EXPECT_TRUE(model.controllerUsed());
    ASSERT_TRUE(updater.setProperty("forceUpdate", true));
    EXPECT_TRUE(updater.forceUpdate());
}

TEST(UIModelTest, EnteringFullScreenOnlyEmits)
{
    VtrlUI::UIModel model;
    QSignalSpy spy(&model, &VtrlUI::UIModel::didEnterFullScreen);
    // The method is called by its name in a string, so renaming it compiles but makes this count
    // 0.
    QMetaObject::invokeMethod(&model, "emitEnteredFullScreen");
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
