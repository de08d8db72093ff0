#pragma once

#include "base/ShortcutID.h"

#include <QObject>

#include <functional>

class QKeyEvent;

namespace Core::Events::Shortcuts {

class Sequence;

// Installed on the main window while the user edits one shortcut: key presses become the
// edited sequence.
class EventFilter : public QObject
{
    Q_OBJECT
public:
    using StopFn = std::function<bool(const QKeyEvent*, ShortcutID)>;

    explicit EventFilter(QObject* parent);

    void setStopFn(StopFn fn) { _stopFn = std::move(fn); }
    unsigned sequenceValue() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Shortcuts;

    Sequence* _sequence = nullptr;
    StopFn _stopFn;
    ShortcutID _target = static_cast<ShortcutID>(-1);
    bool _enabled = false;
};

} // namespace Core::Events::Shortcuts
