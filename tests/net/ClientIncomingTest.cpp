/*
 * Plays the host's side of the control socket: a peer server sends JSON texts to a connected
 * client, and the checks look at what the client makes of them. A text can end as an entry in the
 * inherited message list, as a typed signal recorded by the fixture, as state read back through
 * getters such as mediaTarget() or the round-trip lists, or as nothing. Tests hand their texts to
 * deliver(), which returns once they have been dispatched, so the checks after it need no waits of
 * their own. Recorded state adds up over the deliver() calls of a test unless the test clears it.
 */
#include "NetFixture.h"
#include "common/LogCapture.h"

#include "net/Messages.h"

#include <atomic>
#include <thread>

using TestEnv::LogCapture;

using namespace NetTest;
using Core::Net::WSClientMessage;
using Core::Net::Websocket::Client;

namespace {

// Adds recorders for the typed signals to the session fixture. A message the client turns into one
// of these signals is looked for here, and the others in the inherited messages list.
class ClientIncoming : public SessionTest
{
protected:
    // The recorders are connected before the client opens, so no signal of the session can come
    // ahead of them. A fatal failure here keeps the test body from running, so the tests can take
    // an open connection for granted.
    void SetUp() override
    {
        SessionTest::SetUp();
        QObject::connect(client.get(), &Client::descriptionReceived, &context, [this] { ++descriptions; });
        QObject::connect(client.get(), &Client::streamIdsReceived, &context, [this] { ++streamIds; });
        QObject::connect(client.get(), &Client::gamepadIdReceived, &context,
                         [this](const std::string& name, unsigned id) { pads.emplace_back(name, id); });
        // The two 16-bit strengths are widened to unsigned so that a whole rumble fits one array
        // and compares in a single check.
        QObject::connect(client.get(), &Client::gamepadRumble, &context,
                         [this](unsigned id, unsigned short l, unsigned short r) {
                             rumbles.push_back({id, l, r});
                         });
        QObject::connect(client.get(), &Client::inactivityTimer, &context,
                         [this](unsigned t) { inactivity.push_back(t); });
        ASSERT_TRUE(connectClient());
    }

    // Sends the texts, then a marker message, and waits until the marker is through:
    // everything before it has been dispatched by then.
    void deliver(const std::vector<QByteArray>& texts)
    {
        // The marker proves the rest was handled because one WebSocket connection keeps its
        // messages in order. The helper has to return void, since a failing ASSERT_TRUE inside it
        // returns without a value.
        for (const QByteArray& text : texts)
            peer->sendText(text);
        const size_t before = messages.size();
        peer->sendText(R"({"type":"cursor","name":"marker"})");
        // The size is tested first, which also keeps back() from being called on an empty list.
        ASSERT_TRUE(waitUntil(
            [&] { return messages.size() > before && messages.back().text == QLatin1String("marker"); }, 3000));
        // Takes the marker out again, so a test counts just the messages it caused itself.
        messages.pop_back();
    }

    // Bare counters for signals whose content is not recorded; the tests read the media address
    // and ports from mediaTarget() instead.
    int descriptions = 0;
    int streamIds = 0;
    std::vector<std::pair<std::string, unsigned>> pads;
    std::vector<std::array<unsigned, 3>> rumbles;
    std::vector<unsigned> inactivity;
};

// Pins, for each wire message, the action, the display text and the JSON handed on.
TEST_F(ClientIncoming, ControllerMessagesBecomeTypedMessages)
{
    struct Row
    {
        const char* wire;
        WSClientMessage::Action action;
        const char* text;
        const char* json; // the JSON carried, when not the whole message
    };
    // For "terminating" the text is the reason if there is one, else the title, else empty: reason
    // "Maintenance" with title "T" gives "Maintenance", while a null reason with title "Bye" gives
    // "Bye". Progress carries just its value as JSON, and its text is not a rounded copy: 42.5
    // gives the text "0" but the JSON 42.5, so fractions have to be read from the JSON.
    const std::vector<Row> rows = {
        {R"({"type":"stream","action":"bitrate","value":5000})", WSClientMessage::Bitrate, "5000", nullptr},
        {R"({"type":"stream","action":"framerate","value":120})", WSClientMessage::Framerate, "120", nullptr},
        {R"({"type":"stream","action":"key","value":"00112233"})", WSClientMessage::EncryptionKey, "00112233", nullptr},
        {R"({"type":"stream","action":"getstatus"})", WSClientMessage::Status, "", nullptr},
        {R"({"type":"stream","action":"setstatus","x":1})", WSClientMessage::SetStatus, "", nullptr},
        {R"({"type":"settings","action":"terminating","reason":null,"title":"Bye"})", WSClientMessage::Terminating,
         "Bye", nullptr},
        {R"({"type":"settings","action":"terminating"})", WSClientMessage::Terminating, "", nullptr},
        {R"({"type":"settings","action":"terminating","title":"Bye","value":"Later","icon":"happy","time":10})",
         WSClientMessage::Terminating, "Bye", nullptr},
        {R"({"type":"settings","action":"terminating","reason":"Maintenance","title":"T"})",
         WSClientMessage::Terminating, "Maintenance", nullptr},
        {R"({"type":"settings","action":"progress","value":42.5})", WSClientMessage::LoadingProgress, "0", "42.5"},
        {R"({"type":"settings","action":"progress","value":100})", WSClientMessage::LoadingProgress, "100", "100"},
        {R"({"type":"cursor","name":"arrow"})", WSClientMessage::Cursor, "arrow", nullptr},
        {R"({"type":"cursor","action":"hide"})", WSClientMessage::Cursor, "", nullptr},
        {R"({"type":"message","action":"activity","value":"Still there?"})", WSClientMessage::Service, "Still there?",
         nullptr},
        {R"({"type":"message","action":"notice","value":"Server restarts soon"})", WSClientMessage::Service,
         "Server restarts soon", nullptr},
        {"/* host */ {\"type\":\"stream\",\"action\":\"bitrate\",\"value\":1} // echo", WSClientMessage::Bitrate, "1",
         nullptr},
    };
    for (const Row& row : rows) {
        // Each row starts from an empty list and travels alone, so the single message found
        // belongs to that row.
        messages.clear();
        deliver({row.wire});
        ASSERT_EQ(messages.size(), 1u) << row.wire;
        EXPECT_EQ(messages.front().action, row.action) << row.wire;
        EXPECT_EQ(messages.front().text, QString::fromUtf8(row.text)) << row.wire;
        // The last argument lets the parser skip comments. The row wrapped in comments needs it,
        // as a strict parse would throw on it.
        const nlohmann::json expected =
            row.json ? nlohmann::json::parse(row.json) : nlohmann::json::parse(row.wire, nullptr, true, true);
        EXPECT_EQ(messages.front().json, expected) << row.wire;
    }
}

TEST_F(ClientIncoming, BadMessagesAreDroppedAndNothingElseIsLost)
{
    // Only the last text is valid. Its arrival shows that the twelve before it neither stopped the
    // dispatch nor closed the connection.
    deliver({
        "not json at all",
        R"({"type":"stream","action":"bitrate","value":"fast"})",
        R"({"type":"stream","action":"bitrate","value":5.5})",
        R"({"type":"stream","action":"key"})",
        R"({"type":"settings","action":"udpforward","audioport":1})",
        R"({"type":"controller","action":"connected","name":"pad"})",
        R"({"type":"message","action":"notice"})",
        R"({"type":"settings","action":"progress"})",
        R"([1,2,3])",
        R"({"type":5,"action":"bitrate"})",
        R"({"type":"stream","action":"unknown","value":1})",
        R"({"type":"stream","value":1})",
        R"({"type":"stream","action":"framerate","value":30})",
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().action, WSClientMessage::Framerate);
    // The "udpforward" without an ip and the controller without an id would show up in these
    // recorders, not in messages.
    EXPECT_EQ(descriptions, 0);
    EXPECT_TRUE(pads.empty());
    EXPECT_TRUE(client->isConnected());
}

// Negative, fractional, boolean, textual and too large values of unsigned members drop
// their message, each with one warning; the largest values that fit go through.
TEST_F(ClientIncoming, UnsignedMembersTakeOnlyUnsignedIntegersOfTheirRange)
{
    // Each row has exactly one unusable value, so the drop can be put down to that member. The
    // upper limits are missed by one: 65536 for ports and rumble strengths, 4294967296 for a
    // width.
    const std::vector<QByteArray> bad = {
        R"({"type":"settings","action":"udpforward","ip":"127.0.0.7","audioport":-1,"videoport":20002})",
        R"({"type":"settings","action":"udpforward","ip":"127.0.0.7","audioport":20000.5,"videoport":20002})",
        R"({"type":"settings","action":"udpforward","ip":"127.0.0.7","audioport":true,"videoport":20002})",
        R"({"type":"settings","action":"udpforward","ip":"127.0.0.7","audioport":"20000","videoport":20002})",
        R"({"type":"settings","action":"udpforward","ip":"127.0.0.7","audioport":20000,"videoport":65536})",
        R"({"type":"settings","action":"streamIds","width":-1920,"height":1080})",
        R"({"type":"settings","action":"streamIds","width":1920.5,"height":1080})",
        R"({"type":"settings","action":"streamIds","width":1920,"height":true})",
        R"({"type":"settings","action":"streamIds","width":4294967296,"height":1080})",
        R"({"type":"controller","action":"connected","name":"pad","id":-3})",
        R"({"type":"controller","action":"connected","name":"pad","id":2.5})",
        R"({"type":"controller","action":"connected","name":"pad","id":false})",
        R"({"type":"controller","action":"rumble","id":1,"left":-1,"right":0})",
        R"({"type":"controller","action":"rumble","id":1,"left":65536,"right":0})",
        R"({"type":"controller","action":"rumble","id":1,"left":0,"right":0.5})",
        R"({"type":"controller","action":"rumble","id":-1,"left":0,"right":0})",
        R"({"type":"message","action":"activity","time":-30})",
        R"({"type":"message","action":"activity","time":true})",
    };
    {
        // The capture lives in its own block to cover this batch alone. An equal count means that
        // no drop was silent and none was reported twice.
        LogCapture log;
        deliver(bad);
        EXPECT_EQ(log.lines().filter(QStringLiteral("Net::WSClient: Dropping malformed WS message")).size(),
                  int(bad.size()));
    }
    EXPECT_EQ(descriptions, 0);
    // The address in the bad rows is a good one, so an empty address here means a message is
    // checked in full before any part of it is stored.
    EXPECT_EQ(client->mediaTarget().address, "");
    EXPECT_EQ(streamIds, 0);
    EXPECT_TRUE(pads.empty());
    EXPECT_TRUE(rumbles.empty());
    EXPECT_TRUE(inactivity.empty());
    // An activity message with an unusable time is dropped too; it does not fall back to a service
    // message.
    EXPECT_TRUE(messages.empty());

    // Zero is as valid as the maximum: a video port of 0 and a controller id of 0 both go through.
    deliver({R"({"type":"settings","action":"udpforward","ip":"127.0.0.7","audioport":65535,"videoport":0})",
             R"({"type":"controller","action":"connected","name":"pad","id":4294967295})",
             R"({"type":"controller","action":"rumble","id":0,"left":65535,"right":0})",
             R"({"type":"message","action":"activity","time":4294967295})"});
    EXPECT_EQ(descriptions, 1);
    EXPECT_EQ(client->mediaTarget().audioPort, 65535u);
    EXPECT_EQ(client->mediaTarget().videoPort, 0u);
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads.front().second, 4294967295u);
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles.front(), (std::array<unsigned, 3>{0, 65535, 0}));
    EXPECT_EQ(inactivity, std::vector<unsigned>{4294967295u});
}

// The address and ports of one "udpforward" are read together, never half of the next,
// while the socket's thread stores them.
TEST_F(ClientIncoming, MediaTargetIsReadWhole)
{
    // At 39 characters against 9, this address does not fit the in-place buffer of common
    // std::string implementations, so the two values differ in storage as well as in content.
    const std::string longAddress = "fd00:1111:2222:3333:4444:5555:6666:7777";
    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::atomic<int> torn{0};
    // Polls without a pause while the main thread delivers, to meet as many stores as possible
    // halfway.
    std::thread reader([&] {
        while (!done) {
            const Client::MediaTarget t = client->mediaTarget();
            // Before the first message is stored, the empty target is a legitimate reading as
            // well.
            const bool none = t.address.empty() && t.audioPort == 0 && t.videoPort == 0;
            const bool a = t.address == "127.0.0.5" && t.audioPort == 20000 && t.videoPort == 20002;
            const bool b = t.address == longAddress && t.audioPort == 30000 && t.videoPort == 30002;
            torn += none || a || b ? 0 : 1;
            ++reads;
        }
    });
    std::vector<QByteArray> texts;
    for (int i = 0; i < 300; ++i) {
        // Even rounds send the short address and odd rounds the long one, so each store after the
        // first changes the address and both ports at once.
        texts.push_back(i % 2 == 0
                            ? QByteArray(R"({"type":"settings","action":"udpforward","ip":"127.0.0.5",)"
                                         R"("audioport":20000,"videoport":20002})")
                            : QByteArray(R"({"type":"settings","action":"udpforward","ip":")") +
                                  QByteArray::fromStdString(longAddress) + R"(","audioport":30000,"videoport":30002})");
    }
    deliver(texts);
    // The reader must be stopped and joined before it goes out of scope, since destroying a
    // joinable std::thread ends the program. A failed wait inside deliver() leaves only that
    // helper, so this point is still reached.
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
    // Without a single reading, the zero above would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(descriptions, 300);
}

TEST_F(ClientIncoming, MediaAddressStreamIdsAndControllers)
{
    // The ports may be missing and then read as 0, whereas a missing ip drops the message.
    deliver({R"({"type":"settings","action":"udpforward","ip":"127.0.0.5"})"});
    EXPECT_EQ(descriptions, 1);
    EXPECT_EQ(client->mediaTarget().address, "127.0.0.5");
    EXPECT_EQ(client->mediaTarget().audioPort, 0u);
    EXPECT_EQ(client->mediaTarget().videoPort, 0u);

    deliver({R"({"type":"settings","action":"udpforward","ip":"127.0.0.6","audioport":20000,"videoport":20002})",
             R"({"type":"settings","action":"streamIds","width":1920,"height":1080,"applicationName":"Game"})",
             R"({"type":"controller","action":"connected","name":"Xbox pad 1","id":3})",
             R"({"type":"controller","action":"rumble","id":3,"left":65535,"right":12})",
             R"({"type":"message","action":"activity","time":30})"});
    // The count includes the first delivery, and the target now holds the second message's values
    // in full.
    EXPECT_EQ(descriptions, 2);
    EXPECT_EQ(client->mediaTarget().address, "127.0.0.6");
    EXPECT_EQ(client->mediaTarget().audioPort, 20000u);
    EXPECT_EQ(client->mediaTarget().videoPort, 20002u);
    EXPECT_EQ(streamIds, 1);
    ASSERT_EQ(pads.size(), 1u);
    EXPECT_EQ(pads.front(), std::make_pair(std::string("Xbox pad 1"), 3u));
    ASSERT_EQ(rumbles.size(), 1u);
    EXPECT_EQ(rumbles.front(), (std::array<unsigned, 3>{3, 65535, 12}));
    EXPECT_EQ(inactivity, std::vector<unsigned>{30});
    EXPECT_TRUE(messages.empty()); // activity with a time is no service message
}

TEST_F(ClientIncoming, EchoedTimesGiveRoundTrips)
{
    // Builds an echo that looks as if it was sent agoMs milliseconds ago. The clock counts
    // nanoseconds, so 12 ms becomes 12000000; the LL suffix keeps the product in 64 bits, as an
    // int would overflow from 2148 ms on.
    auto echo = [](const char* type, const char* action, int agoMs) {
        nlohmann::json m{{"type", type}, {"time", Core::Net::Websocket::timeSample() - agoMs * 1000000LL}};
        if (action)
            m["action"] = action;
        return QByteArray::fromStdString(m.dump());
    };
    deliver({echo("mouse", "move", 12), echo("mouse", "move", 15), echo("mouse", "move", 9),
             echo("keyboard", "button", 20), echo("controller", "axes", 30), echo("stream", "bitrate", 40)});
    // auto makes a copy, so mouse[2] can still be compared after the client's own samples have
    // been taken.
    const auto mouse = client->mouseRTT();
    ASSERT_EQ(mouse.size(), 3u);
    // The lower bound is exact because delivery can only add to the 12 ms; the upper one leaves
    // room for a slow machine.
    EXPECT_GE(mouse[0], 12);
    EXPECT_LT(mouse[0], 200);
    EXPECT_GE(client->firstMouseRTT(), 9);
    EXPECT_EQ(client->firstMouseRTT(), mouse[2]); // the latest sample, not the first
    EXPECT_EQ(client->keyboardRTT().size(), 1u);
    EXPECT_EQ(client->controllerRTT().size(), 1u);
    EXPECT_GE(client->statRTT(), 40);
    EXPECT_TRUE(messages.empty()); // an echoed statistics message is no bitrate request
    // The statistics take the samples each second; the panel's figure stays.
    EXPECT_EQ(client->takeRTTs().mouse.size(), 3u);
    EXPECT_EQ(client->firstMouseRTT(), mouse[2]);

    // A reset clears the input samples and the panel's figure, but the statistics round trip
    // stays.
    client->resetRTTs();
    EXPECT_EQ(client->firstMouseRTT(), 0);
    EXPECT_TRUE(client->mouseRTT().empty());
    EXPECT_GE(client->statRTT(), 40);
}

// An echo of a time this client never sent stores nothing: whatever the host writes into
// "time", the round trips stay what the real echoes made them.
TEST_F(ClientIncoming, EchoesOfTimesNeverSentStoreNoRoundTrip)
{
    // One genuine echo, 25 ms old, sets a figure that the bogus ones could overwrite. The check
    // that it is at least 25 makes sure there is something to lose.
    const std::int64_t now = Core::Net::Websocket::timeSample();
    deliver({QByteArray::fromStdString(
        nlohmann::json{{"type", "stream"}, {"action", "bitrate"}, {"time", now - 25 * 1000000LL}}.dump())});
    const std::int32_t realStat = client->statRTT();
    ASSERT_GE(realStat, 25);
    // Kept as text because not all of these fit one C++ type: they include both limits of a signed
    // 64-bit integer, the unsigned maximum, and floating-point values far beyond either.
    const std::vector<std::string> times = {
        "-9223372036854775808",
        "9223372036854775807",
        "18446744073709551615",
        "1e37",
        "1e300",
        "-1e300",
        "0",
        std::to_string(now + 1000000000LL),        // a second ahead of the clock
        std::to_string(now - 61LL * 1000000000LL), // further back than a round trip
        "12.5",
    };
    std::vector<QByteArray> texts;
    for (const std::string& time : times) {
        // Each time is tried with all four types, 40 texts in all. The number is spliced in as
        // written, so it reaches the client in exactly this spelling.
        for (const char* type : {"mouse", "keyboard", "controller", "stream"})
            texts.push_back(QByteArray::fromStdString(std::string(R"({"type":")") + type + R"(","action":"x","time":)" +
                                                      time + "}"));
    }
    deliver(texts);
    EXPECT_TRUE(client->mouseRTT().empty());
    EXPECT_TRUE(client->keyboardRTT().empty());
    EXPECT_TRUE(client->controllerRTT().empty());
    // An unchanged value shows that the ten bad "stream" echoes were ignored, not just limited to
    // some range.
    EXPECT_EQ(client->statRTT(), realStat);
    EXPECT_TRUE(messages.empty());
}

// Needs no connection, so it runs without the fixture.
TEST(WSClientMessage, NamesItsActions)
{
    const WSClientMessage bitrate(WSClientMessage::Bitrate, QStringLiteral("5000"), nlohmann::json());
    EXPECT_EQ(bitrate.message(), QStringLiteral("Bitrate: 5000"));
    EXPECT_EQ(bitrate.strAction(WSClientMessage::EncryptionKey), QStringLiteral("Encryption Key"));
    EXPECT_EQ(bitrate.strAction(WSClientMessage::LoadingProgress), QStringLiteral("Loading progress"));
    // A number that has no name gives an empty string.
    EXPECT_TRUE(bitrate.strAction(static_cast<WSClientMessage::Action>(9)).isEmpty());
    // The printable form is for logs: it never shows the stream key.
    const WSClientMessage key(WSClientMessage::EncryptionKey, QStringLiteral("00112233"), nlohmann::json());
    EXPECT_FALSE(key.message().contains(QLatin1String("00112233")));
}

} // namespace
