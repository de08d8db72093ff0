/*
 * Pins down the exact text of the messages a Client sends, and what becomes of them when the
 * socket is closed, dropped, paused or shared by threads. Most senders are rows of one table: a
 * call, the wire texts it must produce and the log lines it must leave, run by a single
 * parameterized test. That test and several others send a sentinel behind the messages under test
 * and read back what the peer got before it, which works because one socket keeps its frames in
 * order. The remaining tests cover lost connections, resent video packets, concurrent senders, and
 * key releases that have to wait for a later connection.
 */
#include "NetFixture.h"

#include "base/GTexts.h"
#include "common/LogCapture.h"
#include "net/Messages.h"
#include "peers/UdpMediaPeer.h"
#include "peers/VideoSender.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cstdint>
#include <functional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace NetTest;
using Core::Net::Websocket::Client;
using nlohmann::json;
namespace ws = Core::Net::Websocket;
namespace pad = Core::Controls;

namespace {

// Lock states come from the display; without one they read as unavailable, which is
// also the path of a keyboard service that cannot be opened.
class NoDisplay
{
public:
    // Both members are read before the variable is removed; taken afterwards they would record an
    // empty, unset DISPLAY and the destructor would restore nothing.
    NoDisplay()
        : saved(qgetenv("DISPLAY")),
          had(qEnvironmentVariableIsSet("DISPLAY"))
    {
        qunsetenv("DISPLAY");
    }
    ~NoDisplay()
    {
        // A variable that was not set stays unset. The saved bytes alone cannot tell that case
        // from one that was set but empty.
        if (had)
            qputenv("DISPLAY", saved);
    }

private:
    QByteArray saved;
    bool had;
};

// ---- Fixture -------------------------------------------------------------------------

const char* const cSentinel = R"({"type":"sentinel"})";

// Adds to the session fixture what sender tests need: a certificate for the address they dial, a
// capture of the client's log, and a way to read back exactly what was sent.
class SendersBase : public SessionTest
{
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        peer->setIdentity(Peers::TestCa::instance().issue({}, {QStringLiteral("127.0.0.1")}));
    }

    bool connectSession() { return connectClient("q=1"); }

    // Sends a marker behind whatever the senders queued and returns what came between
    // the opening ping and the marker; frames keep their order on one socket.
    std::vector<std::string> sentBeforeSentinel()
    {
        // The marker is later compared as text, so its literal must match what the JSON library
        // writes: no spaces between tokens. An extra space in it would make the search run into
        // its deadline.
        client->sendRawMessage(json::parse(cSentinel));
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            const auto all = wireMessages();
            const auto end = std::find(all.begin(), all.end(), cSentinel);
            // Index 0 is taken to be the opening ping and is left out. The search stops at the
            // first marker, so a second call while that one is still listed would return the same
            // stretch again.
            if (end != all.end())
                return {all.begin() + 1, end};
            const int left = 5000 - int(timer.elapsed());
            // The deadline covers the whole loop, not one wait. It is checked after the search, so
            // a marker that arrives during the last wait still counts.
            if (left <= 0) {
                ADD_FAILURE() << "sentinel not received; " << all.size() << " messages";
                return {};
            }
            // Asks for one frame more than there are now, so the wait ends at the next arrival
            // rather than at once.
            peer->waitForFrames(peer->frames().size() + 1, left);
        }
    }

    TestEnv::LogCapture clientLog{{"Net::WSClient"}};
};

// Send-time samples cannot be golden: each must lie within the send window and is
// then written as T.
std::string withTimeMasked(const std::string& wire, std::int64_t from, std::int64_t to)
{
    // Static, so the pattern is compiled once and not again for each message.
    static const std::regex cTime(R"("time":(-?\d+))");
    std::string out;
    auto begin = std::sregex_iterator(wire.begin(), wire.end(), cTime);
    std::size_t copied = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::int64_t sample = std::stoll((*it)[1].str());
        EXPECT_GE(sample, from);
        EXPECT_LE(sample, to);
        // Copies the stretch since the last match, then the mask. For {"a":1,"time":55,"b":2} the
        // match starts at 7 and is 9 long: the first 7 characters are copied, T stands in for 55,
        // and copied becomes 16, where the tail begins. A text without a time comes back
        // unchanged.
        out += wire.substr(copied, std::size_t(it->position()) - copied) + R"("time":T)";
        copied = std::size_t(it->position() + it->length());
    }
    return out + wire.substr(copied);
}

// ---- Golden wire table -----------------------------------------------------------------

struct SenderRow
{
    const char* name;
    std::function<void(Client&)> send;
    // Complete texts, compared character by character, with T where a time sample was.
    std::vector<std::string> wire;
    // Looked up with contains, so an entry may be just the start of a log line, as in the status
    // row.
    std::vector<std::string> log = {};
    std::size_t skip = 0;  // messages sent before the ones compared
    bool anyOrder = false; // key releases go out in any order
};

// GoogleTest finds this through the argument's namespace and prints the row's name in failures
// instead of a dump of its bytes.
void PrintTo(const SenderRow& row, std::ostream* os)
{
    *os << row.name;
}

std::string keyUp(unsigned code)
{
    // Keys stand in alphabetical order because nlohmann::json sorts an object's keys when it
    // writes them; the other expected texts of built messages follow the same order.
    return R"({"action":"button","isPressed":false,"scancode":)" + std::to_string(code) + R"(,"type":"keyboard"})";
}

// The codes released in recovery mode whether or not they were pressed. Held keys are added
// without repeats: with 1 and 42 held there are 8 releases, since 1 is already listed.
const std::vector<unsigned> cRecoveryCodes = {1, 15, 28, 57, 57372, 57435, 57436};

std::vector<std::string> keyUps(std::vector<unsigned> codes)
{
    std::vector<std::string> wire;
    for (unsigned code : codes)
        wire.push_back(keyUp(code));
    return wire;
}

// Ids count down so that order preservation shows.
std::vector<int> lostIds(int count)
{
    std::vector<int> ids;
    for (int id = count; id > 0; --id)
        ids.push_back(id);
    return ids;
}

// Counts down with both ends included, so lostPackets(3, 1) lists 3,2,1. Lists hold at most 200
// ids: a request for 450 becomes 450 to 251, 250 to 51 and 50 to 1, while exactly 200 stays one
// message.
std::string lostPackets(int from, int to)
{
    std::string list;
    for (int id = from; id >= to; --id)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    return R"({"action":"lostpackets","type":"stream","value":[)" + list + "]}";
}

// The uneven spaces and unsorted keys are part of the check. These texts must go out as handed in,
// and a client that parsed and rewrote them would fail the comparison.
const char* const cAudioInfo = R"({"type":"settings", "port":40001,"audio":true})";
const char* const cVideoInfo = R"({"type":"settings","port":40002 ,"video":true})";

// Ten rounds of audio then video, so one call makes 20 messages.
std::vector<std::string> portInfoRounds()
{
    std::vector<std::string> wire;
    for (int i = 0; i < 10; ++i) {
        wire.push_back(cAudioInfo);
        wire.push_back(cVideoInfo);
    }
    return wire;
}

// The mark at the end is what the wire test looks for in the log. With 102400 filler characters
// before it, this text also shows that a large message arrives whole.
const std::string cBigClipboard = std::string(100 * 1024, 'x') + "clip-secret";

// The lock and modifier states read false because the test runs without a display, so this text
// depends on NoDisplay being in place when the announcement is built.
const char* const cAnnouncement =
    R"({"CapslockState":false,"LAltBtnState":false,"LCtrlBtnState":false,"LShiftBtnState":false,)"
    R"("NumlockState":false,"RAltBtnState":false,"RCtrlBtnState":false,"RShiftBtnState":false,)"
    R"("action":"connected","type":"keyboard"})";

std::string move(std::uint32_t id)
{
    return R"({"X":10.0,"Y":20.0,"action":"move","id_cmd":)" + std::to_string(id) +
           R"(,"isVisible":true,"offsetX":0,"offsetY":0,"type":"mouse"})";
}

// Each send gets a client that is already connected. Some conversions to keep in mind when editing
// rows: status and bitrate_max take millions, so 50 goes out as 50000000; mtu appears when the
// last status argument is not 0; and float arguments are widened to double, which is why 59.94f is
// written as 59.939998626708984.
std::vector<SenderRow> senderRows()
{
    return {
        // Session and stream senders.
        {"RequestKeyFrame",
         [](Client& c) { EXPECT_TRUE(c.requestKeyFrame()); },
         {R"({"action":"lostkeyframe","type":"stream"})"},
         {"Request of the key frame has been sent"}},
        {"LocalPortInfo", [](Client& c) { c.sendLocalPortInfo(cAudioInfo, cVideoInfo); }, portInfoRounds()},
        {"ImHere",
         [](Client& c) { c.sendImHere(); },
         {R"({"action":"activity","type":"settings","value":"I am here"})"},
         {R"(Sending "I'M HERE" packet...)"}},
        // The host hears the held keys go up before the farewell, after which it listens no more.
        {"CloseSessionReleasesTheKeysFirst",
         [](Client& c) {
             // Key 42 is not a recovery code, so it makes the releases eight instead of seven.
             c.sendKey(true, 42);
             c.sendCloseSession();
         },
         [] {
             std::vector<std::string> wire = {
                 R"({"action":"button","isPressed":true,"scancode":42,"type":"keyboard"})"};
             // This row is compared in order, because the point is that the farewell comes last.
             // The releases are therefore expected in ascending order too.
             for (const std::string& up : keyUps({1, 15, 28, 42, 57, 57372, 57435, 57436}))
                 wire.push_back(up);
             wire.push_back(R"({"action":"terminating","type":"settings"})");
             return wire;
         }(),
         {"Sending stop session message...", "Releasing pressed keys: 8 recovery: true"}},
        {"MicOn",
         [](Client& c) { c.sendEnableMic(true); },
         {R"({"action":"microphone","type":"settings","value":true})"},
         {"Sending mic enabled: true"}},
        {"MicOff",
         [](Client& c) { c.sendEnableMic(false); },
         {R"({"action":"microphone","type":"settings","value":false})"},
         {"Sending mic enabled: false"}},
        {"WindowActivity",
         [](Client& c) { c.sendWindowActivity(false, true); },
         {R"({"action":"page","is_focus":true,"is_visible":false,"type":"stream"})"},
         {"Sending window activity: false focus true"}},
        {"EncryptionKeyOk",
         [](Client& c) { c.sendEncryptionKeyOk(); },
         {R"({"action":"key","type":"stream","value":"ok"})"}},
        {"Bandwidth",
         [](Client& c) { c.sendBandwidth(5000); },
         {R"({"action":"bandwidth","type":"stream","value":5000})"},
         {"Sending bandwidth: 5000"}},
        {"Framerate",
         [](Client& c) { c.sendFramerate(60); },
         {R"({"action":"framerate","type":"stream","value":60})"},
         {"Sending framerate: 60"}},
        {"StatusWithoutProbe",
         [](Client& c) { c.sendStatus("1.10.24", "Apple M2", 3, "h265", 50, 0, 60, 30, 0); },
         {R"({"action":"status","params":{"bitrate_max":50000000,"bitrate_test":0,"codec":"h265","cursor_zip":true,)"
          R"("framerate_max":60,"framerate_test":30,"gpu":"Apple M2","proto":3,"type":"macos","ver":"1.10.24"},)"
          R"("type":"stream","value":"ok"})"},
         {R"(Sending status: {"action":"status")"}},
        {"StatusWithProbe",
         [](Client& c) { c.sendStatus("1.10.24", "Apple M2", 3, "h264", 2147, 20, 120, 120, 1376); },
         {R"({"action":"status","params":{"bitrate_max":2147000000,"bitrate_test":20,"codec":"h264",)"
          R"("cursor_zip":true,"framerate_max":120,"framerate_test":120,"gpu":"Apple M2","mtu":1376,"proto":3,)"
          R"("type":"macos","ver":"1.10.24"},"type":"stream","value":"ok"})"}},
        {"RemoteTrace",
         [](Client& c) { c.sendEnableRemoteDebug(true, true); },
         {R"({"action":"loglevel","type":"command","value":"trace"})"},
         {"Enabling remote trace..."}},
        {"RemoteTraceWithoutEnable",
         [](Client& c) { c.sendEnableRemoteDebug(false, true); },
         {R"({"action":"loglevel","type":"command","value":"trace"})"},
         {"Enabling remote trace..."}},
        {"RemoteDebugOn",
         [](Client& c) { c.sendEnableRemoteDebug(true, false); },
         {R"({"action":"loglevel","type":"command","value":"debug"})"},
         {"Enabling remote debug..."}},
        {"RemoteDebugOff",
         [](Client& c) { c.sendEnableRemoteDebug(false, false); },
         {R"({"action":"loglevel","type":"command","value":"info"})"},
         {"Disabling remote debug..."}},
        {"LostPackets450",
         [](Client& c) { c.requestMissingPackets(lostIds(450)); },
         {lostPackets(450, 251), lostPackets(250, 51), lostPackets(50, 1)}},
        {"LostPackets200", [](Client& c) { c.requestMissingPackets(lostIds(200)); }, {lostPackets(200, 1)}},
        {"LostPacketsNone", [](Client& c) { c.requestMissingPackets({}); }, {}},
        {"RefreshRate",
         [](Client& c) { c.sendRefreshRate(59.94f); },
         {R"({"action":"refreshRate","type":"stream","value":59.939998626708984})"},
         {R"(Sending refresh rate: {"action":"refreshRate")"}},
        {"ScreenSize",
         [](Client& c) { c.sendScreenSize(QSize(2560, 1440)); },
         {R"({"action":"screenSize","type":"stream","value":{"height":1440,"width":2560}})"},
         {R"(Sending screen size: {"action":"screenSize")"}},
        {"Traceroute",
         [](Client& c) {
             // The second hop has no ms, and none is filled in: the array is passed on as the
             // value of route.
             c.sendTraceroute(
                 json::array({{{"hop", 1}, {"host", "10.0.0.1"}, {"ms", 1.5}}, {{"hop", 2}, {"host", "*"}}}));
         },
         {R"({"action":"computer","type":"statistic","value":{"route":[{"hop":1,"host":"10.0.0.1","ms":1.5},)"
          R"({"hop":2,"host":"*"}]}})"},
         {R"(Sending traceroute: {"action":"computer")"}},
        {"RequestRedundancy",
         [](Client& c) { c.sendRequest(Client::Redundancy, 0.25f); },
         {R"({"action":"redundancy","type":"request","value":0.25})"},
         {R"(Requesting redundancy value: 0.25 {"action":"redundancy")"}},
        {"RequestBitrate",
         [](Client& c) { c.sendRequest(Client::Bitrate, 8000.f); },
         {R"({"action":"bitrate","type":"request","value":8000.0})"}},
        {"RequestFramerate",
         [](Client& c) { c.sendRequest(Client::Framerate, 59.94f); },
         {R"({"action":"framerate","type":"request","value":59.939998626708984})"}},
        {"BitrateMax",
         [](Client& c) { c.sendBitrateMax(25); },
         {R"({"action":"bitrate_max","type":"stream","value":25000000})"},
         {R"(Sending bitrate max: {")"}},
        {"FramerateMax",
         [](Client& c) { c.sendFramerateMax(120); },
         {R"({"action":"framerate_max","type":"stream","value":120})"},
         {R"(Sending framerate max: {")"}},
        {"NSBitrate",
         [](Client& c) {
             // Rounds up even when the caller's thread rounds down, and leaves its mode alone.
             std::fesetround(FE_DOWNWARD);
             // The fractions round up: 0.2 gives lossFrame 1, 2.0 stays 2 and 7999.5 gives 8000.
             // The last five arguments become two hex digits each in duration: 3, 12, 0, 255 and
             // 300 give 03, 0c, 00, ff and ff, the 300 being capped at 255.
             c.sendNSBitrate(0.2f, 2.0f, 7999.5f, 58, 60, 61, 4, 3, 12, 0, 255, 300);
             EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
             // The rounding mode belongs to the thread and would stay in force for the rows that
             // follow, so it is put back here.
             std::fesetround(FE_TONEAREST);
         },
         {R"({"action":"bitrate","decodedFrames":58,"duration":"030c00ffff","lossFrame":1,"lossPacket":2,)"
          R"("realBitrate":8000,"realFrames":60,"receivedFrames":61,"rsBufSize":4,"time":T,"type":"stream"})"},
         {R"(NSStat: {"action":"bitrate")"}},
        {"NSBitrateNoLoss",
         [](Client& c) {
             // A loss of -0.5 rounds up to zero and is written as a plain 0. The rate 12345678 is
             // below 2^24, so the float holds it exactly and rounding has nothing to add.
             c.sendNSBitrate(0.f, -0.5f, 12345678.f, 0, 0, 0, 0, 7, 7, 7, 7, 28);
             EXPECT_EQ(std::fegetround(), FE_TONEAREST);
         },
         {R"({"action":"bitrate","decodedFrames":0,"duration":"070707071c","lossFrame":0,"lossPacket":0,)"
          R"("realBitrate":12345678,"realFrames":0,"receivedFrames":0,"rsBufSize":0,"time":T,"type":"stream"})"}},

        // Input senders.
        {"KeyPress",
         [](Client& c) { c.sendKey(true, 30); },
         {R"({"action":"button","isPressed":true,"scancode":30,"type":"keyboard"})"}},
        {"ExtendedKeyRelease", [](Client& c) { c.sendKey(false, 57372); }, {keyUp(57372)}},
        {"TwentiethKeySampled",
         [](Client& c) {
             // Even steps press and odd ones release. After skipping 18, steps 18, 19 and 20 are
             // compared; step 19 is the twentieth key message, the one that carries a time, and
             // its neighbours must not.
             for (int i = 0; i < 21; ++i)
                 c.sendKey(i % 2 == 0, 30);
         },
         {R"({"action":"button","isPressed":true,"scancode":30,"type":"keyboard"})",
          R"({"action":"button","isPressed":false,"scancode":30,"time":T,"type":"keyboard"})",
          R"({"action":"button","isPressed":true,"scancode":30,"type":"keyboard"})"},
         {},
         18},
        {"FortiethKeySampled",
         [](Client& c) {
             // Releases of a key that was not pressed still go out and are counted. Skipping 38
             // leaves messages 39, 40 and 41, with the time on the fortieth.
             for (int i = 0; i < 41; ++i)
                 c.sendKey(false, 44);
         },
         {keyUp(44), R"({"action":"button","isPressed":false,"scancode":44,"time":T,"type":"keyboard"})", keyUp(44)},
         {},
         38},
        {"PressedTwiceReleasedOnce",
         [](Client& c) {
             c.sendKey(true, 30);
             c.sendKey(true, 30);
             c.sendKey(false, 30);
             c.sendKey(false, 30);
             // Adds no fifth message: the key is tracked as down or up, not counted, so the first
             // release already cleared both presses.
             c.releasePressedKeys(false);
         },
         {R"({"action":"button","isPressed":true,"scancode":30,"type":"keyboard"})",
          R"({"action":"button","isPressed":true,"scancode":30,"type":"keyboard"})", keyUp(30), keyUp(30)}},
        {"RecoveryWithNothingPressed",
         [](Client& c) { c.releasePressedKeys(true); },
         keyUps(cRecoveryCodes),
         {"Releasing pressed keys: 7 recovery: true"},
         0,
         true},
        {"RecoveryWithKeysHeld",
         [](Client& c) {
             c.sendKey(true, 1);
             c.sendKey(true, 42);
             c.releasePressedKeys(true);
         },
         [] {
             auto wire = keyUps({1, 15, 28, 42, 57, 57372, 57435, 57436});
             // anyOrder sorts both sides before they are compared, so the place of the presses in
             // this list has no meaning, and their place among the releases is not checked.
             wire.push_back(R"({"action":"button","isPressed":true,"scancode":1,"type":"keyboard"})");
             wire.push_back(R"({"action":"button","isPressed":true,"scancode":42,"type":"keyboard"})");
             return wire;
         }(),
         {"Releasing pressed keys: 8 recovery: true"},
         0,
         true},
        {"KeyboardConnectedFromAnotherThread",
         [](Client& c) { std::thread([&c] { c.sendKeyboardConnected(); }).join(); },
         [] {
             // The recovery releases go along with the announcement although no key was pressed.
             // The sending thread has been joined by then, and work it left for the client's own
             // thread runs when the test processes events.
             auto wire = keyUps(cRecoveryCodes);
             wire.push_back(cAnnouncement);
             return wire;
         }(),
         {std::string("Sending initial keyboard connected ") + cAnnouncement, "Failed to get matching service",
          "Releasing pressed keys: 7 recovery: true"},
         0,
         true},
        {"KeyboardLayout",
         [](Client& c) { c.sendKeyboardLayout(1033); },
         {R"({"action":"language","code":1033,"type":"keyboard"})"},
         {"Sending keyboard layout: 0x409"}},
        {"ClipboardEscapedAndRepaired",
         [](Client& c) { c.sendClipboard("say \"hi\"\n\xff clip-secret"); },
         {"{\"action\":\"clipboard\",\"text\":\"say \\\"hi\\\"\\n\xEF\xBF\xBD clip-secret\",\"type\":\"keyboard\"}"}},
        {"ClipboardOf100kB",
         [](Client& c) { c.sendClipboard(cBigClipboard); },
         {R"({"action":"clipboard","text":")" + cBigClipboard + R"(","type":"keyboard"})"}},
        {"MouseConnected",
         [](Client& c) { c.sendMouseConnected(); },
         {R"({"action":"connected","type":"mouse"})"},
         {"Sending initial mouse connected"}},
        {"CursorPosition",
         [](Client& c) { c.sendCursorPosition(1920.0, 0.5, 3, -2, false); },
         {R"({"X":1920.0,"Y":0.5,"action":"move","id_cmd":0,"isVisible":false,"offsetX":3,"offsetY":-2,"type":"mouse"})"}},
        {"MovesAndAxesShareOneNumber",
         [](Client& c) {
             for (int i = 0; i < 39; ++i)
                 c.sendCursorPosition(10.0, 20.0, 0, 0, true);
             // Takes number 39 from the counter the moves use, so the next move has 40 and the
             // counter ends at 41. This axis message carries a time sample, while the one numbered
             // 0 in PadAxisMinimum has none.
             c.sendPadAxis(0, pad::LeftX, -1);
             c.sendCursorPosition(10.0, 20.0, 0, 0, true);
             EXPECT_EQ(c.getIdCmd(), 41u);
         },
         {move(38), R"({"action":"axes","axes":0,"id":0,"id_cmd":39,"time":T,"type":"controller","value":-1})",
          move(40)},
         {},
         38},
        {"MouseButton",
         [](Client& c) { c.sendMouseButton(true, 2); },
         {R"({"action":"button","btn":2,"isPressed":true,"type":"mouse"})"}},
        {"MouseWheel",
         [](Client& c) { c.sendMouseWheel(-120); },
         {R"({"action":"wheel","deltaY":-120,"type":"mouse"})"}},
        {"CursorMissedDefault",
         [](Client& c) { c.sendCursorMissedDefault(); },
         {R"({"action":"missed","type":"cursor"})"},
         {"Sending the default missing cursor"}},
        {"CursorMissed",
         [](Client& c) { c.sendCursorMissed("IDC_HAND"); },
         {R"({"action":"missed","name":"IDC_HAND","type":"cursor"})"},
         {"Sending missing cursor: IDC_HAND"}},
        {"PadConnected",
         [](Client& c) { c.sendPadConnected("Xbox Wireless Controller"); },
         {R"({"action":"connected","name":"Xbox Wireless Controller","type":"controller"})"}},
        {"PadDisconnected",
         [](Client& c) { c.sendPadDisconnected(2); },
         {R"({"action":"disconnected","id":2,"type":"controller"})"}},
        {"PadAxisMinimum",
         [](Client& c) { c.sendPadAxis(1, pad::RightTrigger, -32768); },
         {R"({"action":"axes","axes":5,"id":1,"id_cmd":0,"type":"controller","value":-32768})"}},
        {"PadButtonMaximum",
         [](Client& c) { c.sendPadButton(1, pad::Start, 65535); },
         {R"({"action":"button","button":7,"id":1,"type":"controller","value":65535})"}},
        {"PadDiagonal",
         [](Client& c) { c.sendPadDirection(1, pad::GamepadDPs(pad::Up | pad::Right)); },
         {R"({"action":"pad","hat":3,"id":1,"type":"controller"})"}},
    };
}

class ClientSendersWire : public SendersBase, public testing::WithParamInterface<SenderRow>
{};

// Runs one row in a fixed order: hide the display, connect, send, let queued work run, then
// collect up to the sentinel. Times are masked and skipped messages removed before the comparison.
TEST_P(ClientSendersWire, GoesOutAsGolden)
{
    const SenderRow& row = GetParam();
    const NoDisplay noDisplay;
    ASSERT_TRUE(connectSession());
    // The collecting step drops the first message unseen, so it is checked here to be the ping.
    ASSERT_EQ(wireMessages().front(), R"({"type":"ping"})");

    // Taken before the send, and its partner after the collecting, so that the two enclose each
    // sample the row can contain.
    const std::int64_t from = ws::timeSample();
    row.send(*client);
    // Work queued to the client's own thread goes out before the sentinel.
    QCoreApplication::processEvents();
    std::vector<std::string> sent = sentBeforeSentinel();
    const std::int64_t to = ws::timeSample();

    // Without this check, a row that sent too little would have the erase below run past the end.
    ASSERT_GE(sent.size(), row.skip);
    sent.erase(sent.begin(), sent.begin() + std::ptrdiff_t(row.skip));
    for (auto& wire : sent)
        wire = withTimeMasked(wire, from, to);
    // A copy, because the row is a shared constant and may have to be sorted.
    std::vector<std::string> expected = row.wire;
    if (row.anyOrder) {
        std::sort(sent.begin(), sent.end());
        std::sort(expected.begin(), expected.end());
    }
    EXPECT_EQ(sent, expected);

    for (const auto& line : row.log)
        EXPECT_TRUE(clientLog.contains(QString::fromStdString(line))) << "missing log line: " << line << "\nlogged:\n"
                                                                      << clientLog.all().toStdString();
    // Checked for each row, though just the clipboard rows carry the mark.
    EXPECT_FALSE(clientLog.contains("clip-secret")) << "clipboard text reached the log";
}

// The row name becomes the end of the test name, so it must be unique in the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ClientSenders, ClientSendersWire, testing::ValuesIn(senderRows()),
                         [](const testing::TestParamInfo<SenderRow>& info) { return std::string(info.param.name); });

// ---- Closed and dropped sockets ------------------------------------------------------

class ClientSenders : public SendersBase
{};

TEST_F(ClientSenders, CloseSessionAlwaysDeliversTheLocalFarewell)
{
    // Built from the same text table the client uses, so the test does not depend on the language
    // in force.
    const json notice = {
        {"icon", "happy"},
        {"title", TextsManager::_gTexts->get(GTexts::Txt_Cpp_ThankYouForTheGame).toStdString()},
        {"value", TextsManager::_gTexts->get(GTexts::Txt_Cpp_SeeYouSoon).toStdString()},
    };
    // Two empty texts would compare equal and prove nothing, so the title must really exist.
    ASSERT_FALSE(notice["title"].get<std::string>().empty());

    ASSERT_TRUE(connectSession());
    client->stop();
    ASSERT_TRUE(peer->waitForCloses(1, 3000));
    // The peer seeing the close is not enough; the client must also have left the connected state
    // and reported the close. Otherwise the farewell could still find an open socket.
    ASSERT_TRUE(waitUntil([this] { return !client->isConnected() && !closes.empty(); }, 3000));
    const int framesAtClose = peer->frames().size();

    client->sendCloseSession();
    // Emitted on the calling thread, before the call returns.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].action, Core::Net::WSClientMessage::Terminating);
    EXPECT_EQ(messages[0].text.toStdString(), notice["title"].get<std::string>());
    EXPECT_EQ(messages[0].json, notice);
    EXPECT_TRUE(clientLog.contains("Sending stop session message..."));

    // The farewell is local: the message list has it, and the peer's frame count must not move.
    settle(300);
    EXPECT_EQ(peer->frames().size(), framesAtClose);
}

// The host's side of a lost-packet list: the tests' video sender answers the client's
// requests and resends exactly what was asked, across the sequence wrap.
TEST_F(ClientSenders, LostPacketListsAreAnsweredByTheVideoSender)
{
    Peers::VideoDatagramBuilder builder;
    // Starts just below the 16-bit wrap. 65400 + 136 is 65536, so entry 136 has sequence 0 and
    // entry 249 has 113, the two ends asserted below.
    builder.setNextSequence(65400);
    const auto stream = builder.buildStream(std::vector<QByteArray>(100, QByteArray(2 * 1408, 'l')));
    ASSERT_GE(stream.size(), 250u);
    Peers::UdpMediaPeer host;
    Peers::VideoSender sender;
    ASSERT_TRUE(host.ok());
    ASSERT_TRUE(sender.setTarget(host.address(), host.videoPort()));
    sender.keep(stream);
    // Passes what the client sends over the websocket to the video sender, whose resent packets go
    // to the UDP host and not back through this reply.
    peer->setAutoReply([&sender](const QByteArray& message) {
        sender.answerControlMessage(message);
        return QByteArray();
    });

    ASSERT_TRUE(connectSession());
    std::vector<int> lost;
    for (std::size_t i = 0; i < 250; ++i)
        lost.push_back(stream[i].sequence);
    ASSERT_EQ(lost.front(), 65400);
    ASSERT_EQ(lost.back(), 113);
    client->requestMissingPackets(lost);
    // 250 ids exceed one list of 200, so they travel as two messages, and the sender has to answer
    // both.
    ASSERT_EQ(sentBeforeSentinel().size(), 2u);

    ASSERT_TRUE(host.waitForCount(Peers::UdpMediaPeer::Video, int(lost.size()), 5000));
    const auto resent = host.datagrams(Peers::UdpMediaPeer::Video);
    ASSERT_EQ(resent.size(), lost.size());
    // Compared by position, so the packets must come back in the order they were asked for, byte
    // for byte.
    for (std::size_t i = 0; i < resent.size(); ++i)
        EXPECT_EQ(resent[i].payload, stream[i].bytes) << i;
    EXPECT_EQ(sender.resendRequests(), lost);
}

TEST_F(ClientSenders, NothingGoesOutWhileClosedButKeysAreStillTracked)
{
    // A client that never connected has no socket at all.
    {
        Client idle;
        idle.sendKey(true, 30);
        idle.sendLocalPortInfo(cAudioInfo, cVideoInfo);
        idle.requestMissingPackets(lostIds(450));
        idle.sendClipboard("clip-secret");
        idle.sendCursorPosition(1.0, 2.0, 0, 0, true);
        // The move went nowhere, yet it used up number 0.
        EXPECT_EQ(idle.getIdCmd(), 1u);
    }

    ASSERT_TRUE(connectSession());
    client->stop();
    ASSERT_TRUE(peer->waitForCloses(1, 3000));
    ASSERT_TRUE(waitUntil([this] { return !client->isConnected() && !closes.empty(); }, 3000));
    // Taken after the close is known on both sides, so frames from the stop itself are already in
    // the count.
    const int framesAtClose = peer->frames().size();

    client->sendKey(true, 44);
    client->sendLocalPortInfo(cAudioInfo, cVideoInfo);
    client->sendStatus("1.10.24", "Apple M2", 3, "h265", 50, 0, 60, 60, 0);
    client->sendNSBitrate(1.f, 1.f, 1.f, 1, 1, 1, 1, 1, 1, 1, 1, 5);
    client->sendClipboard("clip-secret");
    client->sendPadAxis(0, pad::LeftY, 5);
    settle(300);
    EXPECT_EQ(peer->frames().size(), framesAtClose);
    // Log lines are written whether or not the message went out.
    EXPECT_TRUE(clientLog.contains("Sending status:"));
    EXPECT_FALSE(clientLog.contains("clip-secret"));

    // The key pressed while closed is still known, and released on the next session.
    ASSERT_TRUE(connectSession());
    // With false, the recovery codes stay out, so a single release of 44 is expected. The 30
    // pressed above was tracked by the idle client and does not show up here.
    client->releasePressedKeys(false);
    EXPECT_EQ(sentBeforeSentinel(), std::vector<std::string>{keyUp(44)});
}

TEST_F(ClientSenders, LocalPortInfoStopsOnceTheSocketDrops)
{
    ASSERT_TRUE(connectSession());
    // Raised on the peer's thread and read on the test's, hence atomic.
    std::atomic<int> portFrames{0};
    Peers::WsPeer* const p = peer.get();
    // Runs on the peer's thread, so the drop follows the third frame directly.
    const auto dropAfterThird =
        QObject::connect(p, &Peers::WsPeer::frameReceived, [&portFrames, p](QByteArray payload, int) {
            // The counter moves for port messages alone, as && skips the increment for others.
            // Testing for exactly 3 makes the drop happen once, even if frames already under way
            // push the count higher.
            if ((payload == cAudioInfo || payload == cVideoInfo) && ++portFrames == 3)
                p->dropTcp();
        });

    client->sendLocalPortInfo(cAudioInfo, cVideoInfo);
    EXPECT_TRUE(waitUntil([this] { return !client->isConnected(); }, 3000));
    settle(100);
    QObject::disconnect(dropAfterThird);

    // A full run would be 20 frames, so fewer than that shows the rounds were cut short. More than
    // three is allowed because some may have been on their way when the drop came.
    EXPECT_GE(portFrames.load(), 3);
    EXPECT_LT(portFrames.load(), 20);
    EXPECT_FALSE(client->isConnected());
    // Once the drop is known the relay gives up before its first frame.
    client->sendLocalPortInfo(cAudioInfo, cVideoInfo);
    settle(100);
    EXPECT_LT(portFrames.load(), 20);
}

} // namespace

// ---- Senders of several threads ------------------------------------------------------

class ClientSendersTogether : public SendersBase
{
protected:
    void SetUp() override
    {
        // A pong queued behind thousands of messages on a loaded machine is no lost connection.
        keepAliveMs = 3000;
        SendersBase::SetUp();
    }
};

// A typist, a pad and the video receiver, each on a thread of its own and all at once, as
// fast as they can: every message arrives, each sender's in its order, and no key stays down.
TEST_F(ClientSendersTogether, NoSenderDropsAnotherOnesMessage)
{
    // Must stay even, so that the typist's last message is a release, and no greater than 32768,
    // so that the pad's values fit 16 bits.
    constexpr int cEach = 4000;
    ASSERT_TRUE(connectSession());
    std::atomic<int> ready{0};
    // A starting gate: each thread counts itself in and spins until all three are there, so none
    // can finish before the others begin.
    const auto together = [&ready] {
        ++ready;
        while (ready.load() < 3) {
        }
    };
    std::thread typist([&] {
        together();
        // Presses and releases 20 codes in turn: steps 0 and 1 are key 16, steps 2 and 3 key 17,
        // steps 38 and 39 key 35, and step 40 starts again at 16.
        for (int i = 0; i < cEach; ++i)
            client->sendKey(i % 2 == 0, 16 + unsigned(i / 2 % 20));
    });
    std::thread player([&] {
        together();
        for (int i = 0; i < cEach; ++i)
            client->sendPadAxis(1, pad::LeftX, static_cast<std::int16_t>(i));
    });
    std::thread receiver([&] {
        together();
        // One id per call, so a call makes one message and the ids show the order of the calls.
        for (int i = 0; i < cEach; ++i)
            client->requestMissingPackets({i});
    });
    typist.join();
    player.join();
    receiver.join();
    // Behind the opening ping; an instrumented build takes a while.
    EXPECT_TRUE(peer->waitForFrames(1 + 3 * cEach, 60000));

    // The mixed stream is split by sender here. How the three interleave is left open; the order
    // within each is not.
    std::vector<std::pair<bool, unsigned>> keyOrder;
    std::vector<int> axisValues;
    std::vector<int> lostIdsSeen;
    for (const std::string& text : sentBeforeSentinel()) {
        const json m = json::parse(text);
        if (m["type"] == "keyboard")
            keyOrder.emplace_back(m["isPressed"].get<bool>(), m["scancode"].get<unsigned>());
        else if (m["type"] == "controller")
            axisValues.push_back(m["value"].get<int>());
        else if (m["action"] == "lostpackets")
            lostIdsSeen.push_back(m["value"][0].get<int>());
    }
    // The loop below indexes all three lists up to cEach, so their sizes have to be settled first.
    ASSERT_EQ(keyOrder.size(), std::size_t(cEach));
    ASSERT_EQ(axisValues.size(), std::size_t(cEach));
    ASSERT_EQ(lostIdsSeen.size(), std::size_t(cEach));
    for (int i = 0; i < cEach; ++i) {
        EXPECT_EQ(keyOrder[std::size_t(i)], std::make_pair(i % 2 == 0, 16 + unsigned(i / 2 % 20))) << i;
        EXPECT_EQ(axisValues[std::size_t(i)], i);
        EXPECT_EQ(lostIdsSeen[std::size_t(i)], i);
    }
    // Replays the key messages as a host would, holding a key from its press to its release. A
    // lost or swapped release would leave a code in the set.
    std::set<unsigned> hostHolds;
    for (const auto& [pressed, code] : keyOrder) {
        if (pressed)
            hostHolds.insert(code);
        else
            hostHolds.erase(code);
    }
    EXPECT_TRUE(hostHolds.empty());
    // The client's own record has to agree: 16 to 35 are the codes the typist used.
    for (unsigned code = 16; code < 36; ++code)
        EXPECT_FALSE(client->isKeyPressed(code)) << code;
}

// A key release that cannot go (the connection was lost under it, sent at once or held by a
// pause) is owed: the next release of the pressed keys, on the next connection, sends it.
TEST_F(ClientSendersTogether, AReleaseThatCannotGoIsSentWithTheNextRelease)
{
    for (const bool heldByPause : {false, true}) {
        SCOPED_TRACE(heldByPause ? "held by a pause" : "sent at once");
        ASSERT_TRUE(connectSession());
        client->sendKey(true, 30);
        // Collecting up to the sentinel also makes sure the press reached the peer before the
        // connection is dropped.
        ASSERT_EQ(sentBeforeSentinel().back(),
                  R"({"action":"button","isPressed":true,"scancode":30,"type":"keyboard"})");
        if (heldByPause) {
            // The release is called while the pause runs, so it is still waiting when the
            // connection goes.
            client->pauseSends(std::chrono::milliseconds(400));
            client->sendKey(false, 30);
        }
        ASSERT_TRUE(peer->dropTcp());
        ASSERT_TRUE(waitUntil([this] { return !client->isConnected(); }, 3000));
        if (!heldByPause)
            client->sendKey(false, 30);
        // Longer than the 400 ms pause, so in the held case the release has come due and failed
        // before the key is checked.
        settle(500);
        // sendKey(false, 30) was called, but a key counts as released once its release has gone
        // out, so it is still down.
        EXPECT_TRUE(client->isKeyPressed(30));

        ASSERT_TRUE(connectSession());
        client->releasePressedKeys(false);
        EXPECT_EQ(sentBeforeSentinel(), std::vector<std::string>{keyUp(30)});
        // The debt is settled once. The second pass also needs this, as it starts by pressing the
        // same key.
        EXPECT_FALSE(client->isKeyPressed(30));
    }
}

// A pause holds back what the client's own thread sends after it, in order, and nothing of
// other threads; a stop under the pause sends what it held before its own releases.
TEST_F(ClientSendersTogether, APauseHoldsOnlyTheOwnThreadsLaterMessages)
{
    ASSERT_TRUE(connectSession());
    const char* const press = R"({"action":"button","isPressed":true,"scancode":47,"type":"keyboard"})";
    const char* const axis = R"({"action":"axes","axes":0,"id":1,"id_cmd":0,"type":"controller","value":7})";
    const char* const clip = R"({"action":"clipboard","text":"x","type":"keyboard"})";
    QElapsedTimer clock;
    clock.start();
    client->pauseSends(std::chrono::milliseconds(300));
    // Both messages from this thread are held, while the axis sent from another thread below goes
    // straight out.
    client->sendKey(true, 47);
    client->sendClipboard("x");
    std::thread([this] { client->sendPadAxis(1, pad::LeftX, 7); }).join();
    // Ping and axis; the two held messages would make it four, so this state has to be seen while
    // the pause lasts.
    ASSERT_TRUE(waitUntil([&] { return wireMessages().size() == 2; }, 3000));
    EXPECT_EQ(wireMessages().back(), axis);
    ASSERT_TRUE(waitUntil([&] { return wireMessages().size() == 4; }, 3000));
    // The limit is 10 ms under the pause, so a timer that fires slightly early does not fail the
    // test.
    EXPECT_GE(clock.elapsed(), 290);
    // The axis overtook the press and the clipboard text, and those two kept their own order.
    EXPECT_EQ(wireMessages(), (std::vector<std::string>{R"({"type":"ping"})", axis, press, clip}));

    // Longer than the 3000 ms allowed for the close, so the stop cannot pass by letting the pause
    // run out; it has to send the held press itself.
    client->pauseSends(std::chrono::milliseconds(5000));
    client->sendKey(true, 48);
    client->stop();
    ASSERT_TRUE(peer->waitForCloses(1, 3000));
    const std::vector<std::string> all = wireMessages();
    ASSERT_GT(all.size(), 4u);
    // The first four messages were checked above; what follows belongs to the second pause and the
    // stop.
    std::vector<std::string> after(all.begin() + 4, all.end());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), R"({"action":"button","isPressed":true,"scancode":48,"type":"keyboard"})");
    // Sorting starts at the second entry: the held press must come first, while the releases after
    // it may be in any order.
    std::sort(after.begin() + 1, after.end());
    // The seven recovery codes plus 47 and 48. Key 47 was pressed in the first part and has been
    // down ever since.
    std::vector<std::string> ups = keyUps({1, 15, 28, 47, 48, 57, 57372, 57435, 57436});
    std::sort(ups.begin(), ups.end());
    EXPECT_EQ(std::vector<std::string>(after.begin() + 1, after.end()), ups);
}
