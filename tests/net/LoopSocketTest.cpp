/*
 * Runs LoopSocket against a loopback TLS peer and checks the upgrade request, the addresses it
 * refuses, calls made from inside its handlers, and its answer to broken frames. Handlers are set
 * before open, so no event can arrive without one. They update counters or a list on the socket's
 * loop while the test thread polls with waitUntil, and only then is the peer's record inspected.
 * That sharing is why the counters are atomic and the list has a lock.
 */
#include "NetFixture.h"

#include "net/LoopSocket.h"

#include <atomic>
#include <mutex>
#include <vector>

using namespace NetTest;
using Core::Net::Websocket::LoopSocket;

namespace {

class LoopSocketTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { trustTestCa(); }

    // GoogleTest builds a new fixture for each test, so the peer's recorded requests, frames and
    // closes start afresh. A failed listen is fatal here and keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(peer.listen()); }

    QByteArray url(const QByteArray& target) const
    {
        return "wss://127.0.0.1:" + QByteArray::number(peer.port()) + target;
    }

    Peers::WsPeer peer;
};

// The one socket of every role: its own headers and subprotocol on the upgrade request.
TEST_F(LoopSocketTest, UpgradeCarriesTheHeadersAndTheSubprotocol)
{
    peer.setHandshakeMode(Peers::WsPeer::RequireSubprotocol, "net.measurementlab.ndt.v7");
    // Declared before the socket, so it is destroyed after it and outlives the handler that refers
    // to it.
    std::atomic<int> opened{0};
    LoopSocket socket(QStringLiteral("test"), {{"User-Agent", "agent/1"}, {"X-Extra", "a, b"}},
                      "net.measurementlab.ndt.v7");
    LoopSocket::Handlers handlers;
    handlers.open = [&] { ++opened; };
    socket.setHandlers(std::move(handlers));
    ASSERT_TRUE(socket.open(url("/ndt/v7/upload"), LoopSocket::Timing()));
    ASSERT_TRUE(waitUntil([&] { return opened == 1; }, 3000));
    const auto request = peer.requests().front();
    EXPECT_EQ(request.target, QByteArray("/ndt/v7/upload"));
    EXPECT_EQ(request.headerValues("User-Agent"), QList<QByteArray>{"agent/1"});
    EXPECT_EQ(request.header("X-Extra"), QByteArray("a, b"));
    EXPECT_EQ(request.headerValues("Sec-WebSocket-Protocol"), QList<QByteArray>{"net.measurementlab.ndt.v7"});
}

TEST_F(LoopSocketTest, UnusableAddressesStartNothing)
{
    LoopSocket socket(QStringLiteral("test"));
    // Each address breaks one rule: a scheme without TLS, an empty host, a space in the host, port
    // 0, port 65536 (one above the 16-bit maximum), a port that is no number, user information,
    // and an IPv6 bracket left open.
    for (const QByteArray& text :
         {QByteArray("ws://127.0.0.1:1/"), QByteArray("wss://:1/"), QByteArray("wss://a b:1/"),
          QByteArray("wss://127.0.0.1:0/"), QByteArray("wss://127.0.0.1:65536/"), QByteArray("wss://127.0.0.1:x/"),
          QByteArray("wss://user@127.0.0.1:1/"), QByteArray("wss://[::1/")})
        EXPECT_FALSE(socket.open(text, LoopSocket::Timing())) << text.toStdString();
}

// Handlers run on the socket's loop and may call the socket there: what they send goes out
// at once and in order, ahead of the close they ask for, and nothing waits for itself.
TEST_F(LoopSocketTest, HandlersMayUseTheSocketOnItsOwnThread)
{
    peer.setAutoReply([](const QByteArray& frame) { return frame == "hello" ? QByteArray("world") : QByteArray(); });
    LoopSocket socket(QStringLiteral("test"));
    // The close handler appends codes on the socket's loop while the test thread polls their
    // number, so both take this lock.
    std::mutex lock;
    std::vector<int> codes;
    std::atomic<int> opens{0};
    LoopSocket* s = &socket;
    LoopSocket::Handlers handlers;
    handlers.open = [&, s] {
        ++opens;
        s->sendText("hello");
    };
    handlers.message = [s](const std::string& text) {
        s->sendText("got " + text);
        s->close();
        // Must not reach the peer: the frames expected from the first connection end with "got
        // world".
        s->sendText("after the close");
    };
    handlers.close = [&, s](int code, const QString&) {
        std::lock_guard<std::mutex> guard(lock);
        // The first close makes the size 1 and opens "/again"; the second makes it 2 and opens
        // nothing, so the exchange ends after two rounds.
        codes.push_back(code);
        // A second round from inside the end of the first.
        if (codes.size() == 1)
            s->open("wss://127.0.0.1:" + QByteArray::number(peer.port()) + "/again", LoopSocket::Timing());
    };
    socket.setHandlers(std::move(handlers));
    ASSERT_TRUE(socket.open(url("/first"), LoopSocket::Timing()));
    ASSERT_TRUE(waitUntil(
        [&] {
            std::lock_guard<std::mutex> guard(lock);
            return codes.size() == 2;
        },
        5000));
    EXPECT_EQ(codes, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(opens, 2);
    ASSERT_EQ(peer.requests().size(), 2);
    EXPECT_EQ(peer.requests().at(1).target, QByteArray("/again"));
    std::vector<QByteArray> first;
    // The second round sends the same texts, so only the first connection's frames are kept for
    // the comparison.
    for (const auto& frame : peer.frames()) {
        if (frame.connection == 1)
            first.push_back(frame.payload);
    }
    EXPECT_EQ(first, (std::vector<QByteArray>{"hello", "got world"}));
    EXPECT_EQ(peer.closesReceived(), 2);
}

// A frame's head as a hostile server may write it: any length in any of the three widths.
QByteArray head(int first, quint64 length, int width)
{
    // The first byte carries the final-frame bit 0x80, the reserved bits and the opcode: 0x81 is a
    // whole text frame, 0x01 the start of a fragmented one.
    QByteArray bytes(1, char(first));
    if (width == 1) {
        // The length goes in unchecked, so a caller can also set the mask bit, as the "masked" row
        // does with 0x80 | 1.
        bytes.append(char(length));
    } else if (width == 2) {
        // 126 announces a 16-bit length, high byte first: length 126 gives the bytes 7E 00 7E.
        bytes.append(char(126));
        for (int shift = 8; shift >= 0; shift -= 8)
            bytes.append(char((length >> shift) & 0xFF));
    } else {
        // 127 announces a 64-bit length, again high byte first; any width other than 1 or 2 ends
        // up here.
        bytes.append(char(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            bytes.append(char((length >> shift) & 0xFF));
    }
    return bytes;
}

// What a server breaks, the client answers with the close code that names it, and no
// message of the broken kind reaches the handler.
TEST_F(LoopSocketTest, ProtocolBreachesEndTheConnectionWithTheirCode)
{
    struct Row
    {
        const char* what;
        QByteArray bytes;
        quint16 code;
    };
    // Code 1009 means too big, 1002 a protocol error, 1007 bad text. The oversized rows never send
    // the payload they declare, so the client has to refuse on the head alone; in "parts over the
    // limit" 1 MiB plus 63 MiB + 1 is one byte past 64 MiB. A control frame may carry at most 125
    // bytes, hence the ping of 126, and a close code needs two bytes. In the UTF-8 row C3 opens a
    // two-byte sequence that 28 cannot continue.
    const Row rows[] = {
        // The continuation's length wraps the sum of the two parts to 0 in 64 bits.
        {"wrapping continuation", head(0x01, 5, 1) + "hello" + head(0x80, ~quint64(0) - 4, 8) + "world", 1009},
        {"64-bit length with its top bit", head(0x81, quint64(1) << 63, 8), 1009},
        {"one byte over the limit", head(0x81, 64ull * 1024 * 1024 + 1, 8), 1009},
        {"parts over the limit",
         head(0x01, 1024 * 1024, 8) + QByteArray(1024 * 1024, 'a') + head(0x80, 63ull * 1024 * 1024 + 1, 8), 1009},
        {"masked", head(0x81, 0x80 | 1, 1) + "abcdx", 1002},
        {"reserved bit", head(0xC1, 1, 1) + "x", 1002},
        {"unknown opcode", head(0x83, 1, 1) + "x", 1002},
        {"long ping", head(0x89, 126, 2) + QByteArray(126, 'p'), 1002},
        {"fragmented ping", head(0x09, 0, 1), 1002},
        {"continuation first", head(0x80, 1, 1) + "x", 1002},
        {"text inside a message", head(0x01, 1, 1) + "x" + head(0x81, 1, 1) + "y", 1002},
        {"close of one byte", head(0x88, 1, 1) + "x", 1002},
        {"text not UTF-8", head(0x81, 2, 1) + "\xC3\x28", 1007},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::atomic<int> opened{0};
        std::atomic<int> closed{0};
        std::atomic<int> messages{0};
        LoopSocket socket(QStringLiteral("test"));
        LoopSocket::Handlers handlers;
        handlers.open = [&] { ++opened; };
        handlers.message = [&](const std::string&) { ++messages; };
        handlers.close = [&](int, const QString&) { ++closed; };
        socket.setHandlers(std::move(handlers));
        // The peer serves all the rows and its count keeps growing, so the wait below is for one
        // more than before this row.
        const int closesBefore = peer.closesReceived();
        ASSERT_TRUE(socket.open(url("/"), LoopSocket::Timing()));
        ASSERT_TRUE(waitUntil([&] { return opened == 1; }, 5000));
        ASSERT_TRUE(peer.sendRaw(row.bytes));
        ASSERT_TRUE(peer.waitForCloses(closesBefore + 1, 10000));
        EXPECT_EQ(peer.lastCloseCode(), row.code);
        ASSERT_TRUE(waitUntil([&] { return closed == 1; }, 5000));
        // Checked once the close handler has run, so a message delivered ahead of the close would
        // already be counted.
        EXPECT_EQ(messages, 0);
    }
}

} // namespace
