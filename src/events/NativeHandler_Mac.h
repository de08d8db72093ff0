#pragma once

#include "events/NativeHandler.h"

#include <QPointF>
#include <QRect>

#include <chrono>
#include <cstdint>

namespace Platform::Mac::Os {
class NativeEvents;
struct NativeEvent;
} // namespace Platform::Mac::Os

namespace Core::Events {

// The desktop's native handler: relative motion while the host hides its cursor, the
// position inside the picture while it shows one (pinned at the picture's edges), the left
// and right buttons, activation, and the keyboard layout as the host's language id.
class NativeHandler_Mac : public NativeHandler
{
public:
    using Clock = std::chrono::steady_clock;

    NativeHandler_Mac();
    ~NativeHandler_Mac() override;

    void streamStarted(bool started) override;
    void updateMouse(bool update) override;
    void enableRealMouse(bool on) override;
    void init() override;
    void start() override { _started = true; }
    void stop() override { _started = false; }
    bool nativeEventFilter(const QByteArray& eventType, void* message, long* result) override;
    bool capturesPointer() const override;

    // onlyIfChanged: nothing goes out when the layout is the one sent last.
    void sendKeyboardChanged(bool onlyIfChanged);
    void resetVisPin();

    bool pinned() const { return _pinned; }
    QPointF lastPosition() const { return _lastPosition; }

    // Warps within this time are not checked for spikes; later ones are.
    static constexpr std::chrono::milliseconds cSpikeGuard{100};

private:
    void _relative(const Platform::Mac::Os::NativeEvent& event);
    void _absolute(const Platform::Mac::Os::NativeEvent& event);
    void _sendPosition(double x, double y, int dx, int dy, bool absolute);
    // The picture in global points, top-down; empty while the item has no viewport yet.
    QRectF _picture() const;
    void _activation(const Platform::Mac::Os::NativeEvent& event);
    bool _streamRuns() const;
    bool _noOverlay() const;
    bool _overlayVisible() const;
    void _resetCompensation();

    Platform::Mac::Os::NativeEvents* _os;
    Clock::time_point _lastFlush = Clock::time_point::max();
    QPointF _lastPosition;
    QPointF _accumulated;
    bool _streamStartFlag = false;
    bool _started = false;
    bool _pinned = false;
    bool _cursorHidden = false;
    QPointF _compensation;
    int _spikes = 0;
    Clock::time_point _lastWarp = Clock::time_point::min();
    std::uint32_t _lastKeyboardLayout = 0;
};

} // namespace Core::Events
