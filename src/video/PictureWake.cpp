/*
 * Carries a wake-up from other threads into the owner's event loop: signal writes to a descriptor,
 * the notifier sees it readable, and _read empties it and emits woken.
 */
#include "video/PictureWake.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace Core::Video {

PictureWake::PictureWake(QObject* parent)
    : QObject(parent),
      _fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (_fd < 0)
        return;
    _notifier = std::make_unique<QSocketNotifier>(_fd, QSocketNotifier::Read);
    connect(_notifier.get(), &QSocketNotifier::activated, this, &PictureWake::_read);
}

PictureWake::~PictureWake()
{
    // The notifier goes first, so it never watches a closed descriptor.
    _notifier.reset();
    if (_fd >= 0)
        ::close(_fd);
}

void PictureWake::signal()
{
    if (_fd < 0 || _pending.exchange(true))
        return;
    const std::uint64_t one = 1;
    // After a failed write no read will follow, so the flag must drop here or later signals would
    // be swallowed.
    if (::write(_fd, &one, sizeof one) != static_cast<ssize_t>(sizeof one))
        _pending = false;
}

void PictureWake::_read()
{
    std::uint64_t count = 0;
    if (::read(_fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count))
        return;
    // Cleared before the owner looks, so a picture that comes meanwhile signals again.
    _pending = false;
    emit woken();
}

} // namespace Core::Video
