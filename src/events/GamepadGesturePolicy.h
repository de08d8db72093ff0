#pragma once

namespace Core::Events {

// While the application is active, game controllers' Menu and Options buttons reach it
// instead of the system's gestures. GUI thread.
void installGamepadGesturePolicy();
// The state a controller connecting now gets: 2 while active, 0 otherwise.
int gamepadGestureStateForNewController();

} // namespace Core::Events
