/*
 * Runs the sender against a real UDP socket on loopback and compares the bytes that arrive with
 * the prepared stream. One test sends a lossy, shuffled plan and then asks for the dropped
 * datagrams again, another times delayed resends, and the last feeds the message parser good and
 * bad input. The receiver reads with a deadline and then listens a little longer, so datagrams
 * that should not have come are noticed as well as missing ones.
 */
#include "peers/VideoSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Peers::VideoDatagramBuilder;
using Peers::VideoLossPlan;
using Peers::VideoSender;

namespace {

// The client's end: a plain UDP socket on 127.0.0.1.
class Receiver
{
public:
    // The large buffer holds what arrives while the test is not reading; as in the sender, the
    // plain option is the fallback when the forced one is refused. Binding to port 0 gets a free
    // port, which the test hands to setTarget.
    Receiver()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int buffer = 8 * 1024 * 1024;
        if (setsockopt(m_fd, SOL_SOCKET, SO_RCVBUFFORCE, &buffer, sizeof buffer) != 0)
            setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof sa;
        bind(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &length);
        m_port = ntohs(sa.sin_port);
    }
    ~Receiver() { close(m_fd); }

    quint16 port() const { return m_port; }

    // Reads until count datagrams came or the wait runs out; then briefly for any extra.
    std::vector<QByteArray> read(std::size_t count, int timeoutMs)
    {
        std::vector<QByteArray> got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char buffer[2048];
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The remaining time is held at 0 or above because poll takes a negative timeout as
            // forever. Once count datagrams are in, each further wait is 50 ms, so an extra
            // datagram makes the result longer than count and fails the caller's size check.
            const int wait = got.size() < count ? int(std::max<long long>(0, left.count())) : 50;
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, wait) <= 0)
                break;
            // Readiness does not guarantee a datagram, so the read must not block; a failed one
            // adds nothing and the loop polls again.
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n >= 0)
                got.emplace_back(buffer, int(n));
        }
        return got;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace

TEST(VideoSender, SendsThePlanAndResendsWhatIsAskedFor)
{
    VideoDatagramBuilder builder;
    builder.setNextSequence(65500);
    builder.setShortLastShard(true);
    // Each unit gives two full data shards and one of 100 bytes, so datagrams of different lengths
    // are sent. Starting at 65500, the sequence wraps after 36 datagrams, well inside the stream.
    const auto stream = builder.buildStream(std::vector<QByteArray>(30, QByteArray(2 * 1408 + 100, 'v')));
    const VideoLossPlan::Result plan =
        VideoLossPlan({VideoLossPlan::Rule::randomLoss(10, 3), VideoLossPlan::Rule::reorder(5, 3)}).apply(stream);
    // Without a loss, the resend half below would have nothing to check.
    ASSERT_FALSE(plan.dropped.empty());

    Receiver receiver;
    VideoSender sender;
    ASSERT_TRUE(sender.ok());
    EXPECT_FALSE(sender.setTarget(QHostAddress("10.0.0.1"), receiver.port()));
    ASSERT_TRUE(sender.setTarget(QHostAddress::LocalHost, receiver.port()));

    ASSERT_TRUE(sender.start(stream, plan.order, 20000));
    // At 20000 a second the datagrams leave 50 microseconds apart, so the first run is still going
    // when this call comes and must turn it away.
    EXPECT_FALSE(sender.start(stream, plan.order, 20000));
    const std::vector<QByteArray> first = receiver.read(plan.order.size(), 5000);
    // The count read next is final once the run has ended, which having received the datagrams
    // does not yet prove.
    ASSERT_TRUE(sender.waitDone(5000));
    EXPECT_EQ(sender.sentByLastStart(), int(plan.order.size()));
    ASSERT_EQ(first.size(), plan.order.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], stream[plan.order[i]].bytes) << i;

    // Asked for again, the dropped ones come in the order asked; numbers never sent are skipped.
    std::vector<int> asked(plan.dropped.rbegin(), plan.dropped.rend());
    // No datagram of the stream has this number, so it is missing from the returned count and from
    // what arrives, yet it appears in resendRequests.
    asked.push_back(1000);
    EXPECT_EQ(sender.resend(asked), int(plan.dropped.size()));
    const std::vector<QByteArray> again = receiver.read(plan.dropped.size(), 5000);
    ASSERT_EQ(again.size(), plan.dropped.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        // Searches by sequence number because asked is in reverse list order; this shows that
        // resends follow the request and not the stream.
        const auto it =
            std::find_if(stream.begin(), stream.end(), [&](const auto& d) { return d.sequence == asked[i]; });
        ASSERT_NE(it, stream.end());
        EXPECT_EQ(again[i], it->bytes);
    }
    EXPECT_EQ(sender.resendRequests(), asked);
    sender.clearResendRequests();
    EXPECT_TRUE(sender.resendRequests().empty());
}

TEST(VideoSender, DelayedResendsComeThatMuchLater)
{
    VideoDatagramBuilder builder;
    const auto stream = builder.buildStream(std::vector<QByteArray>(3, QByteArray(1408, 'v')));
    Receiver receiver;
    VideoSender sender;
    ASSERT_TRUE(sender.setTarget(QHostAddress::LocalHost, receiver.port()));
    // Nothing is sent first: keeping the datagrams is enough for a resend to find them.
    sender.keep(stream);
    sender.setResendDelay(150);
    const auto asked = std::chrono::steady_clock::now();
    // Two calls make two queued batches, and both return at once with the number still to be sent.
    // The order checked below shows that the second batch stays behind the first.
    EXPECT_EQ(sender.resend({stream[0].sequence, stream[2].sequence}), 2);
    EXPECT_EQ(sender.resend({stream[4].sequence}), 1);
    const std::vector<QByteArray> again = receiver.read(3, 3000);
    // This includes the 50 ms that read listens after the third datagram, so a normal run ends
    // near 200 ms; the upper bound leaves room for a busy machine.
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
    EXPECT_EQ(again, (std::vector<QByteArray>{stream[0].bytes, stream[2].bytes, stream[4].bytes}));
    EXPECT_EQ(sender.resendRequests(), (std::vector<int>{stream[0].sequence, stream[2].sequence, stream[4].sequence}));
}

TEST(VideoSender, ParsesOnlyLostPacketMessages)
{
    struct Case
    {
        const char* message;
        bool parsed;
        std::vector<int> sequences;
    };
    // An empty list is a valid request and differs from no result. Numbers outside 16 bits pass
    // unchanged, while a fraction, a null value, another action or another type rejects the whole
    // message.
    const Case cases[] = {
        {R"({"action":"lostpackets","type":"stream","value":[65535,0,1]})", true, {65535, 0, 1}},
        {R"({"action":"lostpackets","type":"stream","value":[]})", true, {}},
        {R"({"action":"lostpackets","type":"stream","value":[70000,-1]})", true, {70000, -1}},
        {R"({"action":"lostpackets","type":"stream","value":[1.5]})", false, {}},
        {R"({"action":"lostpackets","type":"stream","value":null})", false, {}},
        {R"({"action":"keyframe","type":"stream","value":[1]})", false, {}},
        {R"({"action":"lostpackets","type":"statistic","value":[1]})", false, {}},
        {"not json", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const auto parsed = VideoSender::parseMissingPackets(c.message);
        // Has to be an ASSERT: going on after a mismatch could compare against a result that was
        // expected to be absent.
        ASSERT_EQ(parsed.has_value(), c.parsed);
        if (parsed) {
            EXPECT_EQ(*parsed, c.sequences);
        }
    }
}
