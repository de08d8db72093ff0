#include "NetFixture.h"

#include "net/NetManager.h"
#include "net/Streamer.h"
#include "net/WSPinger.h"
#include "peers/TestCa.h"
#include "peers/UdpMediaPeer.h"
#include "peers/WsPeer.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QThread>

#include <atomic>
#include <thread>

using namespace NetTest;
using Core::Net::NetManager;
using Peers::UdpMediaPeer;

namespace {

TEST(NetManagerTwin, PairsGatewayAddresses)
{
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"https://gw12.eu.example.com:443", "https://gw13.eu.example.com:443"},
        {"https://gw7-x:8443/path?q=1", "https://gw6-x:8443"},
        {"see http://ab0.host:80 here", "http://ab1.host:80"},
        {"https://gw13:443", "https://gw12:443"}, // digits up to the colon: the rest is empty
        {"https://gw12.a:0443", "https://gw13.a:443"},
        {"https://g12.a:443", "https://g13.a:443"}, // the prefix is any two word characters
        {"ftp://gw12.a:21", ""},
        {"https://gw12.a", ""},
        {"https://g.a:443", ""},
        {"https://gwx.a:443", ""},
        {"https://gw12.a:", ""},
        {"https://gw12.a:x", ""},
        {"https://gw99999999999.a:443", ""},
        // Address literals have no twin, whatever their digits look like.
        {"https://192.168.0.10:443", ""},
        {"https://10.0.0.1:8443/x", ""},
        {"http://[::1]:80", ""},
        {"https://[2001:db8::12]:443", ""},
        // Texts of any length are read in one pass; a host longer than a DNS name has no twin.
        {"https://gw12" + std::string(50000, 'a') + ":443", ""},
        {"https://gw12.a:443/" + std::string(50000, 'x'), "https://gw13.a:443"},
        {"https://gw12.a:" + std::string(50000, '4'), ""},
        {std::string(50000, 'h') + "ttps://gw12.a:443", "https://gw13.a:443"},
        {[] {
             std::string text;
             for (int i = 0; i < 10000; ++i)
                 text += "https://[";
             return text;
         }(),
         ""},
    };
    for (const auto& [address, twin] : rows)
        EXPECT_EQ(NetManager::getTwin(address), twin) << address;
}

// The manager wires the control socket to the streamer: the host's description opens the
// media path, and the first settings datagram of each port goes back over the websocket.
class NetManagerSession : public SessionTest
{};

TEST_F(NetManagerSession, DescriptionStartsTheMediaAndSettingsAreRelayed)
{
    QObject owner;
    NetManager manager(&owner);
    EXPECT_EQ(manager.pinger(), manager.pinger());
    std::unique_ptr<Core::Net::WSPinger> extra(manager.createPinger());
    extra->setParent(nullptr);
    EXPECT_NE(extra.get(), manager.pinger());

    UdpMediaPeer media;
    ASSERT_TRUE(media.ok());
    ASSERT_TRUE(manager.startWSClient("127.0.0.1", portText().toStdString(), "sid=1", 1280, 720, true, 60.0f));
    ASSERT_TRUE(peer->waitForFrames(1, 3000));

    peer->sendText(QByteArray(R"({"type":"settings","action":"udpforward","ip":"127.0.0.1","audioport":)") +
                   QByteArray::number(media.audioPort()) + R"(,"videoport":)" + QByteArray::number(media.videoPort()) +
                   "}");
    // The manager reacts on this thread, so wait with its events running.
    ASSERT_TRUE(waitUntil([&] { return media.datagrams().size() >= 20; }, 3000));
    EXPECT_TRUE(media.pingOrderOk());

    const QByteArray audio = UdpMediaPeer::settingsDatagram(UdpMediaPeer::Audio);
    const QByteArray video = UdpMediaPeer::settingsDatagram(UdpMediaPeer::Video);
    media.send(UdpMediaPeer::Audio, audio);
    media.send(UdpMediaPeer::Video, video);
    ASSERT_TRUE(waitUntil([&] { return peer->frames().size() >= 21; }, 3000));
    const auto frames = sentFrames();
    ASSERT_EQ(frames.size(), 20u);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], i % 2 == 0 ? audio : video) << i;

    manager.stopWSClient();
    manager.netStop();
}

// Two threads pinging at once: each pinger gets the list its own caller gave.
TEST_F(NetManagerSession, ConcurrentPingsWalkTheirOwnLists)
{
    QObject owner;
    NetManager manager(&owner);
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 refused = closed.serverPort();
    closed.close();
    // Long lists of which only two are pinged: walking them takes a while, pinging does not.
    auto worker = [&](int first, std::atomic<int>& foreign) {
        Core::Net::WSPinger pinger;
        Core::Net::WSPinger::Timings timings;
        timings.ndtPort = refused;
        pinger.setTimings(timings);
        pinger.useNdt = true;
        QStringList own;
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < 400; ++i) {
            const QString address = QStringLiteral("https://127.0.%1.%2:1").arg(first).arg(i % 250 + 1);
            if (i < 2)
                own << address;
            list.push_back({{"address", address.toStdString()}, {"priority", i < 2}});
        }
        for (int round = 0; round < 60; ++round) {
            manager.pingGateways(list, QStringLiteral("sid=1"), true, &pinger);
            QElapsedTimer wait;
            wait.start();
            while (pinger.averages().size() < 2 && wait.elapsed() < 3000)
                QThread::msleep(1);
            for (const auto& result : pinger.averages())
                foreign += own.contains(result.first) ? 0 : 1;
        }
    };
    std::atomic<int> foreignA{0};
    std::atomic<int> foreignB{0};
    std::thread a(worker, 1, std::ref(foreignA));
    std::thread b(worker, 2, std::ref(foreignB));
    a.join();
    b.join();
    EXPECT_EQ(foreignA, 0);
    EXPECT_EQ(foreignB, 0);
}

// Echo peers on five loopback addresses stand in for the gateways.
TEST_F(NetManagerSession, PingsThePriorityGroupOrEveryone)
{
    std::vector<std::unique_ptr<Peers::WsPeer>> gateways;
    nlohmann::json list = nlohmann::json::array();
    // Fresh peers for every run, so each run's requests are its own; the first two are
    // the priority group.
    auto makeGateways = [&] {
        gateways.clear();
        list = nlohmann::json::array();
        for (int i = 0; i < 5; ++i) {
            const QString ip = QStringLiteral("127.0.0.%1").arg(i + 1);
            auto gateway = std::make_unique<Peers::WsPeer>();
            gateway->setIdentity(Peers::TestCa::instance().issue({}, {ip}));
            gateway->setAutoReply([](const QByteArray& frame) { return frame; });
            if (!gateway->listen(QHostAddress(ip)))
                return false;
            list.push_back({{"address", QStringLiteral("https://%1:%2").arg(ip).arg(gateway->port()).toStdString()},
                            {"priority", i < 2}});
            gateways.push_back(std::move(gateway));
        }
        return true;
    };
    ASSERT_TRUE(makeGateways());
    QObject owner;
    NetManager manager(&owner);
    auto pinged = [&] {
        std::vector<int> hit;
        for (size_t i = 0; i < gateways.size(); ++i)
            if (!gateways[i]->requests().isEmpty())
                hit.push_back(static_cast<int>(i));
        return hit;
    };
    auto run = [&](const nlohmann::json& gatewayList, bool priority) {
        int ready = 0;
        const auto connection =
            QObject::connect(manager.pinger(), &Core::Net::WSPinger::pingsReady, &context, [&] { ++ready; });
        manager.pingGateways(gatewayList, QStringLiteral("sid=1"), priority, nullptr);
        const bool done = waitUntil([&] { return ready == 1; }, 8000);
        QObject::disconnect(connection);
        return done;
    };

    ASSERT_TRUE(run(list, true));
    EXPECT_EQ(pinged(), (std::vector<int>{0, 1}));
    EXPECT_EQ(manager.getGateways().size(), 2);
    EXPECT_TRUE(manager.nextStreamURL().has_value());

    ASSERT_TRUE(makeGateways());
    ASSERT_TRUE(run(list, false));
    EXPECT_EQ(pinged(), (std::vector<int>{2, 3, 4}));

    // A number is not a boolean: nobody is in the group, so everyone is pinged.
    ASSERT_TRUE(makeGateways());
    for (auto& entry : list)
        entry["priority"] = 1;
    list.push_back(42); // not an entry at all: skipped
    ASSERT_TRUE(run(list, true));
    EXPECT_EQ(pinged(), (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
