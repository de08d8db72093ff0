/*
 * Gives the base handler its desktop answers: window state, who owns the pointer, wheel steps,
 * shortcuts and paste. Window queries read _window and give false while it is null. Two things are
 * carried between events: scroll pixels not yet turned into a step, and a Control that a paste
 * pressed on the host and still has to release. Keys, text and pauses go out through the base's
 * send methods, so the order of those calls is the order the host sees.
 */
#include "events/WindowHandler_Mac.h"

#include "events/CursorCommander.h"
#include "events/IInputController.h"
#include "events/shortcuts/Shortcuts.h"
#include "net/Client.h"
#include "platform/mac/os/Keyboard.h"
#include "view/UIModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

Q_LOGGING_CATEGORY(windowMac, "Events.WindowMac")

namespace Core::Events {

namespace {

// Scan codes in the host's numbering: 29 is 0x1D, and the right Control is the same code as an
// extended key, 0xE000 | 0x1D = 0xE01D.
constexpr unsigned cLeftControl = 29;
constexpr unsigned cRightControl = 0xE01D;
// Limits only the events that make no step; a step made by a nonzero delta is logged at once.
constexpr qint64 cScrollLogEveryMs = 250;

int sign(float value)
{
    return (value > 0) - (value < 0);
}

} // namespace

std::unique_ptr<WindowHandler> WindowHandler::makeWindowHandler()
{
    return std::make_unique<WindowHandler_Mac>();
}

WindowHandler_Mac::WindowHandler_Mac()
    : WindowHandler(false)
{
}

void WindowHandler_Mac::processWindowState(QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange || !_window)
        return;
    // Other state changes, such as maximizing, leave this flag as it was and are dropped below.
    const bool minimized = _window->windowStates().testFlag(Qt::WindowMinimized);
    if (minimized == _wasMinimized)
        return;
    // The activity reported is the application's, not this window's; without a GUI application
    // object it is false.
    reportWindowActivity(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
                         QGuiApplication::applicationState() == Qt::ApplicationActive);
    _wasMinimized = minimized;
}

void WindowHandler_Mac::processMouseMove(QEvent* event)
{
    if (_pointerFromNative)
        return;
    // The cast is unchecked, so the caller may pass mouse events only.
    _recordMotion(static_cast<QMouseEvent*>(event)->localPos());
}

bool WindowHandler_Mac::checkMouseButton(QMouseEvent* event)
{
    // Middle and further buttons give false even while the native handler has the pointer.
    return _pointerFromNative && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
}

bool WindowHandler_Mac::isFullScreen()
{
    return _window && _window->visibility() == QWindow::FullScreen;
}

bool WindowHandler_Mac::isWindowVisible()
{
    return _window && !_window->windowStates().testFlag(Qt::WindowMinimized) && _window->isExposed();
}

bool WindowHandler_Mac::isReleaseCursor(QKeyEvent* event)
{
    // Only the press matches; the release of the same combination gives false.
    return event->type() == QEvent::KeyPress && _streamRuns() && _shortcuts &&
           _shortcuts->match(Shortcuts::ReleaseCursor, event->key(), static_cast<int>(event->modifiers()));
}

// Returns -1, 0 or 1, never a larger count, so a fast scroll shows as more events with a step
// rather than as a bigger step.
int WindowHandler_Mac::wheelDelta(QWheelEvent* event)
{
    const Qt::ScrollPhase phase = event->phase();
    const int pixelY = event->pixelDelta().y();
    const int angleY = event->angleDelta().y();
    int step = 0;
    if (phase == Qt::NoScrollPhase) {
        // A plain wheel steps once per event whatever the angle: 120 and 240 both give 1.
        step = sign(static_cast<float>(angleY));
    } else if (phase == Qt::ScrollUpdate) {
        // Trackpad pixels are gathered into steps; a turn of direction drops the remainder.
        const auto pixels = static_cast<float>(pixelY);
        // With 30 gathered, an update of -15 starts again from 0 and leaves -15, not 15. An update
        // of 0 pixels has no direction and keeps the remainder.
        if (_wheelAccumulator != 0.0f && sign(pixels) == -sign(_wheelAccumulator))
            _wheelAccumulator = 0.0f;
        // Two updates of 25 make 50: one step goes out and 10 stays for the next event.
        _wheelAccumulator += pixels;
        step = _wheelAccumulator >= cWheelStepPixels ? 1 : (_wheelAccumulator <= -cWheelStepPixels ? -1 : 0);
        // The clamp limits what one big update can leave behind: 100 pixels give one step and a
        // remainder of 60, cut to 40, so at most one more step follows after the fingers stop
        // pushing.
        _wheelAccumulator = std::clamp(_wheelAccumulator - static_cast<float>(step) * cWheelStepPixels,
                                       -cWheelStepPixels, cWheelStepPixels);
    } else {
        // Begin, end and the inertia after a swipe.
        _wheelAccumulator = 0.0f;
    }
    if (((pixelY != 0 || angleY != 0) && step != 0) || !_lastScrollLog.isValid() ||
        _lastScrollLog.elapsed() >= cScrollLogEveryMs) {
        _lastScrollLog.start();
        qCInfo(windowMac) << "[scroll-diag] phase" << phase << "src" << event->source() << "px" << pixelY << "ang"
                          << angleY << "gesture" << (phase != Qt::NoScrollPhase ? "true" : "false") << "accum"
                          << _wheelAccumulator << "step" << step;
    }
    return step;
}

bool WindowHandler_Mac::checkStatsCombs(QKeyEvent* event)
{
    // Further modifiers held along with these two do not prevent the match.
    return event->type() == QEvent::KeyPress && event->key() == Qt::Key_D &&
           event->modifiers().testFlag(Qt::ControlModifier) && event->modifiers().testFlag(Qt::ShiftModifier);
}

void WindowHandler_Mac::videoRecord()
{
    if (_controller)
        _controller->startClipRecord();
}

// The desktop here has no system full-screen gesture: the shortcut does it.
void WindowHandler_Mac::switchFullscreen()
{
    if (!_window)
        return;
    // The direction comes from the window's current visibility, not a stored flag, so it stays
    // right when full screen was entered or left some other way.
    if (isFullScreen())
        _window->showNormal();
    else
        _window->showFullScreen();
}

bool WindowHandler_Mac::filterCommonCombinations(QKeyEvent* event)
{
    using Platform::Mac::Os::Keyboard;
    // A Command key matches by itself whatever else is held; Escape needs the platform's control
    // modifier.
    return Keyboard::isCommandKey(event->key()) ||
           (event->key() == Qt::Key_Escape && event->modifiers().testFlag(Keyboard::controlModifier()));
}

// The host pastes with its own Control+V once it holds our text, and its keys stay the
// user's: the user's Control is already down there, and one the host was never told of
// (pressed while something covered the stream) is pressed for it and goes up with the user's.
void WindowHandler_Mac::checkClipboard(QKeyEvent* event)
{
    if (!_streamRuns())
        return;
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->key() == Qt::Key_Control && _pasteControl) {
        _pasteControl = false;
        // The user's key may map to another code, such as the right Control, whose release would
        // not lift the left Control the paste pressed. If it maps to the left one, no extra
        // release is sent.
        if (_mapper->mapVirtualKey(event) != static_cast<int>(cLeftControl))
            _sendKey(false, cLeftControl);
        return;
    }
    // Ignoring auto-repeat makes a held V send the clipboard once.
    if (!press || event->key() != Qt::Key_V || event->isAutoRepeat() ||
        !event->modifiers().testFlag(Qt::ControlModifier))
        return;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return;
    // Either Control already down on the host is enough. Without a client nothing is pressed, but
    // the text is still sent.
    if (_client && !_client->isKeyPressed(cLeftControl) && !_client->isKeyPressed(cRightControl)) {
        _sendKey(true, cLeftControl);
        _pasteControl = true;
        // The pause stands between the Control press and the text, since it holds back every later
        // send.
        _pauseSends(_sendPause);
    }
    _sendClipboard(mime->text());
}

int WindowHandler_Mac::mapKey(QKeyEvent* event)
{
    const int code = _mapper->mapVirtualKey(event);
    // The failure is only logged; the caller gets the code below 1 and must handle it.
    if (code < 1)
        qCWarning(windowEventHandler) << "Failed to find mapping for key: " << event->nativeVirtualKey();
    return code;
}

void WindowHandler_Mac::processFocusIn()
{
    if (_noOverlay() && _controller)
        _controller->updateMousePosition();
    // Applied again on each focus gain, overlay or not; a null window is ignored there.
    _impl.updateWindowProperties(_window);
}

void WindowHandler_Mac::processFocusOut()
{
}

} // namespace Core::Events
