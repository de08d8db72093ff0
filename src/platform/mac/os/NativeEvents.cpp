/*
 * Reads pointer and keyboard notices from a private X connection and feeds them into Qt's native
 * event filters. A socket notifier calls _read(), which drains the queue and hands raw input to
 * _onRaw(), core motion to _onCoreMotion() and layout notices to a settle timer. Input becomes a
 * NativeEvent on the stack that deliver() passes through the filters synchronously; a decoupled
 * cursor is then warped back to _anchor. _echo carries the distance of warps into the next motion
 * event, and _lastCore is the position the next core motion is measured from. The application
 * object has to exist before the first use, because the constructor reads the platform name and
 * connects to its signals.
 */
#include "platform/mac/os/NativeEvents.h"

#include "platform/mac/os/Keyboard.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cmath>

Q_LOGGING_CATEGORY(nativeEvents, "vtrl.os.events")

namespace Platform::Mac::Os {

namespace {

// X pixels per point.
double pixelRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

bool applicationActive()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace

NativeEvents* NativeEvents::instance()
{
    // Nothing here deletes the object. Quitting only drops the notifier, so the display is no
    // longer read while late callers still get a valid pointer.
    static NativeEvents* events = [] {
        auto* made = new NativeEvents;
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, made, [made] { made->_notifier.reset(); });
        return made;
    }();
    return events;
}

NativeEvents::NativeEvents()
    : _keyboardSettle(new QTimer(this))
{
    // Each notice restarts the timer, so notices at 0, 10 and 30 ms lead to a single check at
    // about 70 ms.
    _keyboardSettle->setSingleShot(true);
    _keyboardSettle->setInterval(40);
    // The server also renews the keymap when another device starts typing: only a new
    // source is a change.
    connect(_keyboardSettle, &QTimer::timeout, this, [this] {
        const QString source = Keyboard::currentSource().identifier;
        if (source == _lastSource)
            return;
        _lastSource = source;
        if (_keyboardChanged)
            _keyboardChanged();
    });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { _onApplicationState(state == Qt::ApplicationActive); });
    }
    // On another platform the display is not even opened. _display then stays null, which the
    // pointer calls test for, while the activation events connected above are still delivered.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !(_display = XOpenDisplay(nullptr))) {
        qCInfo(nativeEvents) << "No X display: no native pointer events or layout notices";
        return;
    }
    _root = DefaultRootWindow(_display);

    // The version is passed in and out: 2.2 is asked for, and the server writes back what it will
    // speak.
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 2;
    // Raw events reach every client from 2.1 on, grabs or not.
    if (XQueryExtension(_display, "XInputExtension", &_xiOpcode, &event, &error) &&
        XIQueryVersion(_display, &major, &minor) == Success && (major > 2 || (major == 2 && minor >= 1))) {
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        // Selecting on the master devices avoids a second copy of the same input from the physical
        // device behind each one.
        XIEventMask mask{XIAllMasterDevices, sizeof(bits), bits};
        XISetMask(bits, XI_RawMotion);
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
        _rawMotion = XISelectEvents(_display, _root, &mask, 1) == Success;
    }
    if (!_rawMotion)
        qCInfo(nativeEvents) << "No raw motion from the display: relative motion is measured against warps";

    int opcode = 0;
    int xkbError = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (XkbQueryExtension(_display, &opcode, &_xkbEvent, &xkbError, &xkbMajor, &xkbMinor)) {
        // State notices are narrowed to group changes; otherwise pressing a modifier such as Shift
        // would also restart the settle timer.
        const unsigned long events = XkbNewKeyboardNotifyMask | XkbNamesNotifyMask;
        XkbSelectEvents(_display, XkbUseCoreKbd, events, events);
        XkbSelectEventDetails(_display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
    }
    // The selections above only sit in Xlib's output buffer until flushed, and the notifier waits
    // for input without sending them.
    XFlush(_display);
    // Taken as the baseline, so the first notice is compared with the layout at start and not with
    // an empty string.
    _lastSource = Keyboard::currentSource().identifier;
    _notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(_display), QSocketNotifier::Read);
    connect(_notifier.get(), &QSocketNotifier::activated, this, &NativeEvents::_read);
}

NativeEvents::~NativeEvents()
{
    // The notifier goes first so that it does not watch a descriptor that is already closed.
    _notifier.reset();
    if (_display)
        XCloseDisplay(_display);
}

void NativeEvents::setKeyboardChangedCallback(std::function<void()> callback)
{
    _keyboardChanged = std::move(callback);
}

void NativeEvents::setKeyboardSettleMs(int ms)
{
    _keyboardSettle->setInterval(ms);
}

bool NativeEvents::deliver(NativeEvent& event)
{
    // The filters get a pointer to the caller's event, valid only during this call. fromRawData()
    // copies nothing, and 19 is the length of cEventType, so the two must change together.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    long result = 0;
    return dispatcher && dispatcher->filterNativeEvent(QByteArray::fromRawData(cEventType, 19), &event, &result);
}

void NativeEvents::associateMouseAndCursor(bool associated)
{
    // A repeated call must not move the anchor: it is the place where the cursor was when
    // decoupling began.
    if (associated == _associated)
        return;
    _associated = associated;
    if (!associated) {
        _anchor = cursorLocation();
        _selectCoreMotion();
    }
}

// With the cursor at (100, 100), a warp to (150, 90) adds (50, -10) to the next motion event;
// several warps before that event add up. The distance has to be measured before _warp() moves the
// cursor.
void NativeEvents::warpCursor(const QPointF& to)
{
    if (!_display)
        return;
    // Quartz counts a warp into the next event's deltas; the server's raw motion does not.
    _echo += to - cursorLocation();
    _warp(to);
}

void NativeEvents::_warp(const QPointF& to)
{
    const double ratio = pixelRatio();
    XWarpPointer(_display, None, _root, 0, 0, 0, 0, static_cast<int>(std::lround(to.x() * ratio)),
                 static_cast<int>(std::lround(to.y() * ratio)));
    XFlush(_display);
    _anchor = to;
    // The server reports a warp as ordinary core motion. With the target already stored here in
    // pixels, that report gives a zero delta and _onCoreMotion() drops it.
    _lastCore = QPoint(static_cast<int>(std::lround(to.x() * ratio)), static_cast<int>(std::lround(to.y() * ratio)));
}

QPointF NativeEvents::cursorLocation() const
{
    if (!_display)
        return {};
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    // This waits for the server's reply, and requests are handled in order, so a warp sent just
    // before is already reflected.
    XQueryPointer(_display, _root, &root, &child, &x, &y, &winX, &winY, &mask);
    const double ratio = pixelRatio();
    return {x / ratio, y / ratio};
}

void NativeEvents::_read()
{
    // Events that Xlib has already queued no longer make the socket readable, so stopping early
    // could leave them waiting for the next traffic.
    while (XPending(_display) > 0) {
        XEvent event;
        XNextEvent(_display, &event);
        if (event.type == GenericEvent && event.xcookie.extension == _xiOpcode) {
            if (XGetEventData(_display, &event.xcookie)) {
                _onRaw(&event.xcookie);
                XFreeEventData(_display, &event.xcookie);
            }
        } else if (event.type == MotionNotify) {
            _onCoreMotion(event.xmotion.x_root, event.xmotion.y_root);
        } else if (_xkbEvent >= 0 && event.type == _xkbEvent) {
            _keyboardSettle->start();
        }
    }
}

void NativeEvents::_onRaw(void* data)
{
    const auto* cookie = static_cast<XGenericEventCookie*>(data);
    if (!applicationActive())
        return;
    const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
    NativeEvent event;
    event.time = std::chrono::steady_clock::now();
    event.window = QGuiApplication::focusWindow();
    if (cookie->evtype == XI_RawMotion) {
        // The device's own motion, before acceleration.
        const double* value = raw->raw_values;
        // The mask length is in bytes, hence the 8. Values are packed, one per set bit: if only
        // axis 1 is set, the first value is the vertical one, so the pointer advances only for
        // axes that are present.
        for (int axis = 0; axis < raw->valuators.mask_len * 8 && axis < 2; ++axis) {
            if (!XIMaskIsSet(raw->valuators.mask, axis))
                continue;
            (axis == 0 ? event.deltaX : event.deltaY) = *value++ / pixelRatio();
        }
        // The echo is spent on one event and cleared, otherwise the same warp would be counted
        // again.
        event.deltaX += _echo.x();
        event.deltaY += _echo.y();
        _echo = QPointF();
        event.type = NativeEvent::MouseMoved;
    } else if (raw->detail == Button1 || raw->detail == Button3) {
        const bool down = cookie->evtype == XI_RawButtonPress;
        if (raw->detail == Button1)
            event.type = down ? NativeEvent::LeftMouseDown : NativeEvent::LeftMouseUp;
        else
            event.type = down ? NativeEvent::RightMouseDown : NativeEvent::RightMouseUp;
    } else {
        // The middle button and the wheel, which X reports as buttons from 4 up, end here.
        return;
    }
    deliver(event);
    // Tested after delivery, since a filter may have coupled the cursor or moved the anchor.
    // _warp() is used because this return to the anchor must leave no echo.
    if (event.type == NativeEvent::MouseMoved && !_associated)
        _warp(_anchor);
}

void NativeEvents::_onCoreMotion(int x, int y)
{
    const QPoint at(x, y);
    // The first position after a new selection only sets the baseline. Later ones are stored even
    // when no event follows, so motion made while inactive does not show up as a jump. At a ratio
    // of 2, going from 100 to 110 pixels gives 5 points.
    const QPoint delta = _haveCore ? at - _lastCore : QPoint();
    _lastCore = at;
    _haveCore = true;
    if (_rawMotion || delta.isNull() || !applicationActive())
        return;
    NativeEvent event;
    event.type = NativeEvent::MouseMoved;
    event.time = std::chrono::steady_clock::now();
    event.window = QGuiApplication::focusWindow();
    event.deltaX = delta.x() / pixelRatio() + _echo.x();
    event.deltaY = delta.y() / pixelRatio() + _echo.y();
    _echo = QPointF();
    deliver(event);
    // The warp's own motion then measures nothing.
    if (!_associated)
        _warp(_anchor);
}

void NativeEvents::_onApplicationState(bool active)
{
    // The server's focus can reach a window after it was hidden (taken to the tray): that
    // activates nothing the user asked for.
    QWindow* focus = QGuiApplication::focusWindow();
    if (active && (!focus || !focus->isVisible()))
        return;
    // Another window may have the focus than at the last selection, so core motion is moved over
    // to it here.
    if (active)
        _selectCoreMotion();
    NativeEvent event;
    event.type = NativeEvent::AppKitDefined;
    event.subtype = active ? NativeEvent::ApplicationActivated : NativeEvent::ApplicationDeactivated;
    event.time = std::chrono::steady_clock::now();
    // This can be null on deactivation, so filters have to accept an event without a window.
    event.window = focus;
    deliver(event);
}

// Without raw motion, the pointer's motion over the focus window is read on this
// connection beside the toolkit's own.
void NativeEvents::_selectCoreMotion()
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!_display || _rawMotion || !window || window->winId() == _coreWindow)
        return;
    _coreWindow = window->winId();
    // Event masks are kept per client, so this leaves the toolkit's own selection on its
    // connection as it was.
    XSelectInput(_display, _coreWindow, PointerMotionMask);
    XFlush(_display);
    _haveCore = false;
}

} // namespace Platform::Mac::Os
