#pragma once

#include "events/WindowHandler.h"
#include "events/WindowMacImpl.h"

#include <QElapsedTimer>

namespace Core::Events {

// The desktop's window handler. Until the native handler captures the pointer, motion and
// every mouse button come from the window's own events.
class WindowHandler_Mac : public WindowHandler
{
public:
    WindowHandler_Mac();

    static constexpr float cWheelStepPixels = 40.0f;

protected:
    void processWindowState(QEvent* event) override;
    void processMouseMove(QEvent* event) override;
    bool checkMouseButton(QMouseEvent* event) override;
    bool isFullScreen() override;
    bool isWindowVisible() override;
    bool isReleaseCursor(QKeyEvent* event) override;
    int wheelDelta(QWheelEvent* event) override;
    bool checkStatsCombs(QKeyEvent* event) override;
    void videoRecord() override;
    void switchFullscreen() override;
    bool filterCommonCombinations(QKeyEvent* event) override;
    void checkClipboard(QKeyEvent* event) override;
    int mapKey(QKeyEvent* event) override;
    void processFocusIn() override;
    void processFocusOut() override;

private:
    WindowMacImpl _impl;
    // A Control the last paste pressed on the host for the user, until the user lets go.
    bool _pasteControl = false;
    float _wheelAccumulator = 0.0f;
    QElapsedTimer _lastScrollLog;
};

} // namespace Core::Events
