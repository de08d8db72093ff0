/*
 * Starts the client as a child process, collects its output and finds or closes its window through
 * Xlib. The window calls open a display connection of their own and recognise the window by
 * process id, so the static forms also serve a process that was not started here. Waits poll until
 * a condition holds or time runs out, and those for output and windows end early once the process
 * has gone. freshStore prepares the settings for a client start.
 */
#include "ClientProcess.h"

#include "common/ConsentAsked.h"
#include "common/HangWatch.h"
#include "common/TestMain.h"
#include "common/Wait.h"
#include "peers/TestCa.h"

#include <QFile>
#include <QProcessEnvironment>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>

namespace {

// Xlib ignores the value an error handler returns.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The other tests' windows come and go on the shared display while they are walked: an error
// about one that vanished meanwhile must not end this program, as Xlib's default handler would.
struct ErrorsIgnored
{
    explicit ErrorsIgnored(Display* display)
        : display(display),
          previous(XSetErrorHandler(ignoreError))
    {
    }
    ~ErrorsIgnored()
    {
        // Errors arrive later than the requests that caused them. XSync waits until the pending
        // ones have come in, while ignoreError is still installed.
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    Display* display;
    XErrorHandler previous;
};

// The top-level window the process put on the display, found by its _NET_WM_PID.
Window findWindowOf(Display* display, qint64 pid)
{
    const ErrorsIgnored ignored(display);
    // With True the atom is looked up but not created. If nobody has made it, no window can carry
    // the property.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // Only direct children of the root window are looked at, and the first match ends the loop.
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            XWindowAttributes attributes;
            // Xlib hands out 32-bit property items as an array of long, even where long has 64
            // bits, hence the cast. A window that is not viewable yet does not count, so callers
            // keep polling.
            if (items == 1 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid) &&
                XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
            XFree(data);
        }
    }
    // The child list belongs to the caller and is freed on its own, apart from each property's
    // data.
    if (children)
        XFree(children);
    return found;
}

} // namespace

ClientProcess::ClientProcess(const QStringList& arguments, const QMap<QString, QString>& environment)
    : ClientProcess(QStringLiteral(VTRL_CLIENT_PATH), arguments, environment)
{
}

ClientProcess::ClientProcess(const QString& program, const QStringList& arguments,
                             const QMap<QString, QString>& environment)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Given entries replace inherited ones of the same name; the rest of this program's
    // environment is passed on.
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    _process.setProcessEnvironment(env);
    // Standard error joins standard output, so waitForOutput sees both.
    _process.setProcessChannelMode(QProcess::MergedChannels);
    _process.start(program, arguments);
    _process.waitForStarted(10000);
}

ClientProcess::~ClientProcess()
{
    // The child is killed and waited for here, so it does not outlive the object that started it.
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        _process.waitForFinished(5000);
    }
}

QString ClientProcess::output()
{
    // readAll hands out each byte once, so the text is gathered in _output and searches cover
    // everything since the start.
    _output += QString::fromUtf8(_process.readAll());
    return _output;
}

bool ClientProcess::waitForOutput(const QString& text, int timeoutMs)
{
    return TestEnv::waitUntil(
               [&] {
                   _process.waitForReadyRead(5);
                   // An ended process stops the wait because no more text will come. The check
                   // after the wait then tells whether the text was found or the process just
                   // ended.
                   return output().contains(text) || _process.state() == QProcess::NotRunning;
               },
               timeoutMs) &&
           output().contains(text);
}

bool ClientProcess::waitForExit(int timeoutMs)
{
    // Qt's wait is false for a process that already ended while its output was read.
    const bool done = _process.state() == QProcess::NotRunning || _process.waitForFinished(timeoutMs);
    // Collects what the process wrote since the last read.
    output();
    // The state is asked again because the process may have ended just after the wait gave up;
    // stacks are printed only for one still running.
    if (!done && _process.state() != QProcess::NotRunning)
        TestEnv::printStacks(_process.processId(), "the client did not end in time");
    return done;
}

int ClientProcess::exitCode() const
{
    // A crash gives -1, which a normal exit status on Linux, 0 to 255, cannot be.
    return _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
}

unsigned long ClientProcess::waitForWindow(int minWidth, int timeoutMs)
{
    // The display comes from the child's environment, which may differ from the one this program
    // uses.
    return waitForWindowOf(pid(), _process.processEnvironment().value(QStringLiteral("DISPLAY")), minWidth, timeoutMs);
}

bool ClientProcess::closeMainWindow(int timeoutMs)
{
    return closeWindowOf(pid(), _process.processEnvironment().value(QStringLiteral("DISPLAY")), timeoutMs);
}

// Returns the window once it is at least minWidth wide, or 0 when the display cannot be opened,
// the process has ended or time is up.
unsigned long ClientProcess::waitForWindowOf(qint64 pid, const QString& displayName, int minWidth, int timeoutMs)
{
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.constData());
    if (!display)
        return 0;
    Window window = 0;
    bool ended = false;
    const bool wide = TestEnv::waitUntil(
        [&] {
            // A client that died on its way up shows no window: the test learns that at once.
            ended = ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
            if (ended)
                return true;
            // The window is looked up afresh on each poll, so one that was replaced meanwhile is
            // not held on to.
            window = findWindowOf(display, pid);
            if (!window)
                return false;
            // The window may vanish between the lookup and this query, and the guard inside
            // findWindowOf has already ended.
            const ErrorsIgnored ignored(display);
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, window, &attributes) && attributes.width >= minWidth;
        },
        timeoutMs);
    XCloseDisplay(display);
    // An ended process also makes the wait succeed, so that case is sorted out here.
    return wide && !ended ? window : 0;
}

// Asks the window to close the way a window manager does, so the client can run its normal
// shutdown. True means that the request was sent, not that the window has closed.
bool ClientProcess::closeWindowOf(qint64 pid, const QString& displayName, int timeoutMs)
{
    const QByteArray name = displayName.toLocal8Bit();
    Display* display = XOpenDisplay(name.constData());
    if (!display)
        return false;
    Window window = 0;
    TestEnv::waitUntil([&] { return (window = findWindowOf(display, pid)) != 0; }, timeoutMs);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With NoEventMask the event goes to the client that created the window, whatever events
        // it has selected.
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

// Empties the user's settings and enters the test certificate authority and the consent mark.
// QSettings may keep new values in memory until it is synced or destroyed, so do one of these
// before starting a client that has to read them.
std::unique_ptr<QSettings> ClientProcess::freshStore()
{
    const QString ca = TestEnv::home() + QStringLiteral("/client-ca.pem");
    QFile file(ca);
    if (file.open(QIODevice::WriteOnly))
        file.write(Peers::TestCa::instance().caCertificate().toPem());
    file.close();
    auto store = std::make_unique<QSettings>(TestEnv::userStorePath(), QSettings::IniFormat);
    // Clearing comes first, as it would wipe the values set below.
    store->clear();
    store->setValue(QStringLiteral("Network/extraCaFile"), ca);
    TestEnv::markConsentAsked(*store);
    return store;
}
