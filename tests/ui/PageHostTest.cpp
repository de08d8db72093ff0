#include "DialogHostFixture.h"

#include "common/FrameCount.h"
#include "common/QuickItems.h"
#include "controllers/ModalsController.h"
#include "ui/Page.h"
#include "view/DetachedLayer.h"
#include "view/TextCursorRest.h"
#include "view/UserView.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <memory>

namespace {

using Global::ModalsController;
using TestEnv::settle;
using TestEnv::waitUntil;

// The pages in the main window's page host, under its dialogs, in the active window.
class PageHostTest : public DialogHostFixture
{
protected:
    void SetUp() override
    {
        peer.script("GET", "/user", Peers::RestPeer::Reply::of(200, R"({"data":{"email":"host@vantrelium.test"}})"));
        DialogHostFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        helper->setSplashShown(true);
        window = pageWindow->window();
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        host = window->findChild<QQuickItem*>(QStringLiteral("pageTarget"));
        ASSERT_NE(host, nullptr);
        frames = std::make_unique<TestEnv::FrameCount>(*window);
    }

    // The frames the active window swaps over a while once the last change has settled.
    int framesWhileIdle()
    {
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        settle(500);
        return frames->whileIdle(1500);
    }

    QQuickItem* named(VtrlUI::PageID id, const char* name) const
    {
        return TestEnv::findItem(pages->page(id)->qmlPage(), QString::fromLatin1(name));
    }
    bool focusIn(QQuickItem* item) const { return item->isAncestorOf(window->activeFocusItem()); }

    QQuickWindow* window = nullptr;
    QQuickItem* host = nullptr;
    std::unique_ptr<TestEnv::FrameCount> frames;
};

// Under the first-run dialog the login page keeps no keyboard focus, even when its panel asks
// for it again: the e-mail field's cursor does not blink there and the window draws nothing
// while nothing changes. The field has the focus again once the dialog goes.
TEST_F(PageHostTest, ACoveredPageGivesUpTheFocusUntilTheDialogGoes)
{
    pages->showPage(VtrlUI::Login);
    QQuickItem* email = named(VtrlUI::Login, "login.email");
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(waitUntil([&] { return focusIn(email); }, 5000));
    EXPECT_GT(framesWhileIdle(), 0) << "the focused field's cursor blinks";

    model->setConsentShown(false);
    controller->modalsCtrl()->showDialog(ModalsController::InitialSettingsDialog);
    QQuickItem* dialog = window->findChild<QQuickItem*>(QStringLiteral("firstRunDialog"));
    ASSERT_TRUE(waitUntil([&] { return dialog->isVisible(); }, 5000));
    EXPECT_TRUE(host->property("covered").toBool());
    EXPECT_FALSE(focusIn(email));
    QMetaObject::invokeMethod(email, "takeFocus");
    EXPECT_FALSE(focusIn(email)) << "the page's own request is undone under the dialog";
    EXPECT_EQ(framesWhileIdle(), 0);

    QMetaObject::invokeMethod(dialog->findChild<QQuickItem*>(QStringLiteral("multiStepDialog.left")), "clicked");
    ASSERT_TRUE(waitUntil([&] { return !dialog->isVisible(); }, 5000));
    EXPECT_FALSE(host->property("covered").toBool());
    EXPECT_TRUE(waitUntil([&] { return focusIn(email); }, 5000));
}

// The banners turn only in sight: not under the notice before a game, not while the window
// is inactive.
TEST_F(PageHostTest, TheCarouselStandsStillWhileCoveredOrInactive)
{
    pages->showPage(VtrlUI::Home);
    QQuickItem* carousel = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            carousel = named(VtrlUI::Home, "home.carousel");
            return carousel && carousel->property("count").toInt() > 1;
        },
        10000));
    QObject* turn = carousel->findChild<QObject*>(QStringLiteral("home.carousel.turn"));
    ASSERT_NE(turn, nullptr);
    auto turning = [&] { return turn->property("running").toBool(); };
    EXPECT_TRUE(turning());

    pages->page(VtrlUI::Home)->startStreaming(7, 6, false, false);
    ASSERT_TRUE(waitUntil([&] { return model->customDialogVisible(); }, 5000));
    EXPECT_TRUE(waitUntil([&] { return !turning(); }, 5000));
    dialogs->buttonClicked(0);
    ASSERT_TRUE(waitUntil([&] { return !model->customDialogVisible(); }, 5000));
    EXPECT_TRUE(waitUntil(turning, 5000));

    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(waitUntil([&] { return !turning(); }, 5000));
    other.hide();
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(waitUntil(turning, 5000));
}

// Waiting in the queue, the ball bounces in a small window of its own laid over its place in
// the dialog: the window with the blurred page and the dialog draws nothing meanwhile. The
// ball hides while the question about leaving lies over its place.
TEST_F(PageHostTest, WaitingInTheQueueOnlyTheBallIsDrawn)
{
    // A page that does not change by itself under the dialog.
    pages->showPage(VtrlUI::Login);
    VtrlUI::QueueModel* queue = model->queueModel();
    controller->modalsCtrl()->showDialog(ModalsController::QueueDialog);
    queue->setNumberInQueue(4);
    queue->setLooking(true);
    auto* ball = window->findChild<VtrlUI::DetachedLayer*>();
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(waitUntil([&] { return ball->layerWindow() && ball->layerWindow()->isExposed(); }, 5000));
    QQuickWindow* layer = ball->layerWindow();
    EXPECT_EQ(layer->parent(), window);
    EXPECT_TRUE(host->property("covered").toBool());
    TestEnv::FrameCount layerFrames(*layer);
    EXPECT_EQ(framesWhileIdle(), 0);
    EXPECT_GT(layerFrames.whileIdle(500), 0) << "the ball moves";
    EXPECT_EQ(layer->geometry(), ball->mapRectToScene(QRectF(QPointF(0, 0), ball->size())).toAlignedRect());
    EXPECT_EQ(layer->color(), QColor("#151923")) << "the panel's colour around the ball";

    queue->setLeaveVisible(true);
    EXPECT_TRUE(waitUntil([&] { return !layer->isVisible(); }, 5000));
    queue->setLeaveVisible(false);
    EXPECT_TRUE(waitUntil([&] { return layer->isVisible(); }, 5000));
    queue->setLooking(false);
    controller->modalsCtrl()->dialogClosed(ModalsController::QueueDialog);
    EXPECT_TRUE(waitUntil([&] { return !layer->isVisible(); }, 5000));
}

// A field left with the focus blinks for a while after the last key, click or change of focus,
// then stays lit and the window draws nothing; the next key, or focusing another field, makes
// it blink again.
TEST_F(PageHostTest, TheCursorRestsAWhileAfterTheLastInput)
{
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(flashTime, 0);
    pages->showPage(VtrlUI::Login);
    QQuickItem* email = named(VtrlUI::Login, "login.email");
    ASSERT_TRUE(waitUntil([&] { return focusIn(email); }, 5000));
    VtrlUI::TextCursorRest rest(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return rest.resting(); }, 5000));
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    EXPECT_EQ(framesWhileIdle(), 0);

    QTest::keyClick(window, Qt::Key_A);
    EXPECT_FALSE(rest.resting());
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
    EXPECT_EQ(email->property("text").toString(), QStringLiteral("a"));
    ASSERT_TRUE(waitUntil([&] { return rest.resting(); }, 5000));

    QMetaObject::invokeMethod(named(VtrlUI::Login, "login.password"), "takeFocus");
    EXPECT_FALSE(rest.resting());
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime);
}

} // namespace
