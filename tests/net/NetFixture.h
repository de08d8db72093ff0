#pragma once

#include "net/Client.h"
#include "peers/TestCa.h"
#include "peers/WsPeer.h"

#include "common/Wait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace NetTest {

using TestEnv::settle;
using TestEnv::waitUntil;

// Once per process: the sockets trust the test CA on top of the system's.
inline void trustTestCa()
{
    static const bool trusted = [] {
        Core::Net::Websocket::LoopSocket::addTrustedCaCertificates({Peers::TestCa::instance().caCertificate()});
        return true;
    }();
    (void)trusted;
}

// A client against a loopback TLS peer that the test CA vouches for.
class SessionTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { trustTestCa(); }

    void SetUp() override
    {
        peer = std::make_unique<Peers::WsPeer>();
        ASSERT_TRUE(peer->listen());
        client = std::make_unique<Core::Net::Websocket::Client>();
        Core::Net::Websocket::Client::Timings timings;
        timings.fastConnectMs = 800;
        timings.slowConnectMs = 1600;
        timings.queueConnectMs = 800;
        timings.keepAliveMs = keepAliveMs;
        client->setTimings(timings);
        using Core::Net::Websocket::Client;
        QObject::connect(client.get(), &Client::socketConnected, &context, [this] { ++connects; });
        QObject::connect(client.get(), &Client::socketClosed, &context,
                         [this](unsigned code) { closes.push_back(code); });
        QObject::connect(client.get(), &Client::socketFailure, &context, [this] { ++failures; });
        QObject::connect(client.get(), &Client::message, &context,
                         [this](const Core::Net::WSClientMessage& m) { messages.push_back(m); });
    }

    void TearDown() override
    {
        client.reset();
        peer.reset();
    }

    // Short, so that lost connections show quickly; a subclass may lengthen it before SetUp.
    int keepAliveMs = 100;

    QByteArray portText() const { return QByteArray::number(peer->port()); }

    // Starts a session and waits for the peer to see its opening ping.
    bool connectClient(const std::string& query = "session=1")
    {
        const int connectsBefore = connects;
        const int framesBefore = peer->frames().size();
        if (!client->startCloudConversation("127.0.0.1", portText().toStdString(), query, 1920, 1080, true, 60.0f))
            return false;
        return waitUntil([&] { return connects == connectsBefore + 1; }, 3000) &&
               peer->waitForFrames(framesBefore + 1, 3000);
    }

    // Text frames the peer received on its newest connection after the opening ping.
    std::vector<QByteArray> sentFrames() const
    {
        std::vector<QByteArray> result;
        const auto frames = peer->frames();
        const int newest = frames.isEmpty() ? 0 : frames.back().connection;
        bool pingSeen = false;
        for (const auto& frame : frames) {
            if (frame.connection != newest)
                continue;
            if (pingSeen)
                result.push_back(frame.payload);
            pingSeen = true;
        }
        return result;
    }

    // Whole text messages of the newest connection, continuation frames joined.
    std::vector<std::string> wireMessages() const
    {
        std::vector<std::string> result;
        const auto frames = peer->frames();
        const int newest = frames.isEmpty() ? 0 : frames.back().connection;
        for (const auto& frame : frames) {
            if (frame.connection != newest)
                continue;
            if (frame.opcode == Peers::WsPeer::Continuation && !result.empty())
                result.back() += frame.payload.toStdString();
            else if (frame.opcode == Peers::WsPeer::Text)
                result.push_back(frame.payload.toStdString());
        }
        return result;
    }

    QObject context;
    std::unique_ptr<Peers::WsPeer> peer;
    std::unique_ptr<Core::Net::Websocket::Client> client;
    int connects = 0;
    int failures = 0;
    std::vector<unsigned> closes;
    std::vector<Core::Net::WSClientMessage> messages;
};

} // namespace NetTest
