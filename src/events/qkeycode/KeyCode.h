#pragma once

#include "events/qkeycode/DomCode.h"

#include <cstdint>
#include <optional>

class QKeyEvent;

namespace qkeycode {

// The toolkit's keyboard driver; each gives the physical key in its own way.
enum KeyboardDriver : int {
    Unknown = 0,
    Windows = 1,
    Cocoa = 2,
    Xkb = 3,
};

KeyboardDriver keyboardDriverImpl();
// Computed once per process.
KeyboardDriver keyboardDriver();

std::optional<std::uint32_t> asNonzero(std::uint32_t value);

// The physical key of a key event; 0 when it has none.
ui::DomCode toKeycode(const QKeyEvent* event);

} // namespace qkeycode
