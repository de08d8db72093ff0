/*
 * Turns a raw event of type, code and value into one navigation Action. The type picks the path:
 * axes pass the dead zone and become a trigger press or a move, the hat becomes a move, and
 * buttons split into d-pad moves and plain presses or releases. No state is kept between events,
 * so the same input gives the same Action, and a stick's two axes are mapped separately.
 */
#include "view/SDLMapper.h"

#include <cstdlib>

namespace VtrlUI::Navigation {

namespace {

// SDL's event numbers and its d-pad buttons.
constexpr int cHatMotion = 0x602;
constexpr int cAxisMotion = 0x650;
constexpr int cButtonDown = 0x651;
constexpr int cButtonUp = 0x652;
constexpr int cDpadUp = 11;
constexpr int cDpadRight = 14;
constexpr int cTriggerLeft = 4;
constexpr int cTriggerRight = 5;

// The direction travels in the slot that holds the button code for Press and Release, so a reader
// of the Action must look at the command first.
Action move(MoveDirection direction, int value)
{
    return {Command::Move, static_cast<int>(direction), static_cast<int16_t>(value)};
}

Action axis(int code, int value)
{
    // The limit itself passes: 4999 becomes 0, 5000 stays. The value is an int here, so -32768 has
    // a proper magnitude.
    if (std::abs(value) < SDLMapper::cDeadZone)
        value = 0;
    if (code == cTriggerLeft || code == cTriggerRight) {
        const auto trigger = static_cast<int>(code == cTriggerLeft ? ActionType::ButtonLT : ActionType::ButtonRT);
        // An axis has no button-up event, so falling into the dead zone is the release: on axis 4,
        // 12000 presses LT and 3000 releases it with value 0.
        return {value == 0 ? Command::Release : Command::Press, trigger, static_cast<int16_t>(value)};
    }
    if (value == 0)
        return move(MoveDirection::None, 0);
    // Axes 0 and 2 are horizontal and the remaining ones vertical: -6000 on axis 0 is Left, on
    // axis 1 it is Up.
    const bool horizontal = code == 0 || code == 2;
    if (horizontal)
        return move(value < 0 ? MoveDirection::Left : MoveDirection::Right, value);
    return move(value < 0 ? MoveDirection::Up : MoveDirection::Down, value);
}

Action hat(int value)
{
    // The hat value is a bit mask, so up and right together give 3, which matches no case and
    // yields None with the value 3 kept.
    switch (value) {
    case 1:
        return move(MoveDirection::Up, value);
    case 4:
        return move(MoveDirection::Down, value);
    case 8:
        return move(MoveDirection::Left, value);
    case 2:
        return move(MoveDirection::Right, value);
    default:
        // Centred, or a diagonal.
        return move(MoveDirection::None, value);
    }
}

} // namespace

// Buttons 4 and 5 are Back and Guide, and stay so: only the trigger axes 4 and 5 are LT and RT.
Action SDLMapper::map(int type, int code, int value) const
{
    const bool dpad = code >= cDpadUp && code <= cDpadRight;
    // Indexed by button code minus 11, so the order must follow the codes: 13 gives index 2, Left.
    constexpr MoveDirection cDpad[] = {MoveDirection::Up, MoveDirection::Down, MoveDirection::Left,
                                       MoveDirection::Right};
    switch (type) {
    case cAxisMotion:
        return axis(code, value);
    case cHatMotion:
        return hat(value);
    case cButtonDown:
        if (dpad)
            return value != 0 ? move(cDpad[code - cDpadUp], value) : move(MoveDirection::None, value);
        return {Command::Press, code, static_cast<int16_t>(value)};
    case cButtonUp:
        if (dpad)
            return move(MoveDirection::None, value);
        return {Command::Release, code, static_cast<int16_t>(value)};
    default:
        // For other event types a d-pad code with a non-zero value ends the move, while with 0 it
        // falls through to a plain release.
        if (dpad && value != 0)
            return move(MoveDirection::None, value);
        return {Command::Release, code, static_cast<int16_t>(value)};
    }
}

} // namespace VtrlUI::Navigation
