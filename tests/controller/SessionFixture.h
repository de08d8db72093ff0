#pragma once

#include "ControllerFixture.h"

#include "cloud/http/HostOverrides.h"
#include "cloud/messages/Sender.h"
#include "common/ConsentAsked.h"
#include "common/LogCapture.h"
#include "common/Wait.h"
#include "net/NetManager.h"
#include "net/SpeedTester.h"
#include "peers/LocalService.h"
#include "peers/TestCa.h"
#include "video/GLUnderItem.h"
#include "video/ItemScene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

// A real controller with its video item in a window, signed in to the local service that a
// test scripts; the controller's intervals run at a tenth of their length.
class SessionFixture : public ControllerFixture
{
protected:
    void SetUp() override
    {
        const QString path =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("service-ca.pem");
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Peers::TestCa::instance().caCertificate().toPem());
        file.close();
        QSettings store;
        store.clear();
        TestEnv::markConsentAsked(store);
        store.setValue("Network/extraCaFile", path);
        store.setValue("Service/apiHost", "localhost");
        store.sync();
    }

    void TearDown() override
    {
        controller.reset();
        scene.reset();
        service.reset();
        Cloud::Http::HostOverrides::clear();
    }

    // Starts the service of the script and a controller signed in to it; beforeInit sees the
    // controller built and not yet initialised.
    void startService(const Peers::ServiceScript& script, double timeScale = 0.1,
                      const std::function<void(Global::Controller&)>& beforeInit = {})
    {
        service = std::make_unique<Peers::LocalService>(script);
        ASSERT_TRUE(service->start());
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", service->restPort());
        scene = std::make_unique<GlTest::ItemScene>(QSize(320, 240));
        ASSERT_TRUE(scene->ok()) << scene->errors.toStdString();
        controller.reset();
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, platform);
        model = TestEnv::makeViewModel(controller.get(), true);
        controller->setIntervals(Global::Controller::Intervals().scaled(timeScale));
        // The host's speed test measures at the same pace: the status report waits for it
        // before the first picture, within the scaled reconnection window.
        Core::Net::SpeedTester::Timings speed;
        speed.durationMs = std::max(1, static_cast<int>(speed.durationMs * timeScale));
        speed.preferredDurationMs = std::max(1, static_cast<int>(speed.preferredDurationMs * timeScale));
        controller->netManager()->speedTester()->setTimings(speed);
        if (beforeInit)
            beforeInit(*controller);
        controller->init(scene->window.get(), model);
        controller->updateEventsTarget(scene->item);
        controller->setRemoteServer("localhost");
        controller->sender()->setTokens("service-access", "user-data", "service-refresh");
        controller->errorSender()->setEnabled(true);
        ErrorSender::Limits limits;
        limits.burst = 50;
        controller->errorSender()->setLimits(limits);
    }

    // Starts a session and waits for the start sequence's outcome.
    bool startSession(int gameId = 7)
    {
        auto outcome = std::make_shared<std::atomic<int>>(-1);
        controller->startStreaming(gameId, [outcome](bool ok) { outcome->store(ok ? 1 : 0); });
        return TestEnv::waitUntil([&] { return outcome->load() >= 0; }, 10000) && outcome->load() == 1;
    }

    // The session-log reports as their error kinds' texts.
    QStringList sessionLog() const
    {
        QStringList log;
        for (const QByteArray& line : service->sessionLog())
            log << QString::fromUtf8(line);
        return log;
    }

    std::unique_ptr<Peers::LocalService> service;
    std::unique_ptr<GlTest::ItemScene> scene;
};
