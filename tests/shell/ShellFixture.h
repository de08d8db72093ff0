#pragma once

#include "app/VtrlApp.h"
#include "app/VtrlAppPrivate.h"
#include "app/VtrlGui.h"
#include "common/ConsentAsked.h"
#include "common/QuickItems.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "controller/Controller.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The whole client in this process, started up to its event loop: the real QML engine
// and main window under the run's X display.
class ShellTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_FAIL() << "needs an X display (scripts/test starts Xvfb)";
        TestEnv::markConsentAsked();
        app = std::make_unique<Global::VtrlApp>(argc, argv, TestEnv::platform());
        app->init();
        priv = qobject_cast<Global::VtrlAppPrivate*>(
            QCoreApplication::instance()->findChild<Global::VtrlAppPrivate*>(QString(), Qt::FindDirectChildrenOnly));
        ASSERT_NE(priv, nullptr);
        if (startInSetUp) {
            ASSERT_TRUE(gui()->start());
        }
    }

    void TearDown() override
    {
        if (!app)
            return;
        if (!ran)
            quitAndRun();
        gui()->shutdown();
        app.reset();
    }

    // Quits the way every menu and window close does, and returns when the event loop has.
    int quitAndRun()
    {
        ran = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return gui()->go();
    }

    // The main window once it is on the screen, in `window`.
    void takeMainWindow()
    {
        window = qobject_cast<QQuickWindow*>(gui()->mainWindow());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, int(TestEnv::slackBound(5000))));
    }
    QQuickItem* item(const QString& name) const { return TestEnv::findItem(window->contentItem(), name); }
    // A click in the middle of a shown item, as the user's pointer makes it.
    void click(const QString& name)
    {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    Global::VtrlGui* gui() const { return priv->gui; }
    Global::Controller* controller() const { return priv->controller; }

    int argc = 1;
    char name[16] = "vantrelium";
    char* argvStore[2] = {name, nullptr};
    char** argv = argvStore;
    std::unique_ptr<Global::VtrlApp> app;
    Global::VtrlAppPrivate* priv = nullptr;
    bool ran = false;
    bool startInSetUp = true;
    QQuickWindow* window = nullptr;
};
