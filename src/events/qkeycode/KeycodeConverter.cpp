/*
 * Converts a physical key between its USB usage, native code, evdev code and name by linear search
 * of one shared table. Every search of that table goes through findRow, so where rows share a
 * number the table order decides. A usage and a DomCode are the same number, which is why
 * conversions between them only check that a row exists. No state is kept, so calls may come in
 * any order.
 */
#include "events/qkeycode/KeycodeConverter.h"

#include <QLoggingCategory>

#include <cstring>

Q_LOGGING_CATEGORY(keycodeConverter, "KeycodeConverter")

namespace qkeycode::ui {

namespace {

// The non-US "#" key has no row of its own: it sits where Backslash does.
constexpr std::uint32_t cNonUsHash = 0x070032;
constexpr std::uint32_t cBackslash = 0x070031;

template <typename Match>
const CodeRow* findRow(Match match)
{
    for (const CodeRow& row : codeMappings) {
        if (match(row))
            return &row;
    }
    return nullptr;
}

const CodeRow* rowByName(const std::string& name)
{
    if (name.empty())
        return nullptr;
    return findRow([&](const CodeRow& row) {
        // A row may have no name, and comparing lengths first keeps memcmp from reading past the
        // shorter name.
        return row.name && std::strlen(row.name) == name.size() && std::memcmp(row.name, name.data(), name.size()) == 0;
    });
}

} // namespace

int KeycodeConverter::InvalidNativeKeycode()
{
    return cNoNative;
}

std::uint32_t KeycodeConverter::InvalidUsbKeycode()
{
    return 0;
}

const CodeRow* KeycodeConverter::rowOf(std::uint32_t usage)
{
    return findRow([usage](const CodeRow& row) { return row.usage == usage; });
}

DomCode KeycodeConverter::NativeKeycodeToDomCode(int nativeKeycode)
{
    const CodeRow* row = findRow([nativeKeycode](const CodeRow& r) { return r.native == nativeKeycode; });
    return row ? row->usage : 0;
}

std::uint32_t KeycodeConverter::NativeKeycodeToUsbKeycode(int nativeKeycode)
{
    return NativeKeycodeToDomCode(nativeKeycode);
}

int KeycodeConverter::DomCodeToNativeKeycode(DomCode code)
{
    // The non-US "#" is looked up as Backslash: 0x070032 becomes 0x070031.
    const CodeRow* row = rowOf(code == cNonUsHash ? cBackslash : code);
    return row ? row->native : cNoNative;
}

int KeycodeConverter::UsbKeycodeToNativeKeycode(std::uint32_t usb)
{
    return DomCodeToNativeKeycode(usb);
}

DomCode KeycodeConverter::UsbKeycodeToDomCode(std::uint32_t usb)
{
    // The "#" substitution is not made here, so 0x070032, having no row, gives 0.
    return rowOf(usb) ? usb : 0;
}

std::uint32_t KeycodeConverter::DomCodeToUsbKeycode(DomCode code)
{
    return rowOf(code) ? code : 0;
}

DomCode KeycodeConverter::EvdevCodeToDomCode(int evdev)
{
    // 0 stands for "no evdev code"; searching for it would find the first row that lacks one.
    if (evdev == cNoEvdev)
        return 0;
    const CodeRow* row = findRow([evdev](const CodeRow& r) { return r.evdev == evdev; });
    return row ? row->usage : 0;
}

int KeycodeConverter::DomCodeToEvdevCode(DomCode code)
{
    const CodeRow* row = rowOf(code == cNonUsHash ? cBackslash : code);
    return row ? row->evdev : cNoEvdev;
}

std::string KeycodeConverter::DomCodeToCodeString(DomCode code)
{
    const CodeRow* row = rowOf(code);
    // Building a string from a null name is undefined, so a nameless row gives an empty one.
    return row && row->name ? std::string(row->name) : std::string();
}

DomCode KeycodeConverter::CodeStringToDomCode(const std::string& name)
{
    // An empty name returns before the search and so logs no warning.
    if (name.empty())
        return 0;
    const CodeRow* row = rowByName(name);
    if (!row) {
        qCWarning(keycodeConverter).noquote() << "unrecognized code string '" + QString::fromStdString(name) + "'";
        return 0;
    }
    return row->usage;
}

std::uint32_t KeycodeConverter::CodeStringToUsbKeycode(const std::string& name)
{
    // Unlike CodeStringToDomCode, an unknown name gives 0 silently.
    const CodeRow* row = rowByName(name);
    return row ? row->usage : 0;
}

int KeycodeConverter::CodeStringToNativeKeycode(const std::string& name)
{
    // Going through the usage brings in the "#" substitution as well.
    return UsbKeycodeToNativeKeycode(CodeStringToUsbKeycode(name));
}

int KeycodeConverter::DomCodeToLocation(DomCode code)
{
    for (const Location& location : kLocations) {
        if (location.code == code)
            return location.location;
    }
    // Keys absent from the list have no side and are not on the numpad.
    return 0;
}

} // namespace qkeycode::ui
