#pragma once

#include "DialogHostFixture.h"
#include "common/QuickItems.h"

#include "controllers/ModalsController.h"
#include "ui/pages/UserPage.h"
#include "view/INavigationController.h"
#include "view/Navigation.h"
#include "view/UserView.h"

#include <QQuickItem>
#include <QTest>

// The user page, signed in against the REST peer, under the main window's dialog host and
// with the GUI's helper object, as the client shows it; real clicks and a pad's actions.
class UserPanelsFixture : public DialogHostFixture
{
protected:
    static constexpr const char* cEmail = "mira@example.com";

    void SetUp() override
    {
        DialogHostFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        helper->setSplashShown(true);
        page = qobject_cast<VtrlUI::Pages::UserPage*>(pages->page(VtrlUI::User));
        ASSERT_NE(page, nullptr);
        controller->sender()->setTokens("user-access", "user-data", "user-refresh");
        peer.requireAccessToken("user-access");
        peer.script("GET", "/user",
                    Peers::RestPeer::Reply::of(200, QByteArray(R"({"data":{"name":"Mira","email":")") + cEmail +
                                                        R"(","avatar":"","possibility":true}})"));
        peer.script("GET", "/user/sessions", Peers::RestPeer::Reply::of(200, sessions()));
        peer.script("GET", "/payments/subscriptions/active", Peers::RestPeer::Reply::of(200, subscriptions()));
        pages->showPage(VtrlUI::User);
        page->waitForTasks();
        ASSERT_TRUE(
            TestEnv::waitUntil([&] { return user->view()->jsonUser().contains(QLatin1String(cEmail)); }, 10000));
        TestEnv::settle(50);
    }

    // What the service answers for the account's lists ("data" of the reply).
    virtual QByteArray sessions() const
    {
        return R"({"data":[{"sessionId":1,"platform":"Vantrelium","ip":"10.0.0.1","city":"Lyon","country":"FR",
            "createdAt":"today","currentSession":true}]})";
    }
    virtual QByteArray subscriptions() const { return R"({"data":[]})"; }

    QQuickItem* named(const QString& name) const
    {
        return TestEnv::findItem(pages->page(VtrlUI::User)->qmlPage(), name);
    }

    // Visible and done fading in.
    static bool shown(QQuickItem* item)
    {
        if (!item || !item->isVisible())
            return false;
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (up->opacity() < 1.0)
                return false;
        return true;
    }

    // The nearest flickable the item scrolls in; null when none.
    static QQuickItem* flickableOf(QQuickItem* item)
    {
        for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem())
            if (up->inherits("QQuickFlickable"))
                return up;
        return nullptr;
    }
    // Wholly inside its flickable's view.
    static bool inView(QQuickItem* item)
    {
        QQuickItem* flick = flickableOf(item);
        if (!flick)
            return true;
        const QRectF box = item->mapRectToItem(flick, QRectF(0, 0, item->width(), item->height()));
        return box.top() >= -0.5 && box.bottom() <= flick->height() + 0.5;
    }

    // A real click at the item's centre, once it is scrolled into view.
    void clickItem(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(TestEnv::waitUntil([&] { return shown(target); }, 3000)) << target->objectName().toStdString();
        if (QQuickItem* flick = flickableOf(target); flick && !inView(target)) {
            const QPointF at = target->mapToItem(flick, QPointF(0, 0));
            const qreal contentY = flick->property("contentY").toReal();
            flick->setProperty("contentY", qMax<qreal>(0, contentY + at.y() - 20));
            TestEnv::settle(30);
        }
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(pageWindow->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        TestEnv::settle(30);
    }
    void click(const QString& name)
    {
        QQuickItem* target = named(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        clickItem(target);
    }

    // The pad, as the navigation controller hands it to the current page.
    void move(VtrlUI::Navigation::MoveDirection direction)
    {
        page->navigationAction(
            VtrlUI::Navigation::Action{VtrlUI::Navigation::Command::Move, static_cast<int>(direction), 0});
        TestEnv::settle(20);
    }
    void pad(VtrlUI::Navigation::ActionType button)
    {
        page->navigationAction(
            VtrlUI::Navigation::Action{VtrlUI::Navigation::Command::Press, static_cast<int>(button), 1});
        TestEnv::settle(20);
    }
    // Where the pad's highlight is.
    static bool focused(QQuickItem* item) { return item && item->property("navFocus").toBool(); }

    VtrlUI::Pages::UserPage* page = nullptr;
};
