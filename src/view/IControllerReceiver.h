#pragma once

namespace Core::Events {

// Raw game-controller events for the user interface, by SDL event number: 1538 hat (hat
// index, direction mask), 1616 axis (axis, value), 1617/1618 button down/up (button, 1/0).
// Called on the game-controller thread.
class IControllerReceiver
{
public:
    virtual ~IControllerReceiver() = default;
    virtual void receive(int type, int code, int value) = 0;
};

} // namespace Core::Events
