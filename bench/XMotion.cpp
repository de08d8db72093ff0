/*
 * Moves the pointer through XTest on a display connection of its own, flushed after each move.
 */
#include "XMotion.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

XMotion::XMotion()
    : _display(XOpenDisplay(nullptr))
{
}

XMotion::~XMotion()
{
    if (_display)
        XCloseDisplay(_display);
}

void XMotion::moveBy(int dx, int dy)
{
    XTestFakeRelativeMotionEvent(_display, dx, dy, CurrentTime);
    XFlush(_display);
}
