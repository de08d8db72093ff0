/*
 * Feeds synthetic key, button and motion events to the X server over a connection of its own, so
 * they reach the application by the ordinary input route. Xlib buffers requests, hence the flush
 * or sync after each change. The methods need an open display, which ok() reports.
 */
#include "XKeys.h"

#include "common/TestMain.h"
#include "common/Wait.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XKeys::XKeys()
    : _display(XOpenDisplay(nullptr))
{
}

XKeys::~XKeys()
{
    if (_display)
        XCloseDisplay(_display);
}

void XKeys::key(int evdev, bool press)
{
    // X key codes are the evdev codes plus 8: KEY_A, 30, goes out as 38.
    XTestFakeKeyEvent(_display, static_cast<unsigned>(evdev + 8), press ? True : False, CurrentTime);
    XFlush(_display);
}

void XKeys::tap(int evdev)
{
    key(evdev, true);
    key(evdev, false);
}

void XKeys::button(unsigned button, bool press)
{
    XTestFakeButtonEvent(_display, button, press ? True : False, CurrentTime);
    XFlush(_display);
}

void XKeys::moveTo(int x, int y)
{
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(_display, -1, x, y, CurrentTime);
    XFlush(_display);
}

void XKeys::moveBy(int dx, int dy)
{
    XTestFakeRelativeMotionEvent(_display, dx, dy, CurrentTime);
    XFlush(_display);
}

QPoint XKeys::pointer() const
{
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    XQueryPointer(_display, DefaultRootWindow(_display), &root, &child, &x, &y, &winX, &winY, &mask);
    return {x, y};
}

void XKeys::focusNobody()
{
    // With the focus on None the server discards key events until a focus is set again.
    XSetInputFocus(_display, None, RevertToNone, CurrentTime);
    XFlush(_display);
}

void XKeys::focus(unsigned long window)
{
    XSetInputFocus(_display, window, RevertToParent, CurrentTime);
    XFlush(_display);
}

void XKeys::setAutoRepeat(bool on)
{
    if (on)
        XAutoRepeatOn(_display);
    else
        XAutoRepeatOff(_display);
    // Returns once the server has taken the setting, which holds for the whole server and not just
    // this connection.
    XSync(_display, False);
}

bool XKeys::setLayout(const QString& layout)
{
    const bool ok =
        TestEnv::run(QStringLiteral("setxkbmap -display %1 %2").arg(qEnvironmentVariable("DISPLAY"), layout)) == 0;
    XSync(_display, False);
    TestEnv::settle(200);
    return ok;
}
