#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

#include <cstdint>

namespace Platform::Mac::Os {

// Keyboard input sources of the desktop session (the X keyboard extension here).
class Keyboard
{
public:
    struct Source
    {
        QString identifier; // "layout" or "layout(variant)"
        QString language;   // first language of the source, two-letter ISO 639 code
    };

    // The display names of the enabled sources in their switching order; false when the
    // sources cannot be listed (no display).
    static bool enabledSourceNames(QStringList& names);
    // Empty fields when there is no current source.
    static Source currentSource();

    struct LockStates
    {
        bool serviceFound = false; // the keyboard state could be reached at all
        bool capsRead = false;
        bool numRead = false;
        bool caps = false;
        bool num = false;
    };
    // Caps Lock and Num Lock as the keyboard's indicators show them.
    static LockStates lockStates();

    static bool isSwissFrench(const QString& identifier);
    static bool isSwissGerman(const QString& identifier);

    // Language of a layout as the keyboard database describes it.
    static QString languageOf(const QString& layout, const QString& variant);

    // The Linux input code of a key event's native scan code (an X key code); 0 for none.
    static std::uint32_t evdevCode(std::uint32_t nativeScanCode);
    // The key that plays the Command key's part here (reserved for the desktop, never
    // sent): the Super keys of a PC keyboard.
    static bool isCommandKey(int qtKey);
    // The modifier the physical Control key sets (the toolkit swaps the two on a Mac).
    static Qt::KeyboardModifier controlModifier();
};

} // namespace Platform::Mac::Os
