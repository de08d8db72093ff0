/*
 * Carries a termination signal from its handler to the GUI thread through a non-blocking pipe held
 * in file-level state. The constructor makes the pipe, then the notifier, and installs the
 * handlers last, so that no signal finds the write end missing. If the pipe is taken or cannot be
 * made, the object stays inert and the signals' handling is left as it was.
 */
#include "app/QuitSignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace Global {

namespace {

constexpr int cSignals[] = {SIGTERM, SIGINT};

// Read end, write end.
int gPipe[2] = {-1, -1};

void onSignal(int signal)
{
    // A signal can land between a failed call and the reading of its errno, so the write must not
    // change it.
    const int saved = errno;
    const auto number = static_cast<unsigned char>(signal);
    // A full pipe already holds a quit to come.
    const ssize_t written = ::write(gPipe[1], &number, 1);
    (void)written;
    errno = saved;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action
    {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : cSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent),
      _quit(std::move(quit))
{
    if (gPipe[0] >= 0) {
        qWarning() << "The quit signals are taken already";
        return;
    }
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "No pipe for the quit signals:" << std::strerror(errno);
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    _notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &QuitSignals::_onSignalled);
    setHandler(&onSignal);
}

QuitSignals::~QuitSignals()
{
    if (!_notifier)
        return;
    // Handlers first: a signal after the close would write to a descriptor that is closed or
    // already reused.
    setHandler(SIG_DFL);
    delete _notifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void QuitSignals::_onSignalled()
{
    unsigned char received[16];
    // Signals waiting together, up to sixteen, cause one quit, logged under the first.
    const ssize_t count = ::read(gPipe[0], received, sizeof received);
    if (count <= 0)
        return;
    qInfo().noquote() << "Quitting on" << strsignal(received[0]);
    _quit();
}

} // namespace Global
