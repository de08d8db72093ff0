#pragma once

#include <array>
#include <cstdint>

namespace qkeycode::ui {

// A physical key, numbered by its USB HID usage (page in the upper 16 bits); 0 is none.
using DomCode = std::uint32_t;

// One physical key in every numbering the client meets. The native code is the macOS key
// code of the key, the evdev code the Linux input code (an X key code minus 8); the scan
// code is the Windows set-1 code the host wants, extended keys as 0xE000 | code.
struct CodeRow
{
    std::uint32_t usage;
    std::int32_t native;
    std::int32_t evdev;
    std::int32_t scan;
    const char* name;
};

constexpr std::int32_t cNoNative = 0xFFFF;
constexpr std::int32_t cNoEvdev = 0;
constexpr std::size_t cCodeRows = 238;

// Every key the client knows, in one fixed order; lookups take the first matching row.
extern const std::array<CodeRow, cCodeRows> codeMappings;

struct Location
{
    DomCode code;
    int location; // 1 left, 2 right, 3 numpad
};
extern const std::array<Location, 37> kLocations;

// Modifier-only events without native information, by Qt key minus Qt::Key_Shift.
extern const std::array<DomCode, 5> kModifierDomCodes;

} // namespace qkeycode::ui
