/*
 * Maps controller events and sends them to the sender of the selected work mode, with a stack for
 * returning to earlier modes.
 */
#include "view/NavigationController.h"

#include "base/CrossThread.h"
#include "view/INavigationSender.h"
#include "view/Navigation.h"

namespace VtrlUI::Navigation {

NavigationController::NavigationController()
    : _mapper(IMapper::createMapper(0))
{
}

bool NavigationController::addNavigationSender(WorkMode mode, INavigationSender* sender)
{
    // A mode keeps its first sender: a second one is refused with false.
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
    const WorkMode previous = _mode;
    if (!selectNavigationWorkMode(mode))
        return false;
    _stack.push_back(previous);
    return true;
}

bool NavigationController::popWorkMode()
{
    if (_stack.empty())
        return false;
    // From mode 1, pushing 0 stores 1 and popping selects 1 again. The entry is dropped even when
    // its mode has no sender; the mode then stays as it was.
    const bool selected = selectNavigationWorkMode(_stack.back());
    _stack.pop_back();
    return selected;
}

bool NavigationController::dispatch(const Action& action)
{
    return _current ? _current->sendNavigationAction(action) : false;
}

void NavigationController::receive(int type, int code, int value)
{
    const Action action = _mapper->map(type, code, value);
    // The sender is chosen when the posted call runs, so a mode change in between applies.
    CrossThread::post(&_gui, [this, action] { dispatch(action); });
}

} // namespace VtrlUI::Navigation
