#include "events/ControllerWake.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <thread>

namespace Core::Events {

namespace {

constexpr std::uint32_t cNodeChanges = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM;

void drain(int fd)
{
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

} // namespace

ControllerWake::ControllerWake()
    : _signal(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      _devices(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (_devices < 0)
        return;
    // Hidraw pads appear in /dev itself, evdev ones in /dev/input, which a system without
    // input devices makes only with the first.
    if (::inotify_add_watch(_devices, "/dev", cNodeChanges) < 0) {
        ::close(_devices);
        _devices = -1;
        return;
    }
    _watchInput();
}

void ControllerWake::_watchInput()
{
    // Watching a folder again changes nothing.
    ::inotify_add_watch(_devices, "/dev/input", cNodeChanges);
}

ControllerWake::~ControllerWake()
{
    if (_signal >= 0)
        ::close(_signal);
    if (_devices >= 0)
        ::close(_devices);
}

void ControllerWake::signal()
{
    if (_signal < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter already wakes the waiter: nothing is lost when this write fails.
    [[maybe_unused]] const ssize_t written = ::write(_signal, &one, sizeof one);
}

ControllerWake::Woken ControllerWake::wait(std::chrono::milliseconds timeout)
{
    if (_signal < 0) {
        std::this_thread::sleep_for(std::max(timeout, std::chrono::milliseconds(1)));
        return Woken::Timeout;
    }
    pollfd fds[2] = {{_signal, POLLIN, 0}, {_devices, POLLIN, 0}};
    const nfds_t count = _devices >= 0 ? 2 : 1;
    const int ms = timeout.count() < 0 ? -1 : static_cast<int>(timeout.count());
    int ready = 0;
    do
        ready = ::poll(fds, count, ms);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        return Woken::Timeout;
    const bool devices = count == 2 && (fds[1].revents & POLLIN);
    if (fds[0].revents & POLLIN)
        drain(_signal);
    if (!devices)
        return Woken::Signal;
    drain(_devices);
    _watchInput();
    return Woken::Devices;
}

} // namespace Core::Events
