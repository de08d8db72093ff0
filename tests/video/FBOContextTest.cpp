#include "DecodeFixture.h"
#include "common/Wait.h"

#include "video/FBOContext.h"
#include "video/YUVPtr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Core::Video::FBOContext;
using Core::Video::YUVPtr;

namespace {

std::uint8_t gPlane[16];

// A buffer with planes, as the decoder leaves it after an assign.
YUVPtr filled()
{
    YUVPtr p;
    p.init(16, 2, AV_PIX_FMT_YUV420P);
    std::uint8_t* planes[3] = {gPlane, gPlane, gPlane};
    const int lines[3] = {16, 8, 8};
    p.assign(planes, lines, 2, 0);
    p.frameWidth = 16;
    p.frameHeight = 2;
    return p;
}

TEST(FBOContextTest, MakeSwitchFollowsTheRequestsAndAlternatesWhenBothWait)
{
    struct Case
    {
        bool left, right, alternate;
        bool workingLeft; // after the switch
    };
    // setTextures clears the alternation; one switch sets it.
    for (const Case& c :
         {Case{false, false, false, true}, Case{true, false, false, true}, Case{false, true, false, false},
          Case{true, true, false, true}, Case{true, true, true, false}}) {
        YUVPtr l = filled(), r = filled();
        FBOContext ctx;
        ctx.setTextures(&l, &r);
        if (c.alternate) {
            ctx.switchTextureToLeft();
            ctx.makeSwitch();
        }
        if (c.left)
            ctx.switchTextureToLeft();
        if (c.right)
            ctx.switchTextureToRight();
        ctx.makeSwitch();
        EXPECT_EQ(ctx.isLeft(), c.workingLeft) << c.left << c.right << c.alternate;
        // The other request stays for the next paint.
        if (c.left && c.right) {
            ctx.makeSwitch();
            EXPECT_EQ(ctx.isLeft(), !c.workingLeft);
        }
    }
}

TEST(FBOContextTest, TwoPicturesBetweenTwoPaintsArePaintedInTheirOrder)
{
    YUVPtr l = filled(), r = filled();
    FBOContext ctx;
    ctx.setTextures(&l, &r);
    for (int round = 0; round < 3; ++round) {
        ctx.lockLatency();
        ctx.setFrameNoToLeft(2 * round);
        ctx.switchTextureToLeft();
        ctx.setFrameNoToRight(2 * round + 1);
        ctx.switchTextureToRight();
        ctx.unlockLatency();
        EXPECT_FALSE(ctx.hasPainted(false));
        EXPECT_FALSE(ctx.hasPainted(true));
        for (int expected : {2 * round, 2 * round + 1}) {
            ASSERT_NE(ctx.beginPaint(), nullptr);
            EXPECT_EQ(ctx.paintingFrameNo(), expected);
            ctx.endPaint();
        }
        EXPECT_TRUE(ctx.hasPainted(false));
        EXPECT_TRUE(ctx.hasPainted(true));
    }
}

TEST(FBOContextTest, ABufferBeingPaintedIsNotReportedPainted)
{
    YUVPtr l = filled(), r = filled();
    FBOContext ctx;
    ctx.setTextures(&l, &r);
    ctx.switchTextureToLeft();
    ASSERT_EQ(ctx.beginPaint(), &l);
    EXPECT_FALSE(ctx.hasPainted(false));
    ctx.endPaint();
    // A repaint of the same picture guards it again.
    ASSERT_EQ(ctx.beginPaint(), &l);
    EXPECT_FALSE(ctx.hasPainted(false));
    ctx.endPaint();
    EXPECT_TRUE(ctx.hasPainted(false));
}

// The renderer's side hears of each new picture once its hand-off is complete: the decoder's
// switch under the working lock tells the listener as the lock goes, a lock without a switch
// tells nothing.
TEST(FBOContextTest, ANewPictureTellsTheListenerWhenTheWorkingLockGoes)
{
    YUVPtr l = filled(), r = filled();
    FBOContext ctx;
    ctx.setTextures(&l, &r);
    int told = 0;
    ctx.setPictureListener([&] { ++told; });
    ctx.lockWorking();
    ctx.switchTextureToLeft();
    EXPECT_EQ(told, 0) << "told while the lock is held";
    ctx.unlockWorking();
    EXPECT_EQ(told, 1);
    ctx.lockWorking();
    ctx.unlockWorking();
    EXPECT_EQ(told, 1);
    ASSERT_EQ(ctx.beginPaint(), &l);
    ctx.endPaint();
    ctx.lockWorking();
    ctx.switchTextureToRight();
    ctx.switchTextureToLeft();
    ctx.unlockWorking();
    EXPECT_EQ(told, 2) << "two pictures under one lock tell once";
}

TEST(FBOContextTest, FormatTexturesResetAndPause)
{
    YUVPtr l = filled(), r = filled();
    FBOContext ctx;
    ctx.setPictureFormat(AV_PIX_FMT_YUV420P);
    EXPECT_FALSE(ctx.formatChanged()) << "the first format is no change";
    ctx.setPictureFormat(AV_PIX_FMT_YUV420P);
    EXPECT_FALSE(ctx.formatChanged());
    ctx.setPictureFormat(AV_PIX_FMT_NV12);
    EXPECT_TRUE(ctx.formatChanged());
    ctx.clearFormatChanged();

    ctx.setTextures(&l, &r);
    EXPECT_TRUE(ctx.initialized());
    EXPECT_TRUE(ctx.isLeft());
    EXPECT_TRUE(ctx.formatChanged()) << "new buffers rebuild the renderer's objects";

    ctx.switchTextureToRight();
    ctx.pause();
    EXPECT_EQ(ctx.beginPaint(), nullptr);
    EXPECT_FALSE(ctx.initialized()) << "a pause drops both buffers";

    ctx.setTextures(&l, &r);
    ctx.switchTextureToLeft();
    ctx.reset();
    EXPECT_FALSE(ctx.initialized());
    EXPECT_TRUE(ctx.pixFormatEmpty());
    EXPECT_TRUE(ctx.hasPainted(false));
    EXPECT_TRUE(ctx.hasPainted(true));
    EXPECT_EQ(ctx.viewportSize(), QSize(0, 0));
}

TEST(FBOContextTest, StreamStartedOnceAfterEachReset)
{
    YUVPtr l = filled(), r = filled();
    FBOContext ctx;
    int started = 0;
    QObject::connect(&ctx, &FBOContext::streamStarted, [&] { ++started; });
    for (int pass = 0; pass < 2; ++pass) {
        ctx.setTextures(&l, &r);
        for (int i = 0; i < 3; ++i) {
            ctx.switchTextureToLeft();
            ASSERT_NE(ctx.beginPaint(), nullptr);
            ctx.endPaint();
        }
        ctx.stop();
        EXPECT_EQ(ctx.beginPaint(), nullptr);
    }
    EXPECT_EQ(started, 2);
}

// A stop served by the first paint of a new stream while the decoder hands its first picture
// over: the reset waits for the hand-off and drops it whole, so nothing of it is left half
// attached, and the decoder, which attaches again when it finds no buffers, shows its next
// picture.
TEST(FBOContextTest, AStopServedByAPaintWaitsForTheHandOffUnderWay)
{
    YUVPtr l = filled(), r = filled();
    FBOContext ctx;
    ctx.stop();
    ctx.lockWorking();
    std::atomic<bool> served{false};
    FBOContext::Refusal why = FBOContext::Refusal::None;
    std::thread paint([&] {
        ctx.beginPaint(&why);
        served = true;
    });
    EXPECT_FALSE(TestEnv::waitUntil([&] { return served.load(); }, 200)) << "the stop was served during the hand-off";
    ctx.setPictureFormat(AV_PIX_FMT_YUV420P);
    ctx.setTextures(&l, &r);
    ctx.switchTextureToLeft();
    ctx.unlockWorking();
    paint.join();
    EXPECT_EQ(why, FBOContext::Refusal::Stopped);
    EXPECT_FALSE(ctx.initialized());
    EXPECT_EQ(ctx.workingTexture(), nullptr);
    EXPECT_TRUE(ctx.pixFormatEmpty());

    // The decoder's next picture, as it attaches buffers it finds gone.
    ctx.lockWorking();
    ASSERT_TRUE(!ctx.workingTexture() || ctx.pixFormatEmpty());
    ctx.setPictureFormat(AV_PIX_FMT_YUV420P);
    ctx.setTextures(&l, &r);
    ctx.switchTextureToLeft();
    ctx.unlockWorking();
    EXPECT_EQ(ctx.beginPaint(&why), &l);
    ctx.endPaint();
}

// A producer that fills the buffers as the decoder does against a consumer painting on its
// own thread: every picture painted is newer than the one before, and none is painted twice.
TEST(FBOContextTest, ProducerAndPainterNeverLoseOrderAcrossThreads)
{
    YUVPtr l = filled(), r = filled();
    FBOContext ctx;
    ctx.setTextures(&l, &r);
    bool right = false;
    int handed = 0;
    const auto handOver = [&](int frame) {
        ctx.lockWorking();
        if (ctx.hasPainted(right)) {
            ctx.lockLatency();
            if (right) {
                ctx.setFrameNoToRight(frame);
                ctx.switchTextureToRight();
            } else {
                ctx.setFrameNoToLeft(frame);
                ctx.switchTextureToLeft();
            }
            ctx.unlockLatency();
            right = !right;
            ++handed;
        }
        ctx.unlockWorking();
    };
    // The left buffer is the working one from the start: its first picture goes in before
    // anything paints, or the painter may show it before it was ever handed over.
    handOver(0);
    DecodeTest::PaintingConsumer painter(ctx, false);
    for (int frame = 1; frame < 3000; ++frame) {
        handOver(frame);
        if (frame % 7 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    painter.stop();
    const auto pictures = painter.pictures();
    ASSERT_GT(pictures.size(), 100u);
    EXPECT_EQ(static_cast<int>(pictures.size()), handed) << "every picture handed over is painted";
    for (std::size_t i = 1; i < pictures.size(); ++i)
        ASSERT_LT(pictures[i - 1].frameNo, pictures[i].frameNo) << i;
}

} // namespace
