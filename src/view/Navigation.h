#pragma once

#include <QObject>

#include <cstdint>

namespace VtrlUI::Navigation {
Q_NAMESPACE

enum class Command : int {
    None = 0,
    Move = 1,
    Press = 2,
    Release = 3,
};
Q_ENUM_NS(Command)

enum class MoveDirection : int {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
};
Q_ENUM_NS(MoveDirection)

// 0 to 10 are SDL's game-controller button numbers.
enum class ActionType : int {
    ButtonA = 0,
    ButtonB = 1,
    ButtonX = 2,
    ButtonY = 3,
    ButtonBack = 4,
    ButtonXbox = 5,
    ButtonStart = 6,
    LStick = 7,
    RStick = 8,
    ButtonLB = 9,
    ButtonRB = 10,
    ButtonLT = 11,
    ButtonRT = 12,
};
Q_ENUM_NS(ActionType)

// One navigation step: code is a MoveDirection for Move, an ActionType for Press and Release.
struct Action
{
    Command command = Command::None;
    int code = 0;
    int16_t value = 0;
};

} // namespace VtrlUI::Navigation
