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
class IControllerReceiver;
class IInputController;
class NativeHandler;
class QuitKeyGuard;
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

    void updateMouseSens(float sense);
    float mouseSense() const;
    // Each handler hears of a delay that differs from its own.
    void setMouseSendDelay(std::chrono::milliseconds delay);
    // Forwarded to the native handler.
    void updateMouse(bool update);
    void streamStarted(bool started);
    bool isStreamStarted() const { return _streamStarted; }
    void enableRealMouse(bool on);
    // Off leaves pointer motion and every button to the window handler.
    void setPointerFromNative(bool on);
    // Announces again every game controller the host has no id for.
    void sendConnectedControllers() const;
    // The session's host is gone: the next one gives the controllers ids of its own.
    void forgetControllerIds();
    void installControllerReceiver(IControllerReceiver* receiver);

    // A second init leaves the facade stopped.
    void init();
    void start();
    void stop();
    void deinit();
    bool enabled() const;
    bool isStarted() const { return _started; }
    bool isInitialized() const { return _initialized; }

    void setControllersOperateMode(Controllers::OperateMode mode);
    Controllers::OperateMode operateMode() const;
    void setLongEscEnabled(bool on);

    VtrlUI::UIModel* model() const { return _model; }
    Global::EventFilter* eventFilter() const { return _filter; }
    WindowHandler* windowHandler() const { return _windowHandler.get(); }
    NativeHandler* nativeHandler() const { return _nativeHandler.get(); }
    Controllers* controllers() const { return _controllers.get(); }

private:
    QWindow* _window;
    IInputController* _controller;
    Platform::IPlatform* _platform;
    CursorCommander* _cursor;
    VtrlUI::UIModel* _model;
    bool _initialized = false;
    Global::EventFilter* _filter;
    QuitKeyGuard* _quitGuard = nullptr;
    std::unique_ptr<NativeHandler> _nativeHandler;
    std::unique_ptr<WindowHandler> _windowHandler;
    std::unique_ptr<Controllers> _controllers;
    bool _streamStarted = false;
    bool _started = false;
};

} // namespace Core::Events
