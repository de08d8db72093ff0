#pragma once

#include "events/OperateMode.h"
#include "view/IAppEventHandler.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

class QQuickItem;
class QWindow;

namespace Global {
class EventFilter;
}
namespace Platform {
class IPlatform;
}
namespace VtrlUI {
class UIModel;
}

namespace Core::Events {

class CursorCommander;
class IInputController;
class WindowHandler;

// The input facade: the one way the rest of the client reaches input capture. It owns the
// input handlers and the application's event filter, which hands it the main window's
// events. GUI thread, except reportWindowActivity.
class Events : public QObject, public Global::IAppEventHandler
{
    Q_OBJECT
public:
    Events(QWindow* window, IInputController* controller, Platform::IPlatform* platform);
    // Stops nothing: the owner calls deinit first.
    ~Events() override;

    // Nothing is consumed before init.
    bool handleEvent(QObject* watched, QEvent* event) override;

    void setEventFilterTarget(QObject* target);
    void installEventFilters();
    // The video item: mouse positions are mapped to it.
    void setViewCtrl(QQuickItem* item);

    // From any thread; the report is made on the controller's thread.
    void reportWindowActivity(std::optional<bool> active);
    void resetWindowActivity();

    void updateMouseSens(float sense) { _mouseSense = sense; }
    float mouseSense() const { return _mouseSense; }
    // Each handler hears of a delay that differs from its own.
    void setMouseSendDelay(std::chrono::milliseconds delay);
    void updateMouse(bool update) { _updateMouse = update; }
    void streamStarted(bool started) { _streamStarted = started; }
    bool isStreamStarted() const { return _streamStarted; }
    void enableRealMouse(bool on) { _realMouse = on; }

    // A second init leaves the facade stopped.
    void init();
    void start();
    void stop();
    void deinit();
    bool enabled() const;
    bool isStarted() const { return _started; }
    bool isInitialized() const { return _initialized; }

    void setControllersOperateMode(Controllers::OperateMode mode) { _operateMode = mode; }
    Controllers::OperateMode operateMode() const { return _operateMode; }
    void setLongEscEnabled(bool on);

    VtrlUI::UIModel* model() const { return _model; }
    Global::EventFilter* eventFilter() const { return _filter; }
    WindowHandler* windowHandler() const { return _windowHandler.get(); }

private:
    QWindow* _window;
    IInputController* _controller;
    Platform::IPlatform* _platform;
    CursorCommander* _cursor;
    VtrlUI::UIModel* _model;
    bool _initialized = false;
    Global::EventFilter* _filter;
    std::unique_ptr<WindowHandler> _windowHandler;

    // Kept for the native handler and the game controllers, which take them over.
    float _mouseSense = 1.0f;
    bool _updateMouse = false;
    bool _streamStarted = false;
    bool _realMouse = false;
    bool _started = false;
    Controllers::OperateMode _operateMode = Controllers::Server;
};

} // namespace Core::Events
