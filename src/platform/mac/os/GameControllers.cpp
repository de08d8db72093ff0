/*
 * Records the last gesture state passed in and counts the calls, repeats of the same value
 * included. State and count are separate atomics, so a reader may see the new state before the new
 * count.
 */
#include "platform/mac/os/GameControllers.h"

#include <QLoggingCategory>

#include <atomic>

Q_LOGGING_CATEGORY(osGameControllers, "Os.GameControllers")

namespace Platform::Mac::Os {

namespace {

std::atomic<int> gState{0};
std::atomic<int> gChanges{0};
std::atomic<bool> gLogged{false};

} // namespace

void GameControllers::setSystemGestureState(int state)
{
    if (!gLogged.exchange(true))
        qCInfo(osGameControllers) << "System gestures of game controllers are not used on this desktop; state recorded";
    gState.store(state);
    ++gChanges;
}

int GameControllers::systemGestureState()
{
    return gState.load();
}

int GameControllers::stateChanges()
{
    return gChanges.load();
}

} // namespace Platform::Mac::Os
