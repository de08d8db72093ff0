/*
 * Pins the exact JSON text of the messages the client sends. One table serialises each template
 * untouched, a second fills templates the way a sender does and serialises the result, and both
 * compare the output of toWire with a literal string. The remaining tests cover member order, the
 * vocabulary constants against parsed text, and the clock behind timeSample. Because text is
 * compared, a changed name, default value or number kind fails here.
 */
#include "net/Messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
namespace ws = Core::Net::Websocket;

struct TemplateRow
{
    // Also the suffix of the generated test's name, so it must be unique in its table and use only
    // letters, digits and underscores.
    const char* name;
    // Points at the shared template itself, so the test sees the constant and not a copy.
    const json* message;
    const char* wire;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const TemplateRow& row, std::ostream* os)
{
    *os << row.name;
}

class TemplateWire : public testing::TestWithParam<TemplateRow>
{};

TEST_P(TemplateWire, WritesTheTemplateAsIs)
{
    // Compared as text because json treats 0 and 0.0 as equal, while on the wire they differ: a
    // template whose 0.0 became 0 would pass a json comparison but fails this one.
    EXPECT_EQ(ws::toWire(*GetParam().message), GetParam().wire);
}

// clang-format off
const TemplateRow cTemplates[] = {
    {"PingPacket", &ws::cPingPacket, R"({"type":"ping"})"},
    {"QueuePing", &ws::cQueuePing, R"({"type":"ping"})"},
    {"RequestKeyFrame", &ws::cRequestKeyFrame, R"({"action":"lostkeyframe","type":"stream"})"},
    {"MouseConnected", &ws::cMouseConnected, R"({"action":"connected","type":"mouse"})"},
    {"KeyboardConnected", &ws::cKeyboardConnected,
     R"({"CapslockState":false,"LAltBtnState":false,"LCtrlBtnState":false,"LShiftBtnState":false,)"
     R"("NumlockState":false,"RAltBtnState":false,"RCtrlBtnState":false,"RShiftBtnState":false,)"
     R"("action":"connected","type":"keyboard"})"},
    {"Key", &ws::cKey, R"({"action":"button","isPressed":false,"scancode":0,"type":"keyboard"})"},
    {"MousePosition", &ws::cMousePosition,
     R"({"X":0.0,"Y":0.0,"action":"move","isVisible":true,"offsetX":0.0,"offsetY":0.0,"type":"mouse"})"},
    {"MouseButton", &ws::cMouseButton, R"({"action":"button","btn":0,"isPressed":false,"type":"mouse"})"},
    {"MouseWheel", &ws::cMouseWheel, R"({"action":"wheel","deltaY":0,"type":"mouse"})"},
    {"ImHere", &ws::cImHere, R"({"action":"activity","type":"settings","value":"I am here"})"},
    {"CloseSession", &ws::cCloseSession, R"({"action":"terminating","type":"settings"})"},
    {"CursorMissedDefault", &ws::cCursorMissedDefault, R"({"action":"missed","type":"cursor"})"},
    {"CursorMissed", &ws::cCursorMissed, R"({"action":"missed","name":"","type":"cursor"})"},
    {"GamepadConncted", &ws::cGamepadConncted, R"({"action":"connected","name":"","type":"controller"})"},
    {"GamepadDisconnected", &ws::cGamepadDisconnected, R"({"action":"disconnected","id":0,"type":"controller"})"},
    {"GamepadAxis", &ws::cGamepadAxis, R"({"action":"axes","axes":0,"id":0,"type":"controller","value":0})"},
    {"GamepadButton", &ws::cGamepadButton, R"({"action":"button","button":0,"id":0,"type":"controller","value":0})"},
    {"GamepadDP", &ws::cGamepadDP, R"({"action":"pad","hat":0,"id":0,"type":"controller"})"},
    {"EnableMic", &ws::cEnableMic, R"({"action":"microphone","type":"settings","value":false})"},
    {"KeyboardLayout", &ws::cKeyboardLayout, R"({"action":"language","code":0,"type":"keyboard"})"},
    {"WindowActivity", &ws::cWindowActivity, R"({"action":"page","is_focus":true,"is_visible":true,"type":"stream"})"},
    {"Clipboard", &ws::cClipboard, R"({"action":"clipboard","text":"","type":"keyboard"})"},
    {"EncryptionKeyOk", &ws::cEncryptionKeyOk, R"({"action":"key","type":"stream","value":"ok"})"},
    {"Bandwidth", &ws::cBandwidth, R"({"action":"bandwidth","type":"stream","value":0})"},
    {"Framerate", &ws::cFramerate, R"({"action":"framerate","type":"stream","value":0})"},
    {"Status", &ws::cStatus,
     R"({"action":"status","params":{"bitrate_max":0,"bitrate_test":0,"codec":"","framerate_max":60,)"
     R"("framerate_test":60,"gpu":"","proto":0,"type":"","ver":""},"type":"stream","value":"ok"})"},
    {"NSBitrate", &ws::cNSBitrate,
     R"({"action":"bitrate","decodedFrames":0,"duration":"","lossFrame":0,"lossPacket":0,)"
     R"("realBitrate":0,"rsBufSize":0,"type":"stream"})"},
    {"RemoteDebug", &ws::cRemoteDebug, R"({"action":"loglevel","type":"command","value":""})"},
    {"Request", &ws::cRequest, R"({"action":"","type":"request","value":0.0})"},
    {"MissingPackets", &ws::cMissingPackets, R"({"action":"lostpackets","type":"stream","value":null})"},
    {"Traceroute", &ws::cTraceroute, R"({"action":"computer","type":"statistic","value":null})"},
    {"RefreshRate", &ws::cRefreshRate, R"({"action":"refreshRate","type":"stream","value":0.0})"},
    {"ScreenSize", &ws::cScreenSize, R"({"action":"screenSize","type":"stream","value":{"height":0,"width":0}})"},
    {"BitrateMax", &ws::cBitrateMax, R"({"action":"bitrate_max","type":"stream","value":0})"},
    {"FramerateMax", &ws::cFramerateMax, R"({"action":"framerate_max","type":"stream","value":0})"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Catalogue, TemplateWire, testing::ValuesIn(cTemplates),
                         [](const testing::TestParamInfo<TemplateRow>& info) { return info.param.name; });

// What a sender does: copy the template, then store each member by path, replacing
// value and kind and adding names the template lacks.
json filled(const json& message, const std::vector<std::pair<const char*, json>>& members)
{
    // The templates are shared, so the stores go into a copy and the next row starts from the
    // untouched defaults.
    json copy = message;
    // Each path is a JSON pointer: "/params/mtu" steps into params and creates mtu there, while
    // "/value" replaces the whole member, even one that was null. Members are stored in list
    // order, so a path given twice would keep its last value.
    for (const auto& [path, value] : members)
        copy[json::json_pointer(path)] = value;
    return copy;
}

struct FilledRow
{
    const char* name;
    // Held by value, since filled returns a temporary that a pointer could not keep alive.
    json message;
    const char* wire;
};

void PrintTo(const FilledRow& row, std::ostream* os)
{
    *os << row.name;
}

class FilledWire : public testing::TestWithParam<FilledRow>
{};

TEST_P(FilledWire, WritesTheStoredKinds)
{
    // Shows that the stored value decides the kind written, not the template's: offsetX is 0.0 in
    // the template but goes out as 3 after an integer is stored.
    EXPECT_EQ(ws::toWire(GetParam().message), GetParam().wire);
}

// The time 1234567890123456789 lies above 2^53, so a detour through double would change its last
// digits. 1079.0 and 60.0 keep their fraction because they are stored as doubles. In the clipboard
// row FF is never valid, E2 82 is a three-byte sequence cut short by "c", and the last C3 is cut
// short by the end of the text, which makes three replacements; C3 A9 is valid and stays. The
// literals are split because a hex escape takes in every hex digit after it, so "\xFF" followed
// directly by b would read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Senders, FilledWire,
    testing::Values(
        // Integer offsets over the template's doubles go out as integers.
        FilledRow{"MouseMove",
                  filled(ws::cMousePosition, {{"/X", 0.5},
                                              {"/Y", 1079.0},
                                              {"/offsetX", 3},
                                              {"/offsetY", -2},
                                              {"/isVisible", false},
                                              {"/id_cmd", 39u},
                                              {"/time", std::int64_t{1234567890123456789}}}),
                  R"({"X":0.5,"Y":1079.0,"action":"move","id_cmd":39,"isVisible":false,"offsetX":3,)"
                  R"("offsetY":-2,"time":1234567890123456789,"type":"mouse"})"},
        // A float widened to double keeps the float's exact value.
        FilledRow{"RefreshRateFromFloat", filled(ws::cRefreshRate, {{"/value", static_cast<double>(59.94f)}}),
                  R"({"action":"refreshRate","type":"stream","value":59.939998626708984})"},
        FilledRow{"RefreshRateWhole", filled(ws::cRefreshRate, {{"/value", static_cast<double>(60.0f)}}),
                  R"({"action":"refreshRate","type":"stream","value":60.0})"},
        FilledRow{"Request", filled(ws::cRequest, {{"/action", "redundancy"}, {"/value", 0.25}}),
                  R"({"action":"redundancy","type":"request","value":0.25})"},
        FilledRow{"ScreenSize", filled(ws::cScreenSize, {{"/value/width", 2560}, {"/value/height", 1440}}),
                  R"({"action":"screenSize","type":"stream","value":{"height":1440,"width":2560}})"},
        FilledRow{"StatusParams",
                  filled(ws::cStatus, {{"/params/type", "macos"},
                                       {"/params/codec", "h265"},
                                       {"/params/bitrate_max", 25000000},
                                       {"/params/cursor_zip", true},
                                       {"/params/mtu", 1376}}),
                  R"({"action":"status","params":{"bitrate_max":25000000,"bitrate_test":0,"codec":"h265",)"
                  R"("cursor_zip":true,"framerate_max":60,"framerate_test":60,"gpu":"","mtu":1376,"proto":0,)"
                  R"("type":"macos","ver":""},"type":"stream","value":"ok"})"},
        FilledRow{"LostPackets", filled(ws::cMissingPackets, {{"/value", json::array({5, 7, 9})}}),
                  R"({"action":"lostpackets","type":"stream","value":[5,7,9]})"},
        FilledRow{"AxisExtremes", filled(ws::cGamepadAxis, {{"/id", 1}, {"/axes", 5}, {"/value", -32768}}),
                  R"({"action":"axes","axes":5,"id":1,"type":"controller","value":-32768})"},
        // Each broken sequence becomes one U+FFFD; valid UTF-8 goes out raw, controls escaped.
        FilledRow{"ClipboardInvalidUtf8",
                  filled(ws::cClipboard, {{"/text", "a\xFF"
                                                    "b\xE2\x82"
                                                    "c\xC3\xA9\t\"\xC3"}}),
                  "{\"action\":\"clipboard\",\"text\":\"a\xEF\xBF\xBD"
                  "b\xEF\xBF\xBD"
                  "c\xC3\xA9\\t\\\"\xEF\xBF\xBD\","
                  "\"type\":\"keyboard\"}"}),
    [](const testing::TestParamInfo<FilledRow>& info) { return info.param.name; });

// Byte order puts capitals before the underscore and the underscore before small letters. So
// "isVisible" precedes "is_visible" (V is 0x56, the underscore 0x5F), and "id" precedes "id_cmd"
// because a prefix sorts first.
TEST(Wire, OrdersMembersBytewiseWhateverTheFillOrder)
{
    json message = json::object();
    // Inserted in the reverse of the expected order, so output in insertion order could not pass.
    for (const char* name : {"type", "is_visible", "isVisible", "id_cmd", "id", "action", "_", "Z", "X"})
        message[name] = 0;
    EXPECT_EQ(ws::toWire(message),
              R"({"X":0,"Z":0,"_":0,"action":0,"id":0,"id_cmd":0,"isVisible":0,"is_visible":0,"type":0})");
}

TEST(Vocabulary, ComparesWithReceivedText)
{
    const json received = json::parse(R"({"action":"streamIds","type":"stream"})");
    // Taking the member out as std::string makes this a comparison of contents, the way received
    // text is matched against the constants.
    EXPECT_EQ(received["type"].get<std::string>(), ws::cMsgType_stream);
    EXPECT_EQ(received["action"].get<std::string>(), ws::cMsgAction_streamIds);
    // A different action must not match, so the equalities above mean something.
    EXPECT_NE(received["action"].get<std::string>(), ws::cMsgAction_Status);
}

TEST(TimeSample, IsSteadyClockNanoseconds)
{
    using namespace std::chrono;
    // The sample is bracketed by two readings of the steady clock in nanoseconds. Another epoch or
    // unit would put it outside them.
    const auto before = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    const std::int64_t first = ws::timeSample();
    const auto after = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    // Equality is allowed on both sides, since the clock may not advance between two neighbouring
    // calls.
    EXPECT_LE(before, first);
    EXPECT_LE(first, after);

    std::this_thread::sleep_for(milliseconds(10));
    const std::int64_t second = ws::timeSample();
    // The sleep lasts at least 10 ms, which is 10,000,000 ns; a count in microseconds would grow
    // by only about 10,000.
    EXPECT_GE(second - first, 10'000'000);
    // Five seconds is far more than the sleep needs, which leaves a loaded machine room to wake
    // the thread late.
    EXPECT_LT(second - first, 5'000'000'000);
}

} // namespace
