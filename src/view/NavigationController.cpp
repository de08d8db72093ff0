#include "view/NavigationController.h"

#include "view/INavigationSender.h"
#include "view/Navigation.h"

namespace VtrlUI::Navigation {

bool NavigationController::addNavigationSender(WorkMode mode, INavigationSender* sender)
{
    const bool added = _senders.emplace(mode, sender).second;
    // The first sender receives actions until a mode is selected; the mode value stays.
    if (!_current)
        _current = sender;
    return added;
}

bool NavigationController::selectNavigationWorkMode(WorkMode mode)
{
    const auto found = _senders.find(mode);
    if (found == _senders.end())
        return false;
    _current = found->second;
    _mode = mode;
    return true;
}

bool NavigationController::pushWorkMode(WorkMode mode)
{
    _stack.push_back(_mode);
    return selectNavigationWorkMode(mode);
}

bool NavigationController::popWorkMode()
{
    if (_stack.empty())
        return false;
    const bool selected = selectNavigationWorkMode(_stack.back());
    _stack.pop_back();
    return selected;
}

bool NavigationController::dispatch(const Action& action)
{
    INavigationSender* current = _current.load();
    return current ? current->sendNavigationAction(action) : false;
}

void NavigationController::receive(int type, int code, int value)
{
    // SDL's event numbers: hat, axis, button down, button up.
    constexpr int cHat = 0x602;
    constexpr int cAxis = 0x650;
    constexpr int cButtonDown = 0x651;
    constexpr int cButtonUp = 0x652;
    // SDL's d-pad buttons 11..14 and hat bits 1, 2, 4, 8.
    constexpr MoveDirection cDpad[] = {MoveDirection::Up, MoveDirection::Down, MoveDirection::Left,
                                       MoveDirection::Right};
    Action action;
    if (type == cHat) {
        if (value & 1)
            action = {Command::Move, static_cast<int>(MoveDirection::Up), 0};
        else if (value & 4)
            action = {Command::Move, static_cast<int>(MoveDirection::Down), 0};
        else if (value & 8)
            action = {Command::Move, static_cast<int>(MoveDirection::Left), 0};
        else if (value & 2)
            action = {Command::Move, static_cast<int>(MoveDirection::Right), 0};
    } else if ((type == cButtonDown || type == cButtonUp) && code >= 11 && code <= 14) {
        if (type == cButtonDown)
            action = {Command::Move, static_cast<int>(cDpad[code - 11]), 0};
    } else if ((type == cButtonDown || type == cButtonUp) && code >= 0 && code <= 10) {
        action = {type == cButtonDown ? Command::Press : Command::Release, code, 0};
    } else if (type == cAxis && (code == 4 || code == 5)) {
        const auto trigger = static_cast<int>(code == 4 ? ActionType::ButtonLT : ActionType::ButtonRT);
        action = {value >= 500 ? Command::Press : Command::Release, trigger, static_cast<int16_t>(value)};
    }
    if (action.command != Command::None)
        dispatch(action);
}

} // namespace VtrlUI::Navigation
