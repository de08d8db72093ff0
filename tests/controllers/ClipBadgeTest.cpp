// The clip badge loaded from its source with the recording model and the text table it
// reads, driven through a clip's states as the recorder drives them.
#include "common/Wait.h"

#include "base/GTexts.h"
#include "view/TextsQml.h"
#include "view/VideoRecordingModel.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TestEnv::waitUntil;

// The model and the engine are declared before the badge, so the badge is destroyed first, while
// the objects its bindings use still exist. box and text point into the badge's item tree and are
// not owned here.
class ClipBadge : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr) << "needs the rig's X server";
        VtrlUI::registerTextsSingleton();
        // The model must be in the root context before create(), as the bindings look the name up
        // when the badge is built.
        engine.rootContext()->setContextProperty(QStringLiteral("videoRecordingModel"), &model);
        QQmlComponent component(&engine,
                                QUrl::fromLocalFile(QStringLiteral(VTRL_QML_DIR "/desktop/VideoRecording.qml")));
        badge.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(badge) << component.errorString().toStdString();
        box = badge->findChild<QQuickItem*>(QStringLiteral("videoRecordingBox"));
        text = badge->findChild<QQuickItem*>(QStringLiteral("videoRecordingText"));
        ASSERT_TRUE(box && text);
    }
    QString shown() const { return text->property("text").toString(); }
    // name() gives #rrggbb without the alpha, so these checks leave transparency out and opacity
    // is tested on its own.
    QString colour() const { return box->property("color").value<QColor>().name(); }

    VtrlUI::VideoRecordingModel model;
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> badge;
    QQuickItem* box = nullptr;
    QQuickItem* text = nullptr;
};

TEST_F(ClipBadge, ShowsTheClipsTimeThenProcessingThenTheResult)
{
    EXPECT_FALSE(box->isVisible());
    model.setRecordingInProgress(true);
    model.setMin(1);
    model.setSec(7);
    EXPECT_EQ(shown(), QStringLiteral("Recording 00.01.07 / 00.03.00"));
    EXPECT_EQ(colour(), QStringLiteral("#ff3e3e"));
    ASSERT_TRUE(waitUntil([&] { return box->opacity() > 0.69; }, 2000));

    model.setRecordingInProgress(false);
    model.setRecordingIsSaving(true);
    EXPECT_EQ(shown(), QStringLiteral("Processing..."));
    EXPECT_EQ(colour(), QStringLiteral("#fda018"));
    // The error flag is set before saving ends, so the outcome is already known when the badge
    // turns to its result.
    model.setRecordingHasErrors(false);
    model.setRecordingIsSaving(false);
    EXPECT_EQ(shown(), QStringLiteral("Saved!"));
    EXPECT_EQ(colour(), QStringLiteral("#16c75e"));
    // The result stays four seconds, then the badge fades.
    TestEnv::settle(3500);
    // 3.5 seconds lies inside the four the result stays; the wait below then allows until about
    // 5.5 for the fade.
    EXPECT_GT(box->opacity(), 0.6);
    ASSERT_TRUE(waitUntil([&] { return !box->isVisible(); }, 2000));
}

TEST_F(ClipBadge, AFailedSaveShowsFailedThenTheMessageAndClearsTheError)
{
    model.setRecordingIsSaving(true);
    model.setRecordingHasErrors(true);
    model.setRecordingIsSaving(false);
    EXPECT_EQ(shown(), QStringLiteral("Failed!"));
    EXPECT_EQ(colour(), QStringLiteral("#ff3e3e"));
    QQuickItem* message = badge->findChild<QQuickItem*>(QStringLiteral("videoRecordingFailure"));
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->isVisible());
    ASSERT_TRUE(waitUntil([&] { return message->isVisible(); }, 5000));
    // The test does not reset the flag itself: it was raised above and has to fall again after the
    // message was shown.
    ASSERT_TRUE(waitUntil([&] { return !model.recordingHasErrors(); }, 5000));
    EXPECT_FALSE(message->isVisible());
}

TEST_F(ClipBadge, BlinksFromTwoMinutesFiftyOn)
{
    model.setRecordingInProgress(true);
    model.setMin(2);
    model.setSec(50);
    // The blinking opacity is on the item two levels above the text, so this depends on the
    // nesting in the QML file.
    QQuickItem* blinker = text->parentItem()->parentItem();
    // A dip below 0.75 and then a return above 0.99 prove a blink; a steady opacity would fail one
    // of the two waits.
    ASSERT_TRUE(waitUntil([&] { return blinker->opacity() < 0.75; }, 2000));
    ASSERT_TRUE(waitUntil([&] { return blinker->opacity() > 0.99; }, 2000));
    model.setRecordingInProgress(false);
}

} // namespace
