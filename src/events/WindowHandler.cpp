/*
 * Turns the window's events into messages for the host. handleEvent lets the window state code
 * look first, drops what an overlay should receive, and passes the rest to the button, motion, key
 * and focus paths, which check that a stream runs and nothing covers it before they send input.
 * Motion goes out at once while the cursor shows, and is otherwise gathered in the _pending fields
 * until _flushTimer sends it. With long Escape enabled, _overlayTimer measures how long the key is
 * held. setController must run first for either timer to exist.
 */
#include "events/WindowHandler.h"

#include "events/CursorCommander.h"
#include "events/IInputController.h"
#include "events/shortcuts/Shortcuts.h"
#include "net/Client.h"
#include "net/Streamer.h"
#include "platform/Info.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QTimer>
#include <QWindow>

#include <algorithm>

Q_LOGGING_CATEGORY(windowEventHandler, "WindowEventHandler")

namespace Core::Events {

namespace {

// Host codes of the mouse buttons; -1 for a button the host has no code for.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 1;
    case Qt::BackButton:
        return 3;
    case Qt::ForwardButton:
        return 4;
    default:
        return -1;
    }
}

// The cast fails when there is no application object or it is not a GUI one, and the answer is
// then false.
bool applicationActive()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace

WindowHandler::WindowHandler(bool longEscEnabled)
    : _mapper(KeyboardMapper::makeMapper()),
      _longEscEnabled(longEscEnabled)
{
}

WindowHandler::~WindowHandler()
{
    // The timers belong to the controller object, which may outlive this handler.
    delete _overlayTimer.data();
    // Both pointers become null if the controller object has already deleted its timers, and
    // deleting null does nothing.
    delete _flushTimer.data();
}

// Creates both timers as children of the controller's object. Without a controller they have no
// parent, and the destructor alone frees them.
void WindowHandler::setController(IInputController* controller)
{
    _controller = controller;
    QObject* owner = controller ? controller->controllerObject() : nullptr;
    _overlayTimer = new QTimer(owner);
    _overlayTimer->setInterval(cOverlayTickMs);
    QObject::connect(_overlayTimer.data(), &QTimer::timeout, [this] { _updateOverlayTimer(); });
    _flushTimer = new QTimer(owner);
    _flushTimer->setInterval(_mouseSendDelay);
    QObject::connect(_flushTimer.data(), &QTimer::timeout, [this] { _flushMotion(); });
}

void WindowHandler::setLongEscEnabled(bool on)
{
    if (on && _overlayTimer) {
        _overlayTimer->setSingleShot(false);
        _overlayTimer->setInterval(cOverlayTickMs);
    }
    _longEscEnabled = on;
}

void WindowHandler::onMouseSendDelayChanged(std::chrono::milliseconds delay)
{
    if (!_flushTimer)
        return;
    // The interval is changed from the timer's own event loop, as a QTimer must be handled in its
    // own thread. With the timer as context, the call is dropped if the timer is deleted first.
    QTimer* timer = _flushTimer.data();
    QMetaObject::invokeMethod(
        timer, [timer, delay] { timer->setInterval(delay); }, Qt::QueuedConnection);
}

bool WindowHandler::_streamRuns() const
{
    return _model && _model->streamModel() && _model->streamModel()->streamStarted();
}

bool WindowHandler::_noOverlay() const
{
    return !_model || _model->noAnyOverlayVisible();
}

void WindowHandler::_sendKey(bool pressed, unsigned scancode)
{
    if (_client)
        _client->sendKey(pressed, scancode);
}

void WindowHandler::_sendClipboard(const QString& text)
{
    std::string utf8 = text.toStdString();
    if (utf8.size() > static_cast<size_t>(cMaxClipboardBytes)) {
        qCWarning(windowEventHandler) << "Clipboard text cut to" << cMaxClipboardBytes << "bytes of" << utf8.size();
        // Cut before a character, never inside one.
        size_t length = cMaxClipboardBytes;
        // utf8[length] is the first byte to be cut off. While it is a continuation byte (binary
        // 10xxxxxx), the cut moves back: a three-byte character that starts one byte before the
        // limit is dropped whole.
        while (length > 0 && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
            --length;
        utf8.resize(length);
    }
    if (_client)
        _client->sendClipboard(utf8);
}

void WindowHandler::_pauseSends(std::chrono::milliseconds pause)
{
    if (_client)
        _client->pauseSends(pause);
}

// Reports only changes, apart from the first call, which goes through because _activityReported is
// still false. A given value replaces the application's own state; an overlay makes the window
// count as not focused either way.
void WindowHandler::reportWindowActivity(std::optional<bool> active)
{
    const bool condition = active ? *active : applicationActive();
    const bool visible = isWindowVisible();
    const bool focused = condition && _noOverlay();
    if (_activityReported && visible == _lastVisible && focused == _lastActive)
        return;
    _activityReported = true;
    _lastVisible = visible;
    _lastActive = focused;
    if (_client)
        _client->sendWindowActivity(visible, focused);
}

bool WindowHandler::handleEvent(QObject*, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Close) {
        qCInfo(windowEventHandler) << "Close event caught";
        // The close is swallowed even without a controller. The pointer is freed before the
        // question appears, so the user can answer it.
        if (_controller) {
            _controller->redirectCursorToOverlay(true);
            _controller->showExitDialog();
        }
        return true;
    }
    processWindowState(event);
    // Under an overlay the mouse and wheel are left to it. Keys still pass because Escape has to
    // close the dialog, and focus and expose events because the host is told of window activity.
    const bool covered = _model && (_model->overlayVisible() || _model->timeoutVisible() || _model->exit_Visible());
    if (covered && type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn &&
        type != QEvent::FocusOut && type != QEvent::Expose)
        return false;

    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return _mouseButton(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        processMouseMove(event);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return _keyFlow(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        _onFocus(type == QEvent::FocusIn);
        return false;
    case QEvent::Wheel: {
        // Overlays not covered by the test above end up here, and the wheel is swallowed for them.
        if (!_noOverlay())
            return true;
        // A step of 0 (trackpad inertia, a gathered remainder) tells the host nothing.
        const int step = wheelDelta(static_cast<QWheelEvent*>(event));
        if (step != 0 && _client)
            _client->sendMouseWheel(-step);
        return true;
    }
    case QEvent::Expose:
        reportWindowActivity(applicationActive());
        return false;
    default:
        return false;
    }
}

// Returning false leaves the click to the window: when no stream runs, the window is being moved,
// something covers the stream, or checkMouseButton claims it.
bool WindowHandler::_mouseButton(QMouseEvent* event)
{
    if (!_streamRuns() || (_model && _model->mainWndMoving()) || !_noOverlay() || checkMouseButton(event))
        return false;
    QPointF inItem = event->localPos();
    if (_videoItem && _window)
        inItem = _videoItem->mapFromGlobal(_window->mapToGlobal(event->localPos().toPoint()));
    // In a window, a click above the picture belongs to the window itself; in full screen there is
    // no such area.
    if (!isFullScreen() && inItem.y() < 0)
        return false;
    const int code = buttonCode(event->button());
    if (code < 0)
        return false;
    if (_client)
        _client->sendMouseButton(event->type() != QEvent::MouseButtonRelease, code);
    return true;
}

void WindowHandler::_recordMotion(const QPointF& windowPos)
{
    if (!_streamRuns() || !_noOverlay() || (_model && _model->mainWndMoving()))
        return;
    QPointF local = windowPos;
    QSizeF size = _window ? QSizeF(_window->size()) : QSizeF();
    if (_videoItem) {
        local = _videoItem->mapFromScene(windowPos);
        size = _videoItem->size();
    }
    // Guards the divisions below against an item that has no size yet.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // The position is sent as a fraction of the item: 480 in a width of 1920 gives 0.25, and a
    // point beyond the right edge gives 1.
    const auto x = static_cast<float>(std::clamp(local.x() / size.width(), 0.0, 1.0));
    const auto y = static_cast<float>(std::clamp(local.y() / size.height(), 0.0, 1.0));
    const QPoint position = local.toPoint();
    QPoint delta;
    // Called before the visibility test, so the cursor object follows the pointer in both modes.
    if (_cursor)
        delta = _cursor->moveTo(position);
    if (!_cursor || _cursor->isVisible()) {
        if (_streamer)
            _streamer->sendCursorPosition(x, y, 0, 0, true);
        if (_client)
            _client->sendCursorPosition(x, y, 0, 0, true);
        return;
    }
    // The newest position replaces the old one while the deltas add up: moves of (3, 0) and (4,
    // -1) leave as one (7, -1).
    _motionPending = true;
    _pendingX = x;
    _pendingY = y;
    _pendingDx += delta.x();
    _pendingDy += delta.y();
    // A running timer is not restarted, as continuous movement would then keep pushing the send
    // back.
    if (_flushTimer && !_flushTimer->isActive())
        _flushTimer->start();
}

void WindowHandler::_flushMotion()
{
    // A tick with nothing gathered stops the timer, and the next recorded motion starts it again.
    if (!_motionPending) {
        _flushTimer->stop();
        return;
    }
    if (_streamer)
        _streamer->sendCursorPosition(_pendingX, _pendingY, _pendingDx, _pendingDy, false);
    if (_client)
        _client->sendCursorPosition(_pendingX, _pendingY, _pendingDx, _pendingDy, false);
    _motionPending = false;
    _pendingDx = 0;
    _pendingDy = 0;
}

// Tries the local uses of a key in order (Escape, shortcuts, statistics, common combinations) and
// sends to the host only what is left. Each path returns true, so a key counts as handled even
// when it is dropped.
bool WindowHandler::_keyFlow(QKeyEvent* event)
{
    using namespace Shortcuts;
    const bool press = event->type() == QEvent::KeyPress;
    const bool repeat = event->isAutoRepeat();
    const int key = event->key();
    const int modifiers = static_cast<int>(event->modifiers());
    bool shortEscape = false;

    if (!_longEscEnabled) {
        if (isReleaseCursor(event)) {
            _showOverlay(!(_model && _model->overlayVisible()));
            return true;
        }
        const bool overlay = _controller && _controller->streamingOverlayVisible();
        if (press && key == Qt::Key_Escape && !repeat && (overlay || (_model && _model->exit_Visible()))) {
            // The exit question freed the pointer when it was shown, so it is given back here.
            // With the streaming overlay open this step is left out.
            if (!overlay)
                _controller->redirectCursorToOverlay(false);
            _controller->closeFrontDialog();
            return true;
        }
    } else if (_overlayTimer) {
        // The press is held back from the host, since only its length tells whether it is a plain
        // Escape or a request for the overlay.
        if (press && key == Qt::Key_Escape && !repeat && _streamRuns() && !(_model && _model->overlayVisible())) {
            _overlayHold = 0;
            _overlayClock.start();
            _escapePressedAt = event->timestamp();
            _overlayTimer->start();
            return true;
        }
        // An active timer means the overlay has not been opened by this hold. After it has, the
        // timer is stopped and the release skips this branch.
        if (!press && key == Qt::Key_Escape && _overlayTimer->isActive() && !repeat) {
            _overlayTimer->stop();
            // The events' own times, when they carry them, leave out how late they were handled.
            const bool stamped = _escapePressedAt && event->timestamp() >= _escapePressedAt;
            // For a press stamped 5000 and a release stamped 5120 the hold is 120 ms, however late
            // the two events were handled.
            _overlayHold = stamped ? static_cast<int>(event->timestamp() - _escapePressedAt)
                                   : static_cast<int>(_overlayClock.elapsed());
            if (_model)
                _model->setOverlayTimer(0);
            // Too long for a plain Escape but too short for the overlay: the key is dropped.
            if (_overlayHold > cShortEscapeMs)
                return true;
            shortEscape = true;
        }
    }

    if (press && _shortcuts) {
        if (_shortcuts->match(FullScreen, key, modifiers)) {
            qCDebug(windowEventHandler) << "Switch fullscreen, cursor was:" << (_cursor && _cursor->isCursorClipped());
            switchFullscreen();
            return true;
        }
        if (_shortcuts->match(RecordClip, key, modifiers)) {
            qCDebug(windowEventHandler) << "Clip record";
            videoRecord();
            return true;
        }
        // Held down, the microphone shortcut toggles once and its repeats go nowhere.
        if (_shortcuts->match(Microphone, key, modifiers)) {
            if (!repeat && _controller)
                _controller->toggleMicByShortcut();
            return true;
        }
    }

    if (checkStatsCombs(event)) {
        if (VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr) {
            stream->setShowStats(!stream->showStats());
            if (_controller)
                _controller->enableRemoteDebug(stream->showStats(), false);
        }
        return true;
    }
    if (filterCommonCombinations(event))
        return true;
    // Key repeat can arrive as release and press pairs. Dropping the repeated releases lets the
    // host see a held key as repeated presses.
    if (!_noOverlay() || (repeat && !press) || !_streamRuns())
        return true;

    if (shortEscape) {
        qCDebug(windowEventHandler) << "Send special ESC press";
        // The press was held back while it was timed, so both halves go out now, with a pause
        // between them.
        _sendKey(true, 1);
        _pauseSends(_sendPause);
        _sendKey(false, 1);
        return true;
    }
    checkClipboard(event);
    // While the hold is being timed the host has not had the first press, so its repeats stay here
    // too.
    if (_longEscEnabled && press && repeat && key == Qt::Key_Escape && _overlayTimer && _overlayTimer->isActive())
        return true;
    // A key without a scan code would reach the host as a different key: it stays here.
    const int code = mapKey(event);
    if (code < 1)
        return true;
    _sendKey(press, static_cast<unsigned>(code));
    return true;
}

void WindowHandler::_onFocus(bool in)
{
    // Sent before the overlay test, so the host learns of a focus change even with a dialog open.
    reportWindowActivity(in);
    if (!_noOverlay())
        return;
    if (in) {
        qCInfo(windowEventHandler) << "Focus In event, clipping cursor and request states";
        if (!_streamRuns())
            return;
        processFocusIn();
        if (_cursor)
            _cursor->restoreCursorClipping();
        // The devices and the layout are announced again, since the layout may have changed while
        // the window was out of focus.
        if (_client) {
            _client->sendKeyboardConnected();
            _client->sendMouseConnected();
            _client->sendKeyboardLayout(Core::Sys::Info::currentKeyboardLayout());
            _client->sendCursorMissedDefault();
        }
        return;
    }
    qCInfo(windowEventHandler) << "Focus Out event, reset clipping";
    if (_cursor) {
        // Must come before clipping is turned off, or the state restored at the next focus would
        // be off.
        _cursor->rememberCursorClipping();
        _cursor->setCursorClipping(false);
    }
    processFocusOut();
    // Behind any paste still under way, so nothing it presses stays down.
    if (_streamRuns() && _client)
        _client->releasePressedKeys(true);
}

void WindowHandler::_showOverlay(bool show)
{
    if (_controller)
        _controller->showStreamingOverlay(show);
}

// Shows the hold's progress through the model on each tick. Past the limit it opens the overlay
// and stops the timer, so the release that follows is not taken for a short Escape.
void WindowHandler::_updateOverlayTimer()
{
    _overlayHold = static_cast<int>(_overlayClock.elapsed());
    if (_model)
        _model->setOverlayTimer(_overlayHold);
    if (_overlayHold > cOverlayHoldMs) {
        _showOverlay(true);
        _overlayTimer->stop();
        _overlayHold = 0;
        if (_model)
            _model->setOverlayTimer(0);
    }
}

} // namespace Core::Events
