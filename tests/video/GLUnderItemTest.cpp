#include "GlFixture.h"
#include "ItemScene.h"

#include "base/PresetKind.h"
#include "common/FrameCount.h"
#include "common/Wait.h"
#include "video/FBOContext.h"
#include "video/GLUnderItem.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <gtest/gtest.h>

using GlTest::expectedColour;
using GlTest::Feeder;
using GlTest::ItemScene;
using GlTest::near;
using GlTest::SyntheticPicture;
using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

class GLUnderItemScene : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) << "the video tests need a display";
        scene = std::make_unique<ItemScene>(QSize(320, 180));
        ASSERT_TRUE(scene->ok()) << scene->errors.toStdString();
        feeder = std::make_unique<Feeder>(scene->context());
        QObject::connect(scene->item, &Core::UI::GLUnderItem::streamStarted, [this] { ++started; });
    }

    // Hands a picture over and waits until it has been painted.
    bool show(int frameNo) { return show(frameNo, picture); }
    bool show(int frameNo, SyntheticPicture& p)
    {
        return waitUntil([&] { return feeder->hand(p, frameNo); }, 2000) && waitUntil([&] { return painted(); }, 2000);
    }
    bool painted() const { return scene->context().hasPainted(false) && scene->context().hasPainted(true); }

    // Every block of the picture that is inside the window and not under the rectangle
    // shows its colour; the rectangle shows its own.
    void expectScene(const QImage& grab) { expectScene(grab, picture, {}); }
    void expectScene(const QImage& grab, const SyntheticPicture& picture, GlTest::Picture settings)
    {
        const qreal dpr = scene->window->devicePixelRatio();
        const QRect overlay(QPoint(ItemScene::cOverlayX, ItemScene::cOverlayY) * dpr,
                            QSize(ItemScene::cOverlayWidth, ItemScene::cOverlayHeight) * dpr);
        EXPECT_TRUE(near(grab.pixelColor(overlay.center()), QColor(0xff, 0x80, 0x00), 0));
        int checked = 0;
        for (int row = 0; row < picture.rows(); ++row)
            for (int column = 0; column < picture.columns(); ++column) {
                const QPointF centre((column + 0.5) * SyntheticPicture::cBlock, (row + 0.5) * SyntheticPicture::cBlock);
                const QPoint at = scene->toWindow(centre, QSize(picture.width, picture.height), grab);
                if (!grab.rect().adjusted(2, 2, -2, -2).contains(at) || overlay.adjusted(-4, -4, 4, 4).contains(at))
                    continue;
                EXPECT_TRUE(near(grab.pixelColor(at), expectedColour(SyntheticPicture::block(column, row), settings)))
                    << "block " << column << "," << row << " at " << at.x() << "," << at.y();
                ++checked;
            }
        EXPECT_GT(checked, 8);
    }

    SyntheticPicture picture{640, 360, 640, 368, AV_PIX_FMT_YUV420P};
    std::unique_ptr<ItemScene> scene;
    std::unique_ptr<Feeder> feeder;
    int started = 0;
};

// The picture is drawn before the interface: the rectangle lies on top of it. The start is
// reported once, however many pictures follow.
TEST_F(GLUnderItemScene, PictureLiesUnderTheInterfaceAndStartsOnce)
{
    ASSERT_TRUE(show(1));
    EXPECT_TRUE(scene->item->running());
    const QImage grab = scene->window->grabWindow();
    grab.save(GlTest::screenshotPath(QStringLiteral("item_scene")));
    expectScene(grab);
    for (int frame = 2; frame < 6; ++frame)
        ASSERT_TRUE(show(frame));
    EXPECT_EQ(started, 1);
}

// Kept to its aspect, a square picture stands in the middle of the window between black bars,
// and the item takes its size.
TEST_F(GLUnderItemScene, LetterboxedPictureIsCentredBetweenBlackBars)
{
    scene->item->setAspectRatio(true);
    SyntheticPicture square(256, 256, 256, 256, AV_PIX_FMT_NV12);
    ASSERT_TRUE(show(1, square));
    const QImage grab = scene->window->grabWindow();
    grab.save(GlTest::screenshotPath(QStringLiteral("item_letterbox")));
    // 180 x 180 in the 320 x 180 window, centred between the title and shortcut bars.
    EXPECT_EQ(scene->item->_viewportSize, QSize(180, 180));
    EXPECT_EQ(scene->item->_viewportPos, QPoint(70, 2));
    EXPECT_EQ(scene->item->size(), QSizeF(180, 180));
    for (const QPoint bar : {QPoint(30, 150), QPoint(290, 90), QPoint(300, 20)})
        EXPECT_TRUE(near(grab.pixelColor(bar), Qt::black, 0)) << bar.x() << "," << bar.y();
    expectScene(grab, square, {});
}

// The settings and presets go through the item to the next paint: preset 1, then contrast 1.
TEST_F(GLUnderItemScene, PresetAndSettingReachThePicture)
{
    scene->item->applyBrightnessPreset(Core::Video::PresetKind::Bright);
    scene->item->setContrast(1.0f);
    ASSERT_TRUE(show(1));
    expectScene(scene->window->grabWindow(), picture, {1.2f, 0.06f, 1.0f});
    scene->item->setSaturation(0.5f);
    scene->item->setBrightness(-0.1f);
    scene->item->setContrast(1.3f);
    ASSERT_TRUE(show(2));
    expectScene(scene->window->grabWindow(), picture, {0.5f, -0.1f, 1.3f});
}

TEST_F(GLUnderItemScene, ReinitWhileRunningAndCleanupTwiceAreHarmless)
{
    ASSERT_TRUE(show(1));
    scene->item->reinit();
    EXPECT_TRUE(scene->item->running());
    ASSERT_TRUE(show(2)) << "still painting";

    scene->item->cleanup();
    scene->item->cleanup();
    EXPECT_FALSE(scene->item->running());
    ASSERT_TRUE(feeder->hand(picture, 3));
    settle(200);
    EXPECT_FALSE(painted()) << "nothing is painted after the stop";

    // The next start tears the old objects down first, then shows pictures again.
    scene->item->reinit();
    EXPECT_TRUE(scene->item->running());
    ASSERT_TRUE(waitUntil([&] { return !scene->context().initialized(); }, 2000)) << "the hand-off is reset";
    ASSERT_TRUE(show(4));
    EXPECT_EQ(started, 2);
    expectScene(scene->window->grabWindow());
}

// Another window keeps the render loop's shared context alive while this scene's window is
// taken apart: the item lets go of its objects without asking the dying window for its
// context, and the other window goes on painting its own pictures.
TEST_F(GLUnderItemScene, TornDownBesideAnotherWindowTheOtherPaintsOn)
{
    ItemScene other(QSize(160, 90));
    ASSERT_TRUE(other.ok()) << other.errors.toStdString();
    Feeder otherFeeder(other.context());
    SyntheticPicture otherPicture{640, 360, 640, 368, AV_PIX_FMT_NV12};
    auto otherPainted = [&] { return other.context().hasPainted(false) && other.context().hasPainted(true); };
    ASSERT_TRUE(waitUntil([&] { return otherFeeder.hand(otherPicture, 1); }, 2000));
    ASSERT_TRUE(waitUntil(otherPainted, 2000));
    ASSERT_TRUE(show(1));
    feeder.reset();
    scene.reset();
    ASSERT_TRUE(waitUntil([&] { return otherFeeder.hand(otherPicture, 2); }, 2000));
    EXPECT_TRUE(waitUntil(otherPainted, 2000));
}

// Frames follow the pictures and the interface, even without a swap that waits for the
// display: each picture is one frame, two pictures handed over before a frame are two, a
// change of the interface is one that paints the picture again under it, and with nothing
// new the window renders nothing.
TEST_F(GLUnderItemScene, FramesComeFromPicturesAndChangesOnly)
{
    ASSERT_TRUE(show(1));
    settle(300);
    TestEnv::FrameCount frames(*scene->window);
    int next = 2;
    EXPECT_EQ(frames.of([&] { EXPECT_TRUE(show(next++)); }, 300), 1);
    EXPECT_EQ(frames.of([&] { EXPECT_TRUE(show(next++)); }, 300), 1);
    EXPECT_EQ(frames.of(
                  [&] {
                      EXPECT_TRUE(feeder->hand(picture, next++));
                      EXPECT_TRUE(feeder->hand(picture, next++));
                      EXPECT_TRUE(waitUntil([&] { return painted(); }, 2000)) << "the second picture got no frame";
                  },
                  300),
              2);
    QQuickItem* overlay = scene->window->findChild<QQuickItem*>(QStringLiteral("overlay"));
    ASSERT_NE(overlay, nullptr);
    const auto moveOverlay = [&] { overlay->setX(overlay->x() == ItemScene::cOverlayX ? 120 : ItemScene::cOverlayX); };
    EXPECT_EQ(frames.of(moveOverlay, 300), 1);
    EXPECT_EQ(frames.whileIdle(500), 0);
    EXPECT_EQ(frames.of(moveOverlay, 300), 1);
    // A count taken again moved it once more: the scene check wants it where it started.
    overlay->setX(ItemScene::cOverlayX);
    expectScene(scene->window->grabWindow());
}

// A window that meets outside events for longer than a few counts' worth (many other tests'
// windows on the shared display) still gets its quiet count once they stop.
TEST_F(GLUnderItemScene, IdleCountOutlastsALongStretchOfOutsideEvents)
{
    ASSERT_TRUE(show(1));
    TestEnv::FrameCount frames(*scene->window);
    QElapsedTimer spoiling;
    spoiling.start();
    QTimer pointer;
    QObject::connect(&pointer, &QTimer::timeout, [&] {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(scene->window.get(), &enter);
        if (spoiling.hasExpired(5000))
            pointer.stop();
    });
    pointer.start(50);
    EXPECT_EQ(frames.whileIdle(500), 0);
    EXPECT_FALSE(pointer.isActive()) << "counted while the events still came";
}

// After each swap the next frame's target is readied ahead of the picture; a window resized
// in between still draws the picture at its new size, in the frame the resize brings as in
// the next picture's.
TEST_F(GLUnderItemScene, ResizedWindowDrawsThePictureAtItsNewSize)
{
    ASSERT_TRUE(show(1));
    const QSize before = scene->item->_viewportSize;
    scene->window->resize(480, 270);
    ASSERT_TRUE(waitUntil([&] { return scene->item->_viewportSize != before; }, 2000)) << "no frame after the resize";
    QImage grab = scene->window->grabWindow();
    EXPECT_EQ(grab.size(), QSize(480, 270));
    expectScene(grab);
    scene->window->resize(400, 225);
    ASSERT_TRUE(show(2));
    grab = scene->window->grabWindow();
    EXPECT_EQ(grab.size(), QSize(400, 225));
    expectScene(grab);
}

// With the interface scaled by 2 the viewport is in device pixels and keeps clear of the
// shortcut bar's 30 points; the picture still lies under the rectangle.
TEST_F(GLUnderItemScene, DevicePixelRatioTwo)
{
    if (scene->window->devicePixelRatio() != 2.0) {
        // The scale is fixed when the application starts: this check runs in a child, which
        // must not start another.
        ASSERT_NE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2")) << "QT_SCALE_FACTOR=2 gave no dpr 2";
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=GLUnderItemScene.DevicePixelRatioTwo")});
        ASSERT_TRUE(child.waitForFinished(90000));
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
        EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
        return;
    }
    ASSERT_TRUE(show(1));
    EXPECT_EQ(scene->item->_viewportSize, QSize(640, 360));
    EXPECT_EQ(scene->item->_viewportPos, QPoint(0, 60));
    const QImage grab = scene->window->grabWindow();
    EXPECT_EQ(grab.size(), QSize(640, 360));
    grab.save(GlTest::screenshotPath(QStringLiteral("item_scene_dpr2")));
    expectScene(grab);
}

} // namespace
