#pragma once

namespace Platform::Mac::Os {

// Whether the system may take game-controller buttons (Menu, Options) for its own
// gestures. The desktop here has no such gestures, so the state is only recorded.
class GameControllers
{
public:
    // 0: the system handles the gesture; 2: the application receives the button.
    static void setSystemGestureState(int state);
    static int systemGestureState();
    static int stateChanges();
};

} // namespace Platform::Mac::Os
