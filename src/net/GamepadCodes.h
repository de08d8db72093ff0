#pragma once

// Game-controller codes exactly as the stream host expects them on the wire.
namespace Core::Controls {

enum GamepadAxes : int {
    LeftX = 0,
    LeftY = 1,
    LeftTrigger = 2,
    RightX = 3,
    RightY = 4,
    RightTrigger = 5,
};

enum GamepadButtons : int {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LeftShoulder = 4,
    RightShoulder = 5,
    Back = 6,
    Start = 7,
    LeftStick = 8,
    RightStick = 9,
};

// A bit mask: diagonals combine two directions.
enum GamepadDPs : int {
    Up = 1,
    Right = 2,
    Down = 4,
    Left = 8,
};

} // namespace Core::Controls
