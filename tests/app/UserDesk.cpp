/*
 * Drives an X display as a person would: key, button and motion events go in through XTest, while
 * pixels and window geometry are read back from the server. All methods share the one connection
 * opened by the constructor, so open() has to be true before any other call. Each input method
 * uses XSync to make the server take the events before it returns; tap(), hover() and the clicks
 * also pause so that the client can react.
 */
#include "UserDesk.h"

#include "common/Wait.h"

// Last: Xlib's macros would break the headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Returning at all is what matters: Xlib's default handler ends the process, and the value
// returned here is ignored.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// While reading a window that may go away: its errors are taken, not fatal.
class ErrorsIgnored
{
public:
    explicit ErrorsIgnored(Display* display)
        : _display(display),
          _previous(XSetErrorHandler(ignoreError))
    {
    }
    ~ErrorsIgnored()
    {
        // X errors arrive later than the requests that cause them. This round trip brings them in
        // while ignoreError is still installed; without it they could reach the previous handler.
        XSync(_display, False);
        XSetErrorHandler(_previous);
    }
    ErrorsIgnored(const ErrorsIgnored&) = delete;
    ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

private:
    Display* _display;
    XErrorHandler _previous;
};

} // namespace

UserDesk::UserDesk(const QString& display)
    : _display(XOpenDisplay(display.toLocal8Bit().constData()))
{
}

UserDesk::~UserDesk()
{
    if (_display)
        XCloseDisplay(_display);
}

void UserDesk::focus(unsigned long window)
{
    XSetInputFocus(_display, window, RevertToParent, CurrentTime);
    XSync(_display, False);
}

void UserDesk::type(const QByteArray& text)
{
    // Latin-1 key symbols equal their character codes, so 'a' (0x61) needs no table. The unsigned
    // step keeps bytes from 0x80 up from being sign-extended.
    for (const char c : text)
        tap(static_cast<KeySym>(static_cast<unsigned char>(c)));
}

void UserDesk::tap(unsigned long symbol, unsigned long modifier)
{
    const KeyCode code = XKeysymToKeycode(_display, symbol);
    const KeyCode held = modifier ? XKeysymToKeycode(_display, modifier) : 0;
    // Index 0 is the key's symbol without Shift. For 'A' it is 'a', so Shift is added; for 'a' it
    // matches and the code stays 0, which the loops skip.
    const KeyCode shift =
        XkbKeycodeToKeysym(_display, code, 0, 0) != symbol ? XKeysymToKeycode(_display, XK_Shift_L) : 0;
    for (const KeyCode down : {held, shift})
        if (down)
            XTestFakeKeyEvent(_display, down, True, CurrentTime);
    XTestFakeKeyEvent(_display, code, True, CurrentTime);
    XSync(_display, False);
    TestEnv::settle(30);
    XTestFakeKeyEvent(_display, code, False, CurrentTime);
    for (const KeyCode up : {shift, held})
        if (up)
            XTestFakeKeyEvent(_display, up, False, CurrentTime);
    XSync(_display, False);
    TestEnv::settle(30);
}

void UserDesk::press(unsigned long symbol)
{
    XTestFakeKeyEvent(_display, XKeysymToKeycode(_display, symbol), True, CurrentTime);
    XSync(_display, False);
}

void UserDesk::release(unsigned long symbol)
{
    XTestFakeKeyEvent(_display, XKeysymToKeycode(_display, symbol), False, CurrentTime);
    XSync(_display, False);
}

void UserDesk::hover(const QPoint& at)
{
    // Screen -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(_display, -1, at.x(), at.y(), CurrentTime);
    XSync(_display, False);
    TestEnv::settle(100);
}

void UserDesk::click(const QPoint& at)
{
    hover(at);
    clickHere();
}

void UserDesk::clickHere()
{
    XTestFakeButtonEvent(_display, Button1, True, CurrentTime);
    XSync(_display, False);
    TestEnv::settle(40);
    XTestFakeButtonEvent(_display, Button1, False, CurrentTime);
    XSync(_display, False);
    TestEnv::settle(60);
}

QImage UserDesk::grab(const QRect& area)
{
    const int screen = DefaultScreen(_display);
    const QRect whole(0, 0, DisplayWidth(_display, screen), DisplayHeight(_display, screen));
    // Clipped because XGetImage fails for a rectangle that reaches outside the root window. An
    // area wholly off the screen ends as a null image.
    const QRect part = area.isNull() ? whole : area & whole;
    if (part.isEmpty())
        return {};
    const ErrorsIgnored errors(_display);
    XImage* image =
        XGetImage(_display, DefaultRootWindow(_display), part.x(), part.y(), static_cast<unsigned>(part.width()),
                  static_cast<unsigned>(part.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(part.size(), QImage::Format_RGB32);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            out.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return out;
}

QRect UserDesk::onScreen(unsigned long window)
{
    const ErrorsIgnored errors(_display);
    XWindowAttributes attributes;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner is translated to the root. Either call fails if the window
    // has gone.
    if (!XGetWindowAttributes(_display, window, &attributes) ||
        !XTranslateCoordinates(_display, window, DefaultRootWindow(_display), 0, 0, &rootX, &rootY, &child))
        return {};
    return QRect(rootX, rootY, attributes.width, attributes.height) &
           QRect(0, 0, WidthOfScreen(attributes.screen), HeightOfScreen(attributes.screen));
}
