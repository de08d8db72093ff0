/*
 * Builds the client's stack from the peer up: a local REST service, a controller holding tokens
 * for it, the dialog and page managers, and a window whose QML sees them as context properties.
 * SetUp only prepares the stored settings and the certificate file; a test then calls startService
 * with its script, and the helpers below drive and read the result. The objects keep raw pointers
 * to one another, so startService creates them in dependency order and TearDown drops the
 * dependents first. A test may call TearDown and startService again to get a fresh stack inside
 * one test body.
 */
#pragma once

#include "PageWindow.h"
#include "controller/ControllerFixture.h"
#include "view/NavigationQml.h"

#include "base/Conf.h"
#include "base/GTexts.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "common/ConsentAsked.h"
#include "common/Wait.h"
#include "peers/LocalService.h"
#include "peers/TestCa.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "ui/TERMController.h"
#include "view/TextsQml.h"
#include "view/User.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSettings>
#include <QStandardPaths>

#include <atomic>
#include <memory>

// The status pages as the client shows them, in a window of their own with the main window's
// context objects, over a real controller signed in to the local service a test scripts.
class StatusFixture : public ControllerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "the pages need the rig's X server";
        // A function-local static runs its lambda once per process, so the QML types are
        // registered a single time however many tests use the fixture.
        static const bool once = [] {
            VtrlUI::Navigation::registerQmlTypes();
            VtrlUI::registerTextsSingleton();
            return true;
        }();
        (void)once;
        const QString path =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("service-ca.pem");
        // QFile::open creates a missing file but not a missing folder, so the folder has to exist
        // first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Peers::TestCa::instance().caCertificate().toPem());
        file.close();
        QSettings store;
        // Clearing comes before the values below, so that settings stored by an earlier test
        // cannot leak into this one.
        store.clear();
        TestEnv::markConsentAsked(store);
        store.setValue("Network/extraCaFile", path);
        store.setValue("Service/apiHost", "localhost");
        store.sync();
    }

    void TearDown() override
    {
        // The window goes first because its QML context points at the objects after it, and the
        // service outlasts the controller that talks to it. Resetting an empty pointer does
        // nothing, so a second call after an early TearDown is harmless. The host overrides are
        // static and would otherwise carry over to the next test.
        pageWindow.reset();
        term.reset();
        pages.reset();
        dialogs.reset();
        controller.reset();
        service.reset();
        Cloud::Http::HostOverrides::clear();
    }

    // The service of the script, a controller signed in to it and the pages in their window.
    void startService(const Peers::ServiceScript& script,
                      const Global::Controller::Intervals& intervals = Global::Controller::Intervals())
    {
        service = std::make_unique<Peers::LocalService>(script);
        ASSERT_TRUE(service->start());
        // The controller keeps asking for localhost on port 443, and this sends it to the port the
        // service reports, which is why the service is started first.
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", service->restPort());
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, platform);
        model = TestEnv::makeViewModel(controller.get(), true);
        controller->setIntervals(intervals);
        controller->init(nullptr, model);
        controller->setRemoteServer("localhost");
        controller->sender()->setTokens("service-access", "user-data", "service-refresh");
        user = controller->theUser();
        dialogs = std::make_unique<VtrlUI::ModalDialogs>(controller.get());
        pages = std::make_unique<VtrlUI::PageManager>(&conf, controller.get(), platform, dialogs.get());
        term = std::make_unique<VtrlUI::TERMController>(pages.get(), controller.get());
        // The texts object is global and outlives each window's engine; marking it as C++ owned
        // keeps the QML garbage collector from deleting it.
        QQmlEngine::setObjectOwnership(TextsManager::_gTexts, QQmlEngine::CppOwnership);
        pageWindow = std::make_unique<PageWindow>(pages.get());
        QQmlContext* context = pageWindow->context();
        // QML looks these names up when the pages load, so they are all set before open().
        context->setContextProperty(QStringLiteral("cppConf"), &conf);
        context->setContextProperty(QStringLiteral("theUser"), user->view());
        context->setContextProperty(QStringLiteral("cppUIModel"), model);
        context->setContextProperty(QStringLiteral("updModel"), model->updModel());
        context->setContextProperty(QStringLiteral("cppModalDialogs"), dialogs.get());
        context->setContextProperty(QStringLiteral("termCtrl"), term.get());
        context->setContextProperty(QStringLiteral("speedtestModel"), model->speedtestModel());
        ASSERT_TRUE(pageWindow->open(QSize(1280, 720)));
        // After the login page, which picks the first host of its selector when it is made.
        controller->sender()->setRemote("localhost");
    }

    // Starts a session and waits for the start sequence's outcome.
    bool startSession(int gameId = 7)
    {
        // -1 means no answer yet, 0 a failed start and 1 a good one. The callback shares ownership
        // because it may still fire after the wait has timed out and this function has returned.
        auto outcome = std::make_shared<std::atomic<int>>(-1);
        controller->startStreaming(gameId, [outcome](bool ok) { outcome->store(ok ? 1 : 0); });
        return TestEnv::waitUntil([&] { return outcome->load() >= 0; }, 15000) && outcome->load() == 1;
    }

    bool waitForPage(VtrlUI::PageID id, int timeoutMs = 15000)
    {
        return TestEnv::waitUntil([&] { return pages->currentPage() == id; }, timeoutMs);
    }

    QQuickItem* item(VtrlUI::PageID id, const char* name) const { return pageWindow->item(id, name); }
    QVariant pageProperty(VtrlUI::PageID id, const char* name) const { return pages->page(id)->readQmlProperty(name); }
    QString textOf(VtrlUI::PageID id, const char* name) const
    {
        QQuickItem* found = item(id, name);
        return found ? found->property("text").toString() : QString();
    }
    // A press of the named button, as its mouse area gets it.
    bool click(VtrlUI::PageID id, const char* name) const
    {
        // Invokes the signal by name instead of sending a mouse event, so position and overlapping
        // items play no part. A missing item gives false.
        QQuickItem* button = item(id, name);
        return button && QMetaObject::invokeMethod(button, "clicked");
    }

    // Saved into the build folder.
    void screenshot(const QString& name)
    {
        // The page's last change painted.
        TestEnv::settle(100);
        QDir().mkpath(QStringLiteral(VTRL_SCREENSHOT_DIR));
        EXPECT_TRUE(pageWindow->window()->grabWindow().save(QStringLiteral(VTRL_SCREENSHOT_DIR "/") + name +
                                                            QStringLiteral(".png")));
    }

    Global::Conf conf;
    std::unique_ptr<Peers::LocalService> service;
    // Borrowed from the controller, so it is valid only between startService and TearDown.
    Core::User* user = nullptr;
    std::unique_ptr<VtrlUI::ModalDialogs> dialogs;
    std::unique_ptr<VtrlUI::PageManager> pages;
    std::unique_ptr<VtrlUI::TERMController> term;
    std::unique_ptr<PageWindow> pageWindow;
};
