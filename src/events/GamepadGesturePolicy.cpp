/*
 * Switches the system's gamepad gesture state with the application's activity: 2 while active, 0
 * otherwise. The last choice is kept so that a controller arriving later gets the same value.
 */
#include "events/GamepadGesturePolicy.h"

#include "platform/mac/os/GameControllers.h"

#include <QGuiApplication>

namespace Core::Events {

namespace {

// 1 while the application is active.
unsigned char currentPolicy = 0;

void applyToAll(int state)
{
    Platform::Mac::Os::GameControllers::setSystemGestureState(state);
}

} // namespace

int gamepadGestureStateForNewController()
{
    return currentPolicy * 2;
}

void installGamepadGesturePolicy()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [](Qt::ApplicationState state) {
        const bool active = state == Qt::ApplicationActive;
        if (active == (currentPolicy == 1))
            return;
        currentPolicy = active ? 1 : 0;
        applyToAll(active ? 2 : 0);
    });
    // The signal reports only changes, so an application already active at installation needs its
    // state applied here.
    if (QGuiApplication::applicationState() == Qt::ApplicationActive) {
        currentPolicy = 1;
        applyToAll(2);
    }
}

} // namespace Core::Events
