/*
 * Translates navigation actions into Qt signals, with the action's code cast to the enum its
 * command calls for. Press and Release share one signal and differ in its flag.
 */
#include "view/NavigationManager.h"

namespace VtrlUI {

NavigationManager::NavigationManager(QObject* parent)
    : QObject(parent)
{
    // Game controllers send from their own thread: the signals cross to QML's.
    qRegisterMetaType<Navigation::ActionType>();
    qRegisterMetaType<Navigation::MoveDirection>();
}

bool NavigationManager::sendNavigationAction(const Navigation::Action& action)
{
    switch (action.command) {
    case Navigation::Command::Press:
        emit navigationAction(static_cast<Navigation::ActionType>(action.code), true);
        break;
    case Navigation::Command::Release:
        emit navigationAction(static_cast<Navigation::ActionType>(action.code), false);
        break;
    case Navigation::Command::Move:
        emit navigationMove(static_cast<Navigation::MoveDirection>(action.code));
        break;
    case Navigation::Command::None:
        break;
    }
    // True means accepted, not handled: None emits nothing and still returns true.
    return true;
}

} // namespace VtrlUI
