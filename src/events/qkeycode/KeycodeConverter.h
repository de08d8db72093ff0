#pragma once

#include "events/qkeycode/DomCode.h"

#include <cstdint>
#include <string>

namespace qkeycode::ui {

// Conversions between the numberings of a physical key, all over the one key table; each
// search takes the first matching row in table order.
class KeycodeConverter
{
public:
    static int InvalidNativeKeycode();
    static std::uint32_t InvalidUsbKeycode();

    static DomCode NativeKeycodeToDomCode(int nativeKeycode);
    static std::uint32_t NativeKeycodeToUsbKeycode(int nativeKeycode);
    static int DomCodeToNativeKeycode(DomCode code);
    static int UsbKeycodeToNativeKeycode(std::uint32_t usb);
    static DomCode UsbKeycodeToDomCode(std::uint32_t usb);
    static std::uint32_t DomCodeToUsbKeycode(DomCode code);

    // The Linux input code of a key (an X key code minus 8); 0 has no key.
    static DomCode EvdevCodeToDomCode(int evdev);
    static int DomCodeToEvdevCode(DomCode code);

    static std::string DomCodeToCodeString(DomCode code);
    static DomCode CodeStringToDomCode(const std::string& name);
    static std::uint32_t CodeStringToUsbKeycode(const std::string& name);
    static int CodeStringToNativeKeycode(const std::string& name);

    // 1 left, 2 right, 3 numpad, 0 standard.
    static int DomCodeToLocation(DomCode code);

    // The row of a usage; null when none carries it.
    static const CodeRow* rowOf(std::uint32_t usage);
};

} // namespace qkeycode::ui
