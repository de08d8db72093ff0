#include "VideoFixture.h"

#include "base/ThreadName.h"
#include "net/NetFixture.h"
#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoSender.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

using Core::Video::RS::Decoder;
using Peers::VideoDatagramBuilder;
using VideoTest::accessUnit;
using VideoTest::drain;
using Datagram = VideoDatagramBuilder::Datagram;

using TestEnv::settle;
using TestEnv::waitUntil;

namespace {

constexpr int cPayload = 1408;

// The receiver's requests as the stream host gets them: over a real control client and
// the loopback control peer.
class LossRecoveryTest : public NetTest::SessionTest
{
protected:
    void SetUp() override
    {
        // Some tests flood the control socket: a pong queued behind thousands of
        // messages on a loaded machine is not a lost connection.
        keepAliveMs = 3000;
        SessionTest::SetUp();
        decoder = std::make_unique<Decoder>(client.get());
        ASSERT_TRUE(decoder->setEncKey(builder.keyText()));
        decoder->setSvcType(0);
        builder.setParityCount(1);
    }

    void TearDown() override
    {
        decoder.reset();
        SessionTest::TearDown();
    }

    std::vector<Datagram> group(const QByteArray& unit, std::uint16_t number)
    {
        std::vector<Datagram> out;
        EXPECT_TRUE(builder.append(unit, number, &out));
        return out;
    }
    void send(const Datagram& d) { decoder->decodePacket(d.bytes.constData(), d.bytes.size()); }
    void sendExcept(const std::vector<Datagram>& datagrams, const std::set<int>& dropped = {})
    {
        for (const Datagram& d : datagrams)
            if (!dropped.count(d.index))
                send(d);
    }

    std::vector<std::vector<int>> lostPacketLists() const
    {
        std::vector<std::vector<int>> lists;
        for (const std::string& text : wireMessages())
            if (auto ids = Peers::VideoSender::parseMissingPackets(QByteArray::fromStdString(text)))
                lists.push_back(*ids);
        return lists;
    }
    int keyFrameRequests() const
    {
        int count = 0;
        for (const std::string& text : wireMessages()) {
            const auto message = nlohmann::json::parse(text, nullptr, false);
            count += message.is_object() && message.value("action", "") == "lostkeyframe" ? 1 : 0;
        }
        return count;
    }
    // Requests travel through the client's socket thread; give them the time to arrive.
    std::vector<std::vector<int>> settledLists(std::size_t expected)
    {
        waitUntil([&] { return lostPacketLists().size() >= expected; }, 10000);
        settle(100);
        return lostPacketLists();
    }

    static std::vector<int> sequences(const std::vector<Datagram>& datagrams, const std::set<int>& indices)
    {
        std::vector<int> result;
        for (const Datagram& d : datagrams)
            if (indices.count(d.index))
                result.push_back(d.sequence);
        return result;
    }

    VideoDatagramBuilder builder;
    std::unique_ptr<Decoder> decoder;
};

TEST_F(LossRecoveryTest, ALostTailIsAskedForOnceWhenTheNextGroupBeginsWhileTheRoundTripAllows)
{
    struct Case
    {
        unsigned rtt;
        bool asks;
    };
    for (const Case c : {Case{0, true}, Case{149, true}, Case{150, false}, Case{400, false}}) {
        ASSERT_TRUE(connectClient());
        decoder = std::make_unique<Decoder>(client.get());
        ASSERT_TRUE(decoder->setEncKey(builder.keyText()));
        decoder->setSvcType(0);
        decoder->updateStatRTT(c.rtt);
        const std::size_t before = lostPacketLists().size();
        sendExcept(group(accessUnit(2000, true), 0));
        const QByteArray unit1 = accessUnit(4 * cPayload, false, 0, 1);
        const auto g1 = group(unit1, 1);
        const auto g2 = group(accessUnit(2 * cPayload, false, 0, 2), 2);
        sendExcept(g1, {3, 4}); // beyond repair: one data shard and the parity
        send(g2[0]);
        send(g1[0]); // again: the previous datagram is of group 1 once more
        send(g2[1]);
        const auto lists = settledLists(before + (c.asks ? 1 : 0));
        if (c.asks) {
            ASSERT_EQ(lists.size(), before + 1) << c.rtt;
            EXPECT_EQ(lists.back(), sequences(g1, {3, 4})) << c.rtt;
        } else {
            EXPECT_EQ(lists.size(), before) << c.rtt;
        }
        // What the host sends again completes the group; both frames follow.
        send(g1[3]);
        EXPECT_EQ(drain(*decoder).size(), 3u) << c.rtt;
        client->stop();
        ASSERT_TRUE(waitUntil([&] { return !client->isConnected(); }, 3000));
    }
}

TEST_F(LossRecoveryTest, WholeLostGroupsAreAskedForAsOneRunAcrossTheWrap)
{
    ASSERT_TRUE(connectClient());
    builder.setNextSequence(65528);
    const auto g0 = group(accessUnit(4 * cPayload, true), 0);
    const auto g1 = group(accessUnit(4 * cPayload, false), 1);
    const auto g2 = group(accessUnit(4 * cPayload, false), 2);
    sendExcept(g0, {4}); // complete without its parity, which is not asked for
    send(g2[0]);
    const auto lists = settledLists(1);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.front(), (std::vector<int>{65533, 65534, 65535, 0, 1}));
    // Asked for, the groups in between are not asked for again.
    send(g0[4]);
    send(g2[1]);
    EXPECT_EQ(settledLists(1).size(), 1u);
    sendExcept(g1);
    sendExcept(g2);
    EXPECT_EQ(drain(*decoder).size(), 3u);
}

// A resend that completes a group is no reason to ask for the groups that came whole behind
// it; a group lost whole after them still is asked for, and only that one.
TEST_F(LossRecoveryTest, AfterAResendOnlyGroupsThatNeverArrivedAreAskedFor)
{
    for (const bool fourthLost : {false, true}) {
        ASSERT_TRUE(connectClient());
        decoder = std::make_unique<Decoder>(client.get());
        ASSERT_TRUE(decoder->setEncKey(builder.keyText()));
        decoder->setSvcType(0);
        const std::size_t before = lostPacketLists().size();
        sendExcept(group(accessUnit(2000, true), 0));
        std::vector<std::vector<Datagram>> groups;
        for (std::uint16_t g = 1; g <= 5; ++g)
            groups.push_back(group(accessUnit(4 * cPayload, false, 0, static_cast<std::uint8_t>(g)), g));
        sendExcept(groups[0], {3, 4}); // beyond repair, asked for when group 2 begins
        sendExcept(groups[1]);
        sendExcept(groups[2]);
        send(groups[0][3]); // the resend: groups 1 to 3 go out
        if (!fourthLost)
            sendExcept(groups[3]);
        sendExcept(groups[4]);

        std::vector<std::vector<int>> expected = {sequences(groups[0], {3, 4})};
        if (fourthLost)
            expected.push_back(sequences(groups[3], {0, 1, 2, 3, 4}));
        const auto lists = settledLists(before + expected.size());
        EXPECT_EQ(std::vector<std::vector<int>>(lists.begin() + static_cast<std::ptrdiff_t>(before), lists.end()),
                  expected)
            << (fourthLost ? "group 4 lost" : "nothing lost after the resend");
        EXPECT_EQ(drain(*decoder).size(), fourthLost ? 4u : 6u);
        client->stop();
        ASSERT_TRUE(waitUntil([&] { return !client->isConnected(); }, 3000));
    }
}

// Sequence numbers that jump further than the groups in between can hold are a break in the
// stream, not a loss: asking for thousands of numbers would only load the host.
TEST_F(LossRecoveryTest, ARunNeverReachesPastTheGroupsInBetween)
{
    struct Case
    {
        int jump; // sequence numbers skipped between group 1 and group 3
        bool asks;
    };
    for (const Case c : {Case{5, true}, Case{1024, true}, Case{1025, false}, Case{40000, false}}) {
        ASSERT_TRUE(connectClient());
        decoder = std::make_unique<Decoder>(client.get());
        ASSERT_TRUE(decoder->setEncKey(builder.keyText()));
        const auto g1 = group(accessUnit(2 * cPayload, true), 1);
        builder.setNextSequence(static_cast<std::uint16_t>(builder.nextSequence() + c.jump));
        const auto g3 = group(accessUnit(2 * cPayload, false), 3);
        sendExcept(g1, {2}); // complete without its parity
        send(g3[0]);
        // A long run goes out in messages of at most 200 numbers.
        std::vector<int> asked;
        for (const auto& list : settledLists(c.asks ? 1 : 0))
            asked.insert(asked.end(), list.begin(), list.end());
        ASSERT_EQ(asked.size(), c.asks ? static_cast<std::size_t>(c.jump) : 0u) << c.jump;
        if (c.asks) {
            EXPECT_EQ(asked.front(), g1.back().sequence + 1) << c.jump;
            EXPECT_EQ(asked.back(), static_cast<std::uint16_t>(g3.front().sequence - 1)) << c.jump;
        }
        client->stop();
        ASSERT_TRUE(waitUntil([&] { return !client->isConnected(); }, 3000));
    }
}

TEST_F(LossRecoveryTest, AGroupBeyondRepairIsAskedForWhenItsLastShardArrives)
{
    ASSERT_TRUE(connectClient());
    sendExcept(group(accessUnit(2000, true), 0));
    const auto g1 = group(accessUnit(4 * cPayload, false, 0, 1), 1);
    sendExcept(g1, {1, 2});
    const auto lists = settledLists(1);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.front(), sequences(g1, {1, 2}));
    sendExcept(group(accessUnit(2000, false), 2));
    EXPECT_EQ(settledLists(1).size(), 1u);
}

TEST_F(LossRecoveryTest, AGroupCountsAsAskedForOnlyOnceARequestLeft)
{
    // No control connection yet: nothing can leave, so nothing is marked as asked for.
    sendExcept(group(accessUnit(2000, true), 0));
    const auto g1 = group(accessUnit(4 * cPayload, false, 0, 1), 1);
    const auto g2 = group(accessUnit(4 * cPayload, false, 0, 2), 2);
    sendExcept(g1, {3, 4});
    send(g2[0]);
    ASSERT_TRUE(connectClient());
    EXPECT_TRUE(lostPacketLists().empty());
    send(g1[1]);
    send(g2[1]);
    const auto lists = settledLists(1);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.front(), sequences(g1, {3, 4}));
}

// Another thread floods the control client meanwhile, and no sender drops another one's
// message: every waiting group is asked for exactly once, at its first occasion or (should
// the socket not take it) a later one.
TEST_F(LossRecoveryTest, EveryGroupIsAskedForOnceWhileAnotherThreadFloodsTheClient)
{
    ASSERT_TRUE(connectClient());
    // Counted on the peer's thread, which may still count after the test.
    const auto arrived = std::make_shared<std::atomic<int>>(0);
    QObject::connect(
        peer.get(), &Peers::WsPeer::frameReceived, &context, [arrived](const QByteArray&, int) { ++*arrived; },
        Qt::DirectConnection);
    std::atomic<bool> done{false};
    // Mouse input as fast as the socket takes it, never far ahead of what arrived.
    std::thread input([&] {
        setCurrentThreadName("vtrl-test-input");
        for (int sent = *arrived; !done;) {
            if (sent - arrived->load() > 2000) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                continue;
            }
            client->sendMouseWheel(1);
            ++sent;
        }
    });
    // The lists on the wire, each message parsed once.
    std::vector<std::vector<int>> lists;
    int parsed = 0;
    auto listed = [&](const std::vector<int>& list) {
        for (const auto& frame : peer->framesFrom(parsed)) {
            ++parsed;
            if (auto ids = Peers::VideoSender::parseMissingPackets(frame.payload))
                lists.push_back(*ids);
        }
        return std::find(lists.begin(), lists.end(), list) != lists.end();
    };

    sendExcept(group(accessUnit(2000, true), 0));
    constexpr std::uint16_t cRounds = 30;
    std::vector<std::vector<int>> expected;
    for (std::uint16_t round = 0; round < cRounds; ++round) {
        const auto waiting = static_cast<std::uint16_t>(1 + 2 * round);
        const auto behind = static_cast<std::uint16_t>(waiting + 1);
        const auto g1 = group(accessUnit(4 * cPayload, false, 0, static_cast<std::uint8_t>(waiting)), waiting);
        const auto g2 = group(accessUnit(2 * cPayload, false, 0, static_cast<std::uint8_t>(behind)), behind);
        sendExcept(g1, {3, 4}); // beyond repair
        expected.push_back(sequences(g1, {3, 4}));
        // Each change from the waiting group to the one behind it is an occasion to ask.
        int occasions = 0;
        const bool asked = waitUntil(
            [&] {
                send(g1[0]);
                send(g2[occasions++ % 2]);
                return listed(expected.back());
            },
            3000);
        if (!asked) {
            ADD_FAILURE() << "group " << waiting << " never asked for after " << occasions << " occasions";
            break;
        }
        sendExcept(g2);
        send(g1[3]); // the resend
    }
    done = true;
    input.join();
    EXPECT_EQ(drain(*decoder).size(), 1u + 2 * expected.size());
    settle(100);
    listed({});
    EXPECT_EQ(lists, expected);
}

TEST_F(LossRecoveryTest, HopelessLagAsksTheHostForAKeyFrame)
{
    ASSERT_TRUE(connectClient());
    int wrong = 0;
    QObject::connect(decoder.get(), &Decoder::wrongPacket, &context, [&] { ++wrong; });
    sendExcept(group(accessUnit(2000, true), 0));
    send(group(accessUnit(2000, false), 30).front());
    ASSERT_TRUE(waitUntil([&] { return keyFrameRequests() == 1; }, 2000));
    EXPECT_EQ(wrong, 1);
}

} // namespace
