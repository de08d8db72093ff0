#pragma once

#include "events/EventHandler.h"
#include "events/KeyboardMapper.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(windowEventHandler)

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QObject;
class QQuickItem;
class QWheelEvent;

namespace Core::Events {

class IInputController;

// Decides for each event of the stream window whether and how it reaches the remote
// machine, and runs the client's own key combinations. GUI thread only.
class WindowHandler : public EventHandler
{
public:
    explicit WindowHandler(bool longEscEnabled);
    ~WindowHandler() override;

    static std::unique_ptr<WindowHandler> makeWindowHandler();

    void setController(IInputController* controller);
    void setVideoItem(QQuickItem* item) { _videoItem = item; }
    // While the native handler reads the pointer, motion and the left and right buttons
    // are its own.
    void setPointerFromNative(bool on) { _pointerFromNative = on; }
    bool pointerFromNative() const { return _pointerFromNative; }
    void setLongEscEnabled(bool on);
    bool longEscEnabled() const { return _longEscEnabled; }
    void reportWindowActivity(std::optional<bool> active);
    void resetWindowActivity() { _activityReported = false; }
    void onMouseSendDelayChanged(std::chrono::milliseconds delay) override;
    // True when the event is consumed.
    bool handleEvent(QObject* watched, QEvent* event);

    // The pause after a paste's own Control press and inside a short Escape.
    void setSendPause(std::chrono::milliseconds pause) { _sendPause = pause; }

    static constexpr int cOverlayTickMs = 100;
    static constexpr int cShortEscapeMs = 500;
    static constexpr int cOverlayHoldMs = 3000;
    // Larger pastes are cut: the host takes one message, not a document.
    static constexpr int cMaxClipboardBytes = 64 * 1024;

protected:
    virtual void processWindowState(QEvent* event) = 0;
    virtual void processMouseMove(QEvent* event) = 0;
    virtual bool checkMouseButton(QMouseEvent* event) = 0;
    virtual bool isFullScreen() = 0;
    virtual bool isWindowVisible() = 0;
    virtual bool isReleaseCursor(QKeyEvent* event) = 0;
    virtual int wheelDelta(QWheelEvent* event) = 0;
    virtual bool checkStatsCombs(QKeyEvent* event) = 0;
    virtual void videoRecord() = 0;
    virtual void switchFullscreen() = 0;
    virtual bool filterCommonCombinations(QKeyEvent* event) = 0;
    virtual void checkClipboard(QKeyEvent* event) = 0;
    virtual int mapKey(QKeyEvent* event) = 0;
    virtual void processFocusIn() = 0;
    virtual void processFocusOut() = 0;

    bool _streamRuns() const;
    bool _noOverlay() const;
    // Every message to the host takes the control client's one ordered road, pauses included.
    void _sendKey(bool pressed, unsigned scancode);
    void _sendClipboard(const QString& text);
    // Holds every later send back for the pause.
    void _pauseSends(std::chrono::milliseconds pause);
    // The pointer over the video item, from a window event: absolute positions go out at
    // once, relative motion is gathered and flushed at the mouse send delay.
    void _recordMotion(const QPointF& windowPos);

    QPointer<QQuickItem> _videoItem;
    bool _pointerFromNative = false;
    IInputController* _controller = nullptr;
    std::unique_ptr<KeyboardMapper> _mapper;
    bool _wasMinimized = false;
    bool _longEscEnabled;
    std::chrono::milliseconds _sendPause{50};

private:
    bool _keyFlow(QKeyEvent* event);
    bool _mouseButton(QMouseEvent* event);
    void _onFocus(bool in);
    void _showOverlay(bool show);
    void _updateOverlayTimer();
    void _flushMotion();

    QPointer<QTimer> _overlayTimer;
    int _overlayHold = 0;
    // The hold is measured, not counted in ticks: a busy GUI thread drops ticks.
    QElapsedTimer _overlayClock;
    unsigned long _escapePressedAt = 0;
    bool _lastVisible = false;
    bool _lastActive = false;
    bool _activityReported = false;

    QPointer<QTimer> _flushTimer;
    bool _motionPending = false;
    float _pendingX = 0.0f;
    float _pendingY = 0.0f;
    int _pendingDx = 0;
    int _pendingDy = 0;
};

} // namespace Core::Events
