/*
 * Keeps one sequence per shortcut id and tells whether a key press equals it. Values combine Qt
 * modifier bits and a Qt key code in one integer, so matching is plain equality. This object is
 * also the checker handed to its sequences, which lets them look for duplicates among their
 * siblings. Editing goes through a single shared event filter, aimed at one sequence at a time.
 */
#include "events/shortcuts/Shortcuts.h"

#include "events/shortcuts/Sequence.h"

namespace Core::Events::Shortcuts {

namespace {

// Command+Return, Option+E, Option+R, Option+M on a Mac keyboard.
constexpr std::array<unsigned, Shortcuts::cCount> cDefaults = {
    Qt::ControlModifier | Qt::Key_Return,
    Qt::AltModifier | Qt::Key_E,
    Qt::AltModifier | Qt::Key_R,
    Qt::AltModifier | Qt::Key_M,
};

} // namespace

Shortcuts::Shortcuts(QObject* parent)
    : QObject(parent),
      _filter(new EventFilter(this))
{
    // All slots are filled before the first restore, because isAlreadyUsed walks the array without
    // a null test.
    for (auto& sequence : _sequences)
        sequence = new Sequence(this, this);
    for (int id = 0; id < cCount; ++id)
        _sequences[static_cast<size_t>(id)]->restore(cDefaults[static_cast<size_t>(id)]);
}

unsigned Shortcuts::defaultValue(ShortcutID id)
{
    // An id out of range gives 0, the same value as an empty sequence.
    return _valid(id) ? cDefaults[static_cast<size_t>(id)] : 0u;
}

void Shortcuts::resetDefaults()
{
    // Emptied first: a default is never checked against a value that is about to go, so
    // two swapped shortcuts both come back.
    for (Sequence* sequence : _sequences)
        sequence->clear();
    for (int id = 0; id < cCount; ++id)
        _sequences[static_cast<size_t>(id)]->restore(cDefaults[static_cast<size_t>(id)]);
}

Sequence* Shortcuts::sequence(ShortcutID id) const
{
    return _valid(id) ? _sequences[static_cast<size_t>(id)] : nullptr;
}

bool Shortcuts::match(ShortcutID id, int key, int modifiers) const
{
    if (!_valid(id))
        return false;
    const unsigned saved = _sequences[static_cast<size_t>(id)]->forSave();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The pressed key itself is dropped and both spellings are tried: Control with Enter
        // matches a saved Control+Return. The modifiers must still agree exactly, so an additional
        // Shift fails.
        return static_cast<unsigned>(modifiers | Qt::Key_Return) == saved ||
               static_cast<unsigned>(modifiers | Qt::Key_Enter) == saved;
    }
    return static_cast<unsigned>(key | modifiers) == saved;
}

bool Shortcuts::match(ShortcutID id, unsigned value) const
{
    return _valid(id) && _sequences[static_cast<size_t>(id)]->forSave() == value;
}

bool Shortcuts::isAlreadyUsed(Sequence* sequence) const
{
    const unsigned value = sequence->forSave();
    // Without this, two empty sequences would count as duplicates of each other.
    if (!value)
        return false;
    for (Sequence* other : _sequences) {
        if (other != sequence && other->forSave() == value)
            return true;
    }
    return false;
}

bool Shortcuts::enableKeyEventFilter(QObject* target, ShortcutID id, bool on)
{
    // Turning on with an invalid id leaves the filter as it was. Turning off ignores the id and
    // keeps the last target and sequence.
    if (on && _valid(id)) {
        _filter->_target = id;
        _filter->_sequence = _sequences[static_cast<size_t>(id)];
        if (target)
            target->installEventFilter(_filter);
        _filter->_enabled = true;
    } else if (!on) {
        if (target)
            target->removeEventFilter(_filter);
        _filter->_enabled = false;
    }
    return true;
}

unsigned Shortcuts::currentSequenceValue() const
{
    return _filter->_enabled ? _filter->sequenceValue() : 0u;
}

void Shortcuts::remember(ShortcutID id)
{
    if (_valid(id))
        _sequences[static_cast<size_t>(id)]->rememberCurrent();
}

void Shortcuts::restoreRemebered(int id)
{
    if (id == -1) {
        for (Sequence* sequence : _sequences)
            sequence->restoreRemembered();
    } else if (_valid(id)) {
        _sequences[static_cast<size_t>(id)]->restoreRemembered();
    }
}

void Shortcuts::restoreAllSavedIfUsed()
{
    // Only sequences flagged as duplicates go back to their last valid value; the others keep
    // their edits.
    for (Sequence* sequence : _sequences) {
        if (sequence->isAlreadyUsed())
            sequence->restoreLastValid();
    }
}

} // namespace Core::Events::Shortcuts
