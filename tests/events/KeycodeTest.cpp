/*
 * Checks the key table and the conversions built on it. The first test walks every row, looking
 * for duplicates and converting codes there and back; the next ones pin single values, the results
 * for unknown input and the warning for unknown names. The last covers events that carry only a
 * toolkit key, where both the key code and the host's scan code must be found without native data.
 */
#include "events/qkeycode/KeyCode.h"
#include "events/KeyboardMapperImpl.h"
#include "events/qkeycode/KeycodeConverter.h"

#include "common/LogCapture.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <set>

using qkeycode::ui::codeMappings;
using qkeycode::ui::KeycodeConverter;

// The host reads Windows set-1 codes: a key with a macOS code always has one, and no two
// keys share a macOS code, an evdev code or a scan code.
TEST(KeyTable, EveryNumberingNamesOneKey)
{
    std::set<std::uint32_t> usages;
    std::set<int> natives, evdevs, scans;
    int withNative = 0, withScan = 0;
    for (const auto& row : codeMappings) {
        EXPECT_TRUE(usages.insert(row.usage).second) << std::hex << row.usage;
        // Rows without a macOS code share this marker, so it has to be skipped or the second such
        // row would fail as a duplicate. The evdev and scan checks below skip theirs for the same
        // reason.
        if (row.native != qkeycode::ui::cNoNative) {
            ++withNative;
            EXPECT_NE(row.scan, 0) << std::hex << row.usage;
            EXPECT_TRUE(natives.insert(row.native).second) << std::hex << row.usage;
            EXPECT_EQ(KeycodeConverter::NativeKeycodeToDomCode(row.native), row.usage);
        }
        if (row.evdev != qkeycode::ui::cNoEvdev) {
            EXPECT_TRUE(evdevs.insert(row.evdev).second) << std::hex << row.usage;
            EXPECT_EQ(KeycodeConverter::EvdevCodeToDomCode(row.evdev), row.usage);
        }
        if (row.scan != 0) {
            ++withScan;
            EXPECT_TRUE(scans.insert(row.scan).second) << std::hex << row.usage;
        }
        if (row.name) {
            EXPECT_EQ(KeycodeConverter::CodeStringToDomCode(row.name), row.usage);
            EXPECT_EQ(KeycodeConverter::DomCodeToCodeString(row.usage), row.name);
        }
    }
    EXPECT_EQ(withNative, 119);
    // Each row with a macOS code also has a scan code, so the other 38 are keys only the host
    // knows by scan code.
    EXPECT_EQ(withScan, 119 + 38);
}

TEST(KeyTable, ConversionsAtTheirEdges)
{
    EXPECT_EQ(KeycodeConverter::NativeKeycodeToDomCode(0x00), 0x070004u); // A: key code 0 is a key
    EXPECT_EQ(KeycodeConverter::NativeKeycodeToDomCode(0x4C), 0x070058u); // keypad Enter
    EXPECT_EQ(KeycodeConverter::NativeKeycodeToDomCode(0x24), 0x070028u); // Enter
    EXPECT_EQ(KeycodeConverter::NativeKeycodeToDomCode(0x3D), 0x0700E6u); // right Option
    EXPECT_EQ(KeycodeConverter::DomCodeToNativeKeycode(0x070032), 0x2A);  // non-US # sits on Backslash
    // A key without a macOS code and a code that is no key at all both give 0xFFFF; 0 cannot mean
    // "none" because it is the A key.
    EXPECT_EQ(KeycodeConverter::DomCodeToNativeKeycode(0x070046), 0xFFFF);
    EXPECT_EQ(KeycodeConverter::DomCodeToNativeKeycode(0x123456), 0xFFFF);
    EXPECT_EQ(KeycodeConverter::DomCodeToEvdevCode(0x070032), KEY_BACKSLASH);
    EXPECT_EQ(KeycodeConverter::UsbKeycodeToDomCode(0x0C00B5), 0x0C00B5u);
    // A usage passes through unchanged only if the table has it; otherwise the result is 0.
    EXPECT_EQ(KeycodeConverter::UsbKeycodeToDomCode(0x0C00B9), 0u);
    EXPECT_EQ(KeycodeConverter::DomCodeToCodeString(0x0C0060), "");
    EXPECT_EQ(KeycodeConverter::CodeStringToNativeKeycode("MetaLeft"), 0x37);
    EXPECT_EQ(KeycodeConverter::CodeStringToUsbKeycode("KeyQ"), 0x070014u);
    EXPECT_EQ(KeycodeConverter::CodeStringToUsbKeycode("KeyQQ"), 0u);
    EXPECT_EQ(KeycodeConverter::EvdevCodeToDomCode(0), 0u);

    struct Location
    {
        std::uint32_t code;
        int location;
    };
    // 1 is left, 2 right, 3 the keypad and 0 everything else. 0x070054 and 0x070063 are keypad
    // codes, 0x070064 lies just past them and gives 0, while 0x0700D9 counts as keypad although it
    // stands apart.
    for (const Location c : {Location{0x0700E0, 1}, Location{0x0700E7, 2}, Location{0x070054, 3}, Location{0x070063, 3},
                             Location{0x0700D9, 3}, Location{0x070064, 0}, Location{0, 0}})
        EXPECT_EQ(KeycodeConverter::DomCodeToLocation(c.code), c.location) << std::hex << c.code;
}

TEST(KeyTable, CodeNamesUnknownWarnAndEmptyStaysQuiet)
{
    TestEnv::LogCapture log;
    EXPECT_EQ(KeycodeConverter::CodeStringToDomCode(""), 0u);
    EXPECT_EQ(log.count(QStringLiteral("KeycodeConverter: ")), 0);
    // The result is 0 as for the empty name, so only the log tells the two apart.
    EXPECT_EQ(KeycodeConverter::CodeStringToDomCode("Keyboardish"), 0u);
    EXPECT_EQ(log.count(QStringLiteral("KeycodeConverter: ")), 1);
    EXPECT_TRUE(log.has(QStringLiteral("KeycodeConverter: unrecognized code string 'Keyboardish'")));
}

// Modifier-only events without native information are told by their toolkit key.
TEST(KeyTable, ModifierOnlyEventsWithoutNativeCodes)
{
    struct Case
    {
        int key;
        std::uint32_t code;
        int scan;
    };
    const Core::Events::KeyboardMapperImpl mapper;
    // The toolkit key does not tell the side, so Shift, Control, Meta and Alt count as the left
    // key. Meta's scan code carries the 0xE0 prefix in its high byte: 0xE05B. AltGr and an
    // ordinary letter are not guessed and give 0.
    for (const Case c : {Case{Qt::Key_Shift, 0x0700E1, 0x2A}, Case{Qt::Key_Control, 0x0700E0, 0x1D},
                         Case{Qt::Key_Meta, 0x0700E3, 0xE05B}, Case{Qt::Key_Alt, 0x0700E2, 0x38},
                         Case{Qt::Key_CapsLock, 0x070039, 0x3A}, Case{Qt::Key_AltGr, 0, 0}, Case{Qt::Key_A, 0, 0}}) {
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, 0, 0, 0);
        EXPECT_EQ(qkeycode::toKeycode(&event), c.code) << std::hex << c.key;
        EXPECT_EQ(mapper.mapVirtualKey(&event), c.scan) << std::hex << c.key;
    }
    EXPECT_EQ(qkeycode::asNonzero(0), std::nullopt);
    EXPECT_EQ(qkeycode::asNonzero(7), std::optional<std::uint32_t>(7));
    EXPECT_EQ(qkeycode::keyboardDriver(), qkeycode::Xkb);
}
