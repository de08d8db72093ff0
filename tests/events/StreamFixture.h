#pragma once

#include "XKeys.h"

#include "base/Settings.h"
#include "common/ConsentAsked.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "controller/Controller.h"
#include "events/Events.h"
#include "events/NativeHandler_Mac.h"
#include "events/WindowHandler.h"
#include "net/Client.h"
#include "net/LoopSocket.h"
#include "net/Streamer.h"
#include "peers/TestCa.h"
#include "peers/UdpMediaPeer.h"
#include "peers/WsPeer.h"
#include "video/GLUnderItem.h"
#include "view/SettingsModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"

#include <QQuickWindow>
#include <QSettings>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <utility>
#include <vector>

// A stream window on this process's own X server, its input going through the real
// application controller to a control peer and a media peer on loopback.
class StreamFixture : public testing::Test
{
protected:
    static constexpr int cVideoTop = 100;

    static void SetUpTestSuite()
    {
        static const bool trusted = [] {
            Core::Net::Websocket::LoopSocket::addTrustedCaCertificates({Peers::TestCa::instance().caCertificate()});
            return true;
        }();
        (void)trusted;
    }

    void SetUp() override
    {
        QSettings().clear();
        TestEnv::markConsentAsked();
        // Long Escape is on in a fresh store; the tests that want it turn it on themselves.
        Global::Settings(nullptr).saveLongEsc(false);
        controller = std::make_unique<Global::Controller>(nullptr, nullptr, TestEnv::platform());
        model = new VtrlUI::UIModel(controller.get());
        model->setSettingsModel(new VtrlUI::SettingsModel(model));
        model->setStreamModel(new VtrlUI::StreamModel(model));
        model->setUpdModel(new VtrlUI::UpdaterModel(model));
        window = std::make_unique<QQuickWindow>();
        window->setGeometry(0, 0, 800, 600);
        video = new Core::UI::GLUnderItem(window->contentItem());
        video->setPosition(QPointF(0, cVideoTop));
        video->setSize(QSizeF(800, 500));
        controller->init(window.get(), model);
        controller->updateEventsTarget(video);
        window->show();
        window->requestActivate();
        ASSERT_TRUE(TestEnv::waitUntil([this] { return window->isExposed() && window->isActive(); }, 5000));

        ASSERT_TRUE(peer.listen());
        Core::Net::Websocket::Client* client = controller->wsClient();
        ASSERT_TRUE(client->startCloudConversation("127.0.0.1", std::to_string(peer.port()), "session=1", 1920, 1080,
                                                   true, 60.0f));
        ASSERT_TRUE(TestEnv::waitUntil([client] { return client->isConnected(); }, 5000));
        ASSERT_TRUE(peer.waitForFrames(1, 3000));
        controller->streamer()->init(media.address().toString().toStdString(), media.audioPort(), media.videoPort());
        controller->streamer()->start();
        ASSERT_TRUE(media.waitUntil([](const auto& all) { return all.size() >= 20; }, 3000));

        // The pointer waits in the middle of the picture when the stream is shown.
        keys.moveTo(400, 300);
        TestEnv::settle(100);
        model->streamModel()->setStreamStarted(true);
        controller->events()->start();
        handler()->setSendPause(std::chrono::milliseconds(15));
        ASSERT_TRUE(keys.ok());
        // The host hears of the layout first, as it would on the stream's start; later
        // activations tell it again only when the layout changed.
        static_cast<Core::Events::NativeHandler_Mac*>(controller->events()->nativeHandler())
            ->sendKeyboardChanged(false);
        ASSERT_TRUE(waitForLayoutReports(1));
        // The shown stream pauses the pointer's mapping until its first motion, which is
        // ignored; the next ones move it as a user would.
        keys.moveTo(401, 300);
        TestEnv::settle(50);
        keys.moveTo(402, 300);
        TestEnv::settle(50);
        keys.moveTo(400, 300);
        TestEnv::settle(100);
        framesBefore = peer.frames().size();
    }

    void TearDown() override
    {
        controller->events()->stop();
        controller->streamer()->stop();
        controller->wsClient()->stop();
        window.reset();
        controller.reset();
    }

    Core::Events::WindowHandler* handler() const { return controller->events()->windowHandler(); }

    // The messages of one type the host got since the set-up.
    std::vector<nlohmann::json> sent(const char* type, const char* action) const
    {
        std::vector<nlohmann::json> result;
        const auto frames = peer.frames();
        for (int i = framesBefore; i < frames.size(); ++i) {
            const auto message = nlohmann::json::parse(frames[i].payload.toStdString(), nullptr, false);
            if (message.is_object() && message.value("type", "") == type && message.value("action", "") == action)
                result.push_back(message);
        }
        return result;
    }

    // Layout reports since framesBefore, each with the Control release that follows it.
    bool waitForLayoutReports(size_t count) const
    {
        const int from = framesBefore;
        return TestEnv::waitUntil(
            [&] {
                size_t reports = 0;
                bool released = false;
                const auto frames = peer.frames();
                for (int i = from; i < frames.size(); ++i) {
                    if (frames[i].payload.contains("\"language\"")) {
                        ++reports;
                        released = false;
                    } else if (frames[i].payload.contains("\"scancode\":29")) {
                        released = true;
                    }
                }
                return reports >= count && released;
            },
            // A layout change crosses the X server and the settle time: a loaded run takes long.
            10000);
    }

    using Key = std::pair<bool, unsigned>;
    std::vector<Key> keysSent() const
    {
        std::vector<Key> result;
        for (const auto& m : sent("keyboard", "button"))
            result.emplace_back(m["isPressed"].get<bool>(), m["scancode"].get<unsigned>());
        return result;
    }

    bool waitForKeys(size_t count, int timeoutMs = 3000) const
    {
        return TestEnv::waitUntil([&] { return keysSent().size() >= count; }, timeoutMs);
    }

    Peers::WsPeer peer;
    Peers::UdpMediaPeer media;
    std::unique_ptr<Global::Controller> controller;
    VtrlUI::UIModel* model = nullptr;
    std::unique_ptr<QQuickWindow> window;
    Core::UI::GLUnderItem* video = nullptr;
    XKeys keys;
    int framesBefore = 0;
};
