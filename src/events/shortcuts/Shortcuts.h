#pragma once

#include "base/ShortcutID.h"
#include "events/shortcuts/EventFilter.h"
#include "events/shortcuts/IsUsed.h"

#include <QObject>

#include <array>

namespace Core::Events::Shortcuts {

class Sequence;

// The four shortcuts that act on the client during a stream, and their editing.
class Shortcuts : public QObject, public IsUsed
{
    Q_OBJECT
public:
    explicit Shortcuts(QObject* parent = nullptr);

    void resetDefaults();
    Sequence* sequence(ShortcutID id) const;

    // Return and Enter count as one key. An id outside the four matches nothing.
    bool match(ShortcutID id, int key, int modifiers) const;
    bool match(ShortcutID id, unsigned value) const;
    bool isAlreadyUsed(Sequence* sequence) const override;

    // Always true. On: key presses on target edit the sequence of id; off: editing ends.
    bool enableKeyEventFilter(QObject* target, ShortcutID id, bool on);
    bool keyFilterEnabled() const { return _filter->_enabled; }
    ShortcutID filterTarget() const { return _filter->_target; }
    void setStopFn(EventFilter::StopFn fn) { _filter->setStopFn(std::move(fn)); }
    unsigned currentSequenceValue() const;

    void remember(ShortcutID id);
    // -1 restores all four.
    void restoreRemebered(int id);
    void restoreAllSavedIfUsed();

    static unsigned defaultValue(ShortcutID id);
    static constexpr int cCount = 4;

private:
    static bool _valid(int id) { return id >= 0 && id < cCount; }

    std::array<Sequence*, cCount> _sequences{};
    EventFilter* _filter;
};

} // namespace Core::Events::Shortcuts
