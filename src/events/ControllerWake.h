#pragma once

#include <chrono>

namespace Core::Events {

// The game-controller thread's sleep. It ends when another thread signals (an event queued,
// a rumble, a stop), when a device node comes, goes or changes in /dev/input or /dev (a pad
// plugged or unplugged, hidraw pads included), or when the time given runs out. signal()
// may be called from any thread, allocates nothing and takes no lock; signals that come
// while none waits are kept for the next wait. One thread waits.
class ControllerWake
{
public:
    enum class Woken { Signal, Devices, Timeout };

    ControllerWake();
    ~ControllerWake();
    ControllerWake(const ControllerWake&) = delete;
    ControllerWake& operator=(const ControllerWake&) = delete;

    // Without the eventfd a wait sleeps out its time (1 ms for one without limit): signals
    // cannot end it.
    bool ok() const { return _signal >= 0; }

    void signal();
    // Waits at most timeout; a negative timeout waits for a signal or a device change only.
    Woken wait(std::chrono::milliseconds timeout);

private:
    void _watchInput();

    int _signal = -1;
    int _devices = -1;
};

} // namespace Core::Events
