#include "view/NavigationController.h"

#include "view/INavigationSender.h"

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
    return _current ? _current->sendNavigationAction(action) : false;
}

} // namespace VtrlUI::Navigation
