/*
 * Finds the physical key behind a key event by the route the running platform plugin offers.
 * toKeycode tries native information first and falls back to a small modifier table, so other keys
 * without native information give 0.
 */
#include "events/qkeycode/KeyCode.h"

#include "events/qkeycode/KeycodeConverter.h"
#include "platform/mac/os/Keyboard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace qkeycode {

KeyboardDriver keyboardDriverImpl()
{
    const QString name = QGuiApplication::platformName();
    if (name == QLatin1String("windows"))
        return Windows;
    if (name == QLatin1String("cocoa"))
        return Cocoa;
    if (name == QLatin1String("xcb") || name == QLatin1String("wayland"))
        return Xkb;
    return Unknown;
}

KeyboardDriver keyboardDriver()
{
    // The first call fixes the answer, so it must come after the application object exists: before
    // that the platform name is empty and Unknown would stay.
    static const KeyboardDriver cDriver = keyboardDriverImpl();
    return cDriver;
}

std::optional<std::uint32_t> asNonzero(std::uint32_t value)
{
    return value ? std::optional<std::uint32_t>(value) : std::nullopt;
}

ui::DomCode toKeycode(const QKeyEvent* event)
{
    const KeyboardDriver driver = keyboardDriver();
    int index = event->key() - Qt::Key_Shift;
    // The toolkit reports Command as Control and Control as Meta on a Mac keyboard.
    if (driver == Cocoa && !QCoreApplication::testAttribute(Qt::AA_MacDontSwapCtrlAndMeta)) {
        // The table runs Shift 0, Control 1, Meta 2, so undoing the swap exchanges 1 and 2.
        if (event->key() == Qt::Key_Control)
            index = 2;
        else if (event->key() == Qt::Key_Meta)
            index = 1;
    }
    // The key code 0 is the A key, so native information is told by the scan code.
    if (driver == Cocoa && event->nativeScanCode() != 0)
        return ui::KeycodeConverter::NativeKeycodeToDomCode(static_cast<int>(event->nativeVirtualKey()));
    if (driver == Xkb) {
        // A zero evdev code falls through to the modifier table.
        if (const auto evdev = asNonzero(Platform::Mac::Os::Keyboard::evdevCode(event->nativeScanCode())))
            return ui::KeycodeConverter::EvdevCodeToDomCode(static_cast<int>(*evdev));
    }
    // As unsigned, the negative index of a key below Key_Shift, such as a letter, becomes huge and
    // fails the range test.
    if (static_cast<unsigned>(index) < ui::kModifierDomCodes.size())
        return ui::kModifierDomCodes[static_cast<unsigned>(index)];
    return 0;
}

} // namespace qkeycode
