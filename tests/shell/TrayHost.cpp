/*
 * Plays the system tray on an X display so that tests can see an icon dock and send it events. The
 * constructor takes the tray selection, announces it and starts a thread that docks icons and
 * forgets destroyed ones. That thread and the public methods share one display connection and the
 * icon list, both guarded by the mutex, which the thread gives up while it sleeps. The destructor
 * wakes the thread through a pipe and joins it before closing anything.
 */
#include "TrayHost.h"

#include "base/ThreadName.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace {

// The dock request's opcode in the system tray protocol; the message carries it in l[1] and the
// icon's window in l[2].
constexpr long cRequestDock = 0;
constexpr int cIconSize = 24;

} // namespace

TrayHost::TrayHost(const QString& display)
{
    const QByteArray name = display.toLocal8Bit();
    Display* x = XOpenDisplay(name.constData());
    // On failure _display stays null: running() is then false and the destructor has nothing to
    // stop.
    if (!x || ::pipe(_stop) != 0) {
        if (x)
            XCloseDisplay(x);
        return;
    }
    const Window root = DefaultRootWindow(x);
    _window = XCreateSimpleWindow(x, root, 0, 0, 8 * cIconSize, cIconSize, 0, 0, 0);
    XMapWindow(x, _window);
    const Atom selection = XInternAtom(x, "_NET_SYSTEM_TRAY_S0", False);
    _opcode = XInternAtom(x, "_NET_SYSTEM_TRAY_OPCODE", False);
    // The selection is taken before the announcement, so a client that looks up the owner on
    // hearing MANAGER finds this window.
    XSetSelectionOwner(x, selection, _window, CurrentTime);
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = root;
    manager.xclient.message_type = XInternAtom(x, "MANAGER", False);
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = static_cast<long>(selection);
    manager.xclient.data.l[2] = static_cast<long>(_window);
    XSendEvent(x, root, False, StructureNotifyMask, &manager);
    // Waits until the server has handled all of this, so a client started after the constructor
    // returns finds the tray in place.
    XSync(x, False);
    _display = x;
    _thread = std::thread([this] { _run(); });
}

TrayHost::~TrayHost()
{
    if (!_display)
        return;
    const char stop = 1;
    // The byte makes the pipe readable, which ends the thread's poll at once. Both pipe ends and
    // the display stay open until the join, as the thread still uses them.
    [[maybe_unused]] const ssize_t written = ::write(_stop[1], &stop, 1);
    _thread.join();
    XCloseDisplay(_display);
    ::close(_stop[0]);
    ::close(_stop[1]);
}

void TrayHost::_run()
{
    setCurrentThreadName("vtrl-trayhost");
    Display* x = _display;
    const Atom xembed = XInternAtom(x, "_XEMBED", False);
    pollfd fds[2] = {{ConnectionNumber(x), POLLIN, 0}, {_stop[0], POLLIN, 0}};
    // Held throughout the loop except around poll, so the other methods get their turn on the
    // connection there.
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        while (XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == ClientMessage && event.xclient.message_type == _opcode &&
                event.xclient.data.l[1] == cRequestDock) {
                const Window icon = static_cast<Window>(event.xclient.data.l[2]);
                // A client asks again for a window it docked when it sees a manager come
                // (ours, announced as it started): that window is here already.
                if (std::find(_icons.begin(), _icons.end(), icon) != _icons.end())
                    continue;
                // This also brings the DestroyNotify by which the icon leaves the list later.
                XSelectInput(x, icon, StructureNotifyMask);
                // Gone before the selection took (the client made another window meanwhile):
                // its end would never be told, so it is no icon of ours.
                XWindowAttributes alive;
                if (!XGetWindowAttributes(x, icon, &alive))
                    continue;
                // Icons stand side by side: with two docked, the third goes to x = 48. The window
                // has room for eight.
                XReparentWindow(x, icon, _window, static_cast<int>(_icons.size()) * cIconSize, 0);
                XResizeWindow(x, icon, cIconSize, cIconSize);
                XMapRaised(x, icon);
                XEvent embedded{};
                embedded.xclient.type = ClientMessage;
                embedded.xclient.window = icon;
                embedded.xclient.message_type = xembed;
                embedded.xclient.format = 32;
                embedded.xclient.data.l[0] = CurrentTime;
                // The message tells the icon who embeds it. l[1] stays 0, which is
                // XEMBED_EMBEDDED_NOTIFY.
                embedded.xclient.data.l[3] = static_cast<long>(_window);
                XSendEvent(x, icon, False, NoEventMask, &embedded);
                _icons.push_back(icon);
            } else if (event.type == DestroyNotify) {
                _icons.erase(std::remove(_icons.begin(), _icons.end(), event.xdestroywindow.window), _icons.end());
            }
        }
        XFlush(x);
        // The poll has a time limit because a round trip in another method can move events from
        // the socket into Xlib's queue. The socket then looks quiet, and XPending finds them on
        // the next pass, at most about 100 ms later.
        lock.unlock();
        ::poll(fds, 2, 100);
        lock.lock();
        if (fds[1].revents & POLLIN)
            return;
    }
}

std::vector<unsigned long> TrayHost::icons() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _icons;
}

bool TrayHost::shows(unsigned long icon) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (Window window = icon; window && window != DefaultRootWindow(_display);) {
        XWindowAttributes attributes;
        // A mapped window under an unmapped parent is IsUnviewable, so it fails here as well.
        if (!XGetWindowAttributes(_display, window, &attributes) || attributes.map_state != IsViewable)
            return false;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(_display, window, &root, &parent, &children, &count))
            return false;
        // Only the parent is wanted, but Xlib allocates the list of children and leaves it to the
        // caller to free.
        if (children)
            XFree(children);
        window = parent;
    }
    return true;
}

void TrayHost::click(unsigned long icon, unsigned button)
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.window = icon;
        event.xbutton.root = DefaultRootWindow(_display);
        event.xbutton.x = cIconSize / 2;
        event.xbutton.y = cIconSize / 2;
        event.xbutton.x_root = cIconSize / 2;
        event.xbutton.y_root = cIconSize / 2;
        event.xbutton.button = button;
        event.xbutton.same_screen = True;
        event.xbutton.time = CurrentTime;
        // With propagation on, an icon window that does not select button events passes them up to
        // its parents.
        XSendEvent(_display, icon, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    // Nothing here waits for an answer, so without the flush the events could stay in Xlib's
    // buffer until the thread's next pass.
    XFlush(_display);
}

void TrayHost::sendFocusIn(unsigned long window)
{
    std::lock_guard<std::mutex> lock(_mutex);
    XEvent event{};
    event.xfocus.type = FocusIn;
    event.xfocus.window = window;
    event.xfocus.mode = NotifyNormal;
    event.xfocus.detail = NotifyNonlinear;
    // Goes to clients that selected focus changes on this very window; the display's real input
    // focus does not move.
    XSendEvent(_display, window, False, FocusChangeMask, &event);
    XFlush(_display);
}

void TrayHost::setTopPanel(int height)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const Window root = DefaultRootWindow(_display);
    const Atom workArea = XInternAtom(_display, "_NET_WORKAREA", False);
    if (height <= 0) {
        XDeleteProperty(_display, root, workArea);
    } else {
        const Screen* screen = DefaultScreenOfDisplay(_display);
        // Left, top, width and height of one desktop: a panel of 30 on a 1920 by 1080 screen gives
        // 0, 30, 1920, 1050. Xlib takes format 32 data as an array of long, even where long has 64
        // bits.
        const long area[4] = {0, height, WidthOfScreen(screen), HeightOfScreen(screen) - height};
        XChangeProperty(_display, root, workArea, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(area), 4);
    }
    XFlush(_display);
}
