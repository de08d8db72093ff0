#pragma once

class QWindow;

namespace Core::Events {

// The native window's side of the stream window.
class WindowMacImpl
{
public:
    // Joins every workspace, stays managed, and is the primary window in full screen.
    void updateWindowProperties(QWindow* window) const;

    static constexpr unsigned long cCollectionBehavior = 1 + 4 + 128;
};

} // namespace Core::Events
