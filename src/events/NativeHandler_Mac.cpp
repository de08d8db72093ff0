/*
 * Feeds the host with mouse motion, left and right buttons and the keyboard layout, taken from
 * macOS events before the toolkit sees them. nativeEventFilter handles activation first; then,
 * while a stream runs with no overlay, it passes motion to _relative when the cursor is hidden and
 * to _absolute otherwise, and both end in _sendPosition. Absolute mode pins the cursor at the
 * picture's edge by warping it, and _compensation carries that jump into the deltas that follow,
 * in either mode. updateMouse, enableRealMouse and streamStarted reset this state when the pointer
 * changes hands.
 */
#include "events/NativeHandler_Mac.h"

#include "events/CursorCommander.h"
#include "net/Client.h"
#include "net/Streamer.h"
#include "platform/Info.h"
#include "platform/mac/os/Application.h"
#include "platform/mac/os/NativeEvents.h"
#include "platform/mac/os/Window.h"
#include "video/GLUnderItem.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(nativeHandler, "vtrl.events.native")

namespace Core::Events {

using Platform::Mac::Os::NativeEvent;
namespace Os = Platform::Mac::Os;

namespace {

// Presentation while streaming: no Dock, no menu bar, no Apple menu, no hiding, no cursor
// location assistance; full screen on top when the window is.
constexpr unsigned long cStreamPresentation = 0x111A;
constexpr unsigned long cFullScreenPresentation = 0x400;

// Movement with a button held arrives as a drag type; without those types motion would stop during
// a drag.
bool isMotion(int type)
{
    return type == NativeEvent::MouseMoved || type == NativeEvent::LeftMouseDragged ||
           type == NativeEvent::RightMouseDragged || type == NativeEvent::OtherMouseDragged;
}

QPointF clampTo(const QPointF& p, double left, double top, double right, double bottom)
{
    return {std::clamp(p.x(), left, right), std::clamp(p.y(), top, bottom)};
}

} // namespace

std::unique_ptr<NativeHandler> NativeHandler::makeNativeHandler()
{
    return std::make_unique<NativeHandler_Mac>();
}

NativeHandler_Mac::NativeHandler_Mac()
    : _os(Os::NativeEvents::instance())
{
}

NativeHandler_Mac::~NativeHandler_Mac()
{
    // The callback captures this and the events object is not owned here, so it must be cleared
    // before the handler goes.
    _os->setKeyboardChangedCallback(nullptr);
    // The mouse and the system cursor go back to the desktop.
    if (_cursorHidden && _cursor)
        _cursor->setPinned(false);
    _os->associateMouseAndCursor(true);
}

void NativeHandler_Mac::init()
{
    // The system's notice is sent even when the layout is the one sent last.
    _os->setKeyboardChangedCallback([this] { sendKeyboardChanged(false); });
}

// nativeEventFilter and enableRealMouse both ask this, so the cursor is cut off from the mouse
// only when native events drive the host.
bool NativeHandler_Mac::capturesPointer() const
{
    return _pointerCapture && _os->connected();
}

bool NativeHandler_Mac::_streamRuns() const
{
    return _model && _model->isStreamStarted();
}

bool NativeHandler_Mac::_noOverlay() const
{
    return !_model || _model->noAnyOverlayVisible();
}

bool NativeHandler_Mac::_overlayVisible() const
{
    return _model && _model->overlayVisible();
}

// Returns true for the motion and buttons taken over here, which keeps the toolkit from making
// mouse events of them as well. Activation events are acted on but passed along.
bool NativeHandler_Mac::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != Os::NativeEvents::cEventType || !message)
        return false;
    const auto& event = *static_cast<const NativeEvent*>(message);
    const bool activation =
        event.type == NativeEvent::AppKitDefined && event.subtype == NativeEvent::ApplicationActivated;
    VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
    // Comes before the _started test, so activation raises the window outside the streaming page
    // even while the handler is stopped.
    if (activation && _window && stream && !stream->streamPageOn())
        Os::Window::bringToFront(_window);
    if (!_started || _overlayVisible())
        return false;
    if (event.type == NativeEvent::AppKitDefined || event.type == NativeEvent::SystemDefined ||
        event.type == NativeEvent::ApplicationDefined) {
        _activation(event);
        return false;
    }
    if (!_streamRuns() || !_noOverlay() || !capturesPointer())
        return false;
    if (isMotion(event.type)) {
        if (_cursor && !_cursor->isVisible())
            _relative(event);
        else
            _absolute(event);
        return true;
    }
    if (event.type >= NativeEvent::LeftMouseDown && event.type <= NativeEvent::RightMouseUp) {
        const bool pressed = event.type == NativeEvent::LeftMouseDown || event.type == NativeEvent::RightMouseDown;
        // Relies on the type order left down, left up, right down, right up: types up to
        // LeftMouseUp give 0, the others 2.
        const int button = event.type <= NativeEvent::LeftMouseUp ? 0 : 2;
        if (_client)
            _client->sendMouseButton(pressed, button);
        return true;
    }
    return false;
}

void NativeHandler_Mac::_activation(const NativeEvent& event)
{
    if (event.subtype == NativeEvent::ApplicationDeactivated) {
        enableRealMouse(true);
    } else if (event.subtype == NativeEvent::ApplicationActivated) {
        if (_noOverlay())
            enableRealMouse(false);
        sendKeyboardChanged(true);
    }
    if (event.type != NativeEvent::AppKitDefined || !_window)
        return;
    // The cursor may have moved while another application was in front; taking its position again
    // keeps that travel out of the next delta.
    if (event.subtype == NativeEvent::ApplicationActivated)
        updateMouse(false);
    if (!_streamRuns()) {
        const unsigned long style = Os::Window::styleMask(_window);
        // A window that already has either style is left alone, so the mask is not rewritten on
        // later events.
        if (!(style & (Os::Window::FullScreen | Os::Window::FullSizeContentView))) {
            Os::Window::setStyleMask(_window, (style & ~Os::Window::Resizable) | Os::Window::Titled |
                                                  Os::Window::FullSizeContentView);
            Os::Window::hideTitle(_window);
            Os::Window::hideZoomButton(_window);
        }
    } else if (event.subtype == NativeEvent::ApplicationActivated) {
        const bool fullScreen = _window->visibility() == QWindow::FullScreen;
        // In full screen the two masks combine to 0x111A | 0x400 = 0x151A.
        Os::Application::setPresentationOptions(cStreamPresentation | (fullScreen ? cFullScreenPresentation : 0));
        Os::Window::bringToFront(_window);
        if (_noOverlay())
            _os->associateMouseAndCursor(false);
    }
}

void NativeHandler_Mac::_relative(const NativeEvent& event)
{
    _os->associateMouseAndCursor(false);
    // A warp's jump can show up in a later delta: with a compensation of 100 and a delta of 102,
    // the hand moved 2.
    QPointF d(event.deltaX - _compensation.x(), event.deltaY - _compensation.y());
    bool spike = false;
    // Unset, the last warp was long ago (the difference itself would overflow).
    if (_lastWarp == Clock::time_point::min() || event.time - _lastWarp > cSpikeGuard) {
        // A remainder much larger than the delta means the jump was not in it. With a compensation
        // of 100 and a delta of 2, d is -98, and 98 > 3 * 2 + 60 = 66 makes it a spike.
        spike = std::abs(d.x()) > 3 * std::abs(event.deltaX) + 60 || std::abs(d.y()) > 3 * std::abs(event.deltaY) + 60;
    }
    if (spike) {
        // At most four events in a row are taken for the warp's echo.
        if (_spikes == 3)
            _resetCompensation();
        else
            ++_spikes;
        d = QPointF();
    } else {
        // The jump has now been taken out and must not be subtracted again.
        _resetCompensation();
    }
    d *= static_cast<double>(_mouseSense);
    if (!_mouseBatching) {
        _sendPosition(0.5, 0.5, static_cast<int>(d.x()), static_cast<int>(d.y()), false);
        return;
    }
    // The first batched event starts the interval. Measured from max(), the elapsed time would
    // stay below the delay and nothing would be sent.
    if (_lastFlush == Clock::time_point::max())
        _lastFlush = event.time;
    _accumulated += d;
    if (event.time - _lastFlush < _mouseSendDelay)
        return;
    const int dx = static_cast<int>(_accumulated.x());
    const int dy = static_cast<int>(_accumulated.y());
    _sendPosition(0.5, 0.5, dx, dy, false);
    // Whole points go out and the fraction waits: of 2.7 gathered, 2 is sent and 0.7 kept, so slow
    // movement still adds up.
    _accumulated -= QPointF(dx, dy);
    _lastFlush = event.time;
}

QRectF NativeHandler_Mac::_picture() const
{
    auto* item = qobject_cast<Core::UI::GLUnderItem*>(_view);
    if (!item || !_window)
        return {};
    // The viewport is in device pixels, the result in points. With a ratio of 2, a window 700 high
    // and a viewport 1000 high at y 100, h is 500 and py is 700 - 50 - 500 = 150.
    const double s = _window->devicePixelRatio();
    const double w = std::round(item->_viewportSize.width() / s);
    const double h = std::round(item->_viewportSize.height() / s);
    // Not a picture yet: a position inside it would be a division by zero.
    if (w <= 0 || h <= 0)
        return {};
    const double px = std::round(item->_viewportPos.x() / s);
    // The viewport counts from the window's bottom, the desktop from its top.
    const double py = _window->height() - std::round(item->_viewportPos.y() / s) - h;
    const QPoint origin = _window->geometry().topLeft();
    return {px + origin.x(), py + origin.y(), w, h};
}

// Unpinned, the position is read from the system cursor. Pinned, the cursor is held near the edge,
// so the position is tracked by adding deltas to _lastPosition.
void NativeHandler_Mac::_absolute(const NativeEvent& event)
{
    // The first absolute motion after a stream start is dropped; updateMouse has already taken the
    // starting point.
    if (_streamStartFlag) {
        _streamStartFlag = false;
        return;
    }
    const QRectF picture = _picture();
    if (picture.isEmpty())
        return;
    const double left = picture.left();
    const double top = picture.top();
    const double right = picture.left() + picture.width();
    const double bottom = picture.top() + picture.height();
    QPointF position;
    if (!_pinned) {
        _os->associateMouseAndCursor(true);
        const QPointF location = _os->cursorLocation();
        position = clampTo(location, left, top, right - 1, bottom - 1);
        // The target differs from the location when the cursor is outside the picture or in its
        // outermost points. For a picture from 100 to 900, a cursor at 899 gets target 897 and
        // compensation -2.
        const QPointF target = clampTo(position, left + 2, top + 2, right - 3, bottom - 3);
        _resetCompensation();
        if (target != location) {
            _os->associateMouseAndCursor(false);
            _os->warpCursor(target);
            _compensation = target - location;
            _lastWarp = event.time;
            _pinned = true;
            VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
            if (stream && stream->pinCursorW() > 0 && _cursor) {
                _cursor->setPinned(true);
                _cursorHidden = true;
                stream->setPinCursorOn(true);
            }
        }
    } else {
        const QPointF q = _lastPosition + QPointF(event.deltaX, event.deltaY) - _compensation;
        _compensation = QPointF();
        position = clampTo(q, left, top, right - 1, bottom - 1);
        // Release needs more distance from the edges than pinning does, so the pin does not
        // flicker. For a picture from 100 to 900, x must lie between 110 and 889.
        if (left + 10 < q.x() && q.x() < right - 11 && top + 10 < q.y() && q.y() < bottom - 11) {
            // The cursor moves to the tracked position before the mouse drives it again; otherwise
            // it would go on from the place where it was pinned.
            _os->warpCursor(position);
            resetVisPin();
            _os->associateMouseAndCursor(true);
        }
    }
    VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
    if (_pinned && stream && _window) {
        stream->setPinCursorX(static_cast<float>(position.x() - _window->x()));
        stream->setPinCursorY(static_cast<float>(position.y() - _window->y()));
    }
    const QPointF d = position - _lastPosition;
    if (!d.isNull()) {
        // The position goes out as a fraction of the picture: x 300 in a picture from 100, 800
        // wide, gives 0.25. An unchanged position sends nothing.
        _sendPosition(static_cast<float>((position.x() - left) / picture.width()),
                      static_cast<float>((position.y() - top) / picture.height()), static_cast<int>(d.x()),
                      static_cast<int>(d.y()), true);
    }
    _lastPosition = position;
}

void NativeHandler_Mac::_sendPosition(double x, double y, int dx, int dy, bool absolute)
{
    if (_streamer)
        _streamer->sendCursorPosition(x, y, dx, dy, absolute);
    if (_client)
        _client->sendCursorPosition(x, y, dx, dy, absolute);
}

void NativeHandler_Mac::_resetCompensation()
{
    _compensation = QPointF();
    _spikes = 0;
}

// Ends the pin without joining mouse and cursor again; that is left to the caller.
void NativeHandler_Mac::resetVisPin()
{
    if (!_pinned)
        return;
    _pinned = false;
    if (_cursorHidden) {
        _cursorHidden = false;
        _cursor->setPinned(false);
    }
    if (VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr)
        stream->setPinCursorOn(false);
}

// Makes the present cursor position the base for the next absolute delta and drops any pin or
// pending jump measured from the old one.
void NativeHandler_Mac::updateMouse(bool)
{
    _lastPosition = _os->cursorLocation();
    resetVisPin();
    _resetCompensation();
}

void NativeHandler_Mac::enableRealMouse(bool on)
{
    qCDebug(nativeHandler) << "Associate mouse" << (on ? "true" : "false");
    resetVisPin();
    if (on)
        _resetCompensation();
    // Without the native pointer the window's own pointer events drive the host: the cursor
    // must keep following the mouse.
    _os->associateMouseAndCursor(on || !capturesPointer());
}

void NativeHandler_Mac::streamStarted(bool started)
{
    qCDebug(nativeHandler) << "Stream started:" << started;
    if (started) {
        qCDebug(nativeHandler) << "  Updating mouse";
        updateMouse(false);
        // A flag still set means a repeated start notice with no absolute motion in between, so
        // the layout is not tried again.
        if (!_streamStartFlag)
            sendKeyboardChanged(true);
        _streamStartFlag = true;
        enableRealMouse(!_noOverlay());
        return;
    }
    // A window still in full screen keeps its presentation options after the stream ends.
    if (!_window || _window->visibility() != QWindow::FullScreen)
        Os::Application::setPresentationOptions(0);
    _streamStartFlag = false;
    enableRealMouse(true);
}

void NativeHandler_Mac::sendKeyboardChanged(bool onlyIfChanged)
{
    if (!_noOverlay())
        return;
    const std::uint32_t layout = Core::Sys::Info::currentKeyboardLayout();
    if (onlyIfChanged && layout == _lastKeyboardLayout)
        return;
    if (_client && _streamRuns() && QGuiApplication::applicationState() == Qt::ApplicationActive) {
        _client->sendKeyboardLayout(layout);
        // A layout switch made with Control held must not leave it down on the host.
        _client->sendKey(false, 29);
        // Recorded only when sent, so a layout held back while the application was inactive still
        // counts as changed at the next activation.
        _lastKeyboardLayout = layout;
    }
}

} // namespace Core::Events
