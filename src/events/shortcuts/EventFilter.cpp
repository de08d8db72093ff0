/*
 * Feeds key presses to the sequence being edited and consumes them. Presses pass on untouched when
 * no sequence is set or _stopFn claims them, and so does a lone modifier, which may be the start
 * of a combination.
 */
#include "events/shortcuts/EventFilter.h"

#include "events/shortcuts/Sequence.h"

#include <QKeyEvent>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(shortcuts)

namespace Core::Events::Shortcuts {

namespace {

// Shift, Control, Alt and Meta; the keypad flag is left out, as it would count as a second
// modifier below.
constexpr unsigned cHeldModifiers = 0x1E000000;

int modifierBit(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return 0;
    }
}

} // namespace

EventFilter::EventFilter(QObject* parent)
    : QObject(parent)
{
}

unsigned EventFilter::sequenceValue() const
{
    return _sequence ? _sequence->forSave() : 0;
}

bool EventFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !_sequence)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (_stopFn && _stopFn(key, _target))
        return false;
    qCDebug(shortcuts,
            "KeyPress, key %d (0x%X), modifiers: 0x%X, native scan: 0x%X, native virtual: 0x%X, native modifiers: "
            "0x%X, text: %s",
            key->key(), static_cast<unsigned>(key->key()), static_cast<unsigned>(key->modifiers()),
            key->nativeScanCode(), key->nativeVirtualKey(), key->nativeModifiers(), key->text().toLatin1().constData());
    const int bit = modifierBit(key->key());
    if (!bit) {
        // Key and modifiers share one value: Control with K is 0x04000000 | 0x4B = 0x0400004B.
        _sequence->appendKey(key->key() | static_cast<int>(key->modifiers()));
        return true;
    }
    // The pressed modifier's own bit is added in case the event does not list it. Shift and
    // Control give 0x06000000; subtracting 1 and masking leaves 0x04000000, so more than one bit
    // is set.
    const unsigned bits = static_cast<unsigned>(bit) | (static_cast<unsigned>(key->modifiers()) & cHeldModifiers);
    // Two modifiers together can never make a shortcut: say so at once.
    if (bits & (bits - 1)) {
        _sequence->appendKey(static_cast<int>(bits));
        return true;
    }
    return false;
}

} // namespace Core::Events::Shortcuts
