#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QSocketNotifier;
class QTimer;
class QWindow;
struct _XDisplay;

namespace Platform::Mac::Os {

// What the native handler reads of one application event, in AppKit's terms.
struct NativeEvent
{
    enum Type : int {
        LeftMouseDown = 1,
        LeftMouseUp = 2,
        RightMouseDown = 3,
        RightMouseUp = 4,
        MouseMoved = 5,
        LeftMouseDragged = 6,
        RightMouseDragged = 7,
        AppKitDefined = 13,
        SystemDefined = 14,
        ApplicationDefined = 15,
        OtherMouseDragged = 27,
    };
    enum Subtype : int {
        None = 0,
        ApplicationActivated = 1,
        ApplicationDeactivated = 2,
    };

    int type = 0;
    int subtype = None;
    // Raw relative motion in points, before the cursor is placed.
    double deltaX = 0;
    double deltaY = 0;
    std::chrono::steady_clock::time_point time;
    QWindow* window = nullptr;
};

// The application's native event stream and the pointer calls of Quartz, for X11. Pointer
// motion and the left and right buttons come from the X input extension's raw events
// (motion from core pointer events where the extension is missing); they reach the
// application's native event filters as "mac_generic_NSEvent" while the application is
// active. Keyboard layout changes come from the X keyboard extension. GUI thread.
class NativeEvents : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* cEventType = "mac_generic_NSEvent";

    // Made on first use; it watches the display until the application ends.
    static NativeEvents* instance();
    ~NativeEvents() override;

    // True when the display gives raw motion (otherwise motion is taken from warps).
    bool rawMotion() const { return _rawMotion; }
    bool connected() const { return _display != nullptr; }

    // Called once per change of the keyboard's input source (layout, variant or group),
    // however many notices the server sends for it.
    void setKeyboardChangedCallback(std::function<void()> callback);
    void setKeyboardSettleMs(int ms);

    // Hands an event to the application's native event filters; true when one consumed it.
    static bool deliver(NativeEvent& event);

    // Decoupled, the system cursor stays where it is while the mouse moves; relative motion
    // still arrives.
    void associateMouseAndCursor(bool associated);
    bool mouseAssociated() const { return _associated; }
    // Global coordinates, points.
    void warpCursor(const QPointF& to);
    QPointF cursorLocation() const;

private:
    NativeEvents();
    // Without the echo a warp made by the caller has.
    void _warp(const QPointF& to);
    void _read();
    void _onRaw(void* cookie);
    void _onCoreMotion(int x, int y);
    void _onApplicationState(bool active);
    void _selectCoreMotion();

    _XDisplay* _display = nullptr;
    unsigned long _root = 0;
    int _xiOpcode = -1;
    int _xkbEvent = -1;
    bool _rawMotion = false;
    bool _associated = true;
    QPointF _anchor;
    QPointF _echo;
    QPoint _lastCore;
    bool _haveCore = false;
    unsigned long _coreWindow = 0;
    std::unique_ptr<QSocketNotifier> _notifier;
    QTimer* _keyboardSettle;
    QString _lastSource;
    std::function<void()> _keyboardChanged;
};

} // namespace Platform::Mac::Os
