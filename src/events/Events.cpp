/*
 * Builds the native, window and controller handlers and forwards the client's calls to them. Two
 * switches govern the input: init and deinit run the controller thread and open or close
 * handleEvent, while start and stop resume or pause the controllers and turn the event filter and
 * native handler on or off. Pointer input is assigned to either the native or the window handler.
 */
#include "events/Events.h"

#include "events/Controllers.h"
#include "events/CursorCommander.h"
#include "events/IInputController.h"
#include "events/NativeHandler.h"
#include "events/QuitKeyGuard.h"
#include "events/WindowHandler.h"
#include "view/EventFilter.h"
#include "view/UIModel.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QThread>
#include <QWindow>

namespace Core::Events {

// The filter's initializer reads _model, so _model must stay declared before _filter. Without a
// controller the handlers are created but never given the shared objects.
Events::Events(QWindow* window, IInputController* controller, Platform::IPlatform* platform)
    : QObject(controller ? controller->controllerObject() : nullptr),
      _window(window),
      _controller(controller),
      _platform(platform),
      _cursor(controller ? controller->cursorCommander() : nullptr),
      _model(controller ? controller->uiModel() : nullptr),
      _filter(new Global::EventFilter(this, _model, window, _model ? static_cast<QObject*>(_model) : this)),
      _nativeHandler(NativeHandler::makeNativeHandler()),
      _windowHandler(WindowHandler::makeWindowHandler()),
      _controllers(std::make_unique<Controllers>())
{
    _windowHandler->setController(controller);
    _controllers->setController(controller);
    if (controller) {
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (IEventHandler* handler :
             {static_cast<IEventHandler*>(_nativeHandler.get()), static_cast<IEventHandler*>(_windowHandler.get()),
              static_cast<IEventHandler*>(_controllers.get())}) {
            handler->init(window, controller->wsClient(), controller->streamer(), platform, _cursor, _model,
                          controller->shortcuts());
        }
    }
    setPointerFromNative(true);
}

Events::~Events()
{
    // The controllers go first, because their destructor joins a thread still running; the other
    // two handlers outlive that thread.
    _controllers.reset();
    _windowHandler.reset();
    _nativeHandler.reset();
}

bool Events::handleEvent(QObject* watched, QEvent* event)
{
    return _initialized && _windowHandler->handleEvent(watched, event);
}

void Events::setEventFilterTarget(QObject* target)
{
    _filter->setTarget(target);
}

void Events::installEventFilters()
{
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(_filter);
    // After the window's filter, so that it sees Command+Q first.
    if (!_quitGuard)
        _quitGuard = new QuitKeyGuard(_window, _model, this);
    // Qt calls the filter installed last first, so this line must stay below the one for _filter.
    // Repeating the whole call reuses the guard and keeps the order, as Qt moves an installed
    // filter instead of adding it twice.
    QCoreApplication::instance()->installEventFilter(_quitGuard);
    QCoreApplication::instance()->installNativeEventFilter(_nativeHandler.get());
}

void Events::setViewCtrl(QQuickItem* item)
{
    _windowHandler->setVideoItem(item);
    _nativeHandler->setView(item);
}

void Events::reportWindowActivity(std::optional<bool> active)
{
    // A call from another thread is queued to this object's thread with its own copy of the value;
    // Qt drops it if this object is destroyed before it runs.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, active] { reportWindowActivity(active); }, Qt::QueuedConnection);
        return;
    }
    _windowHandler->reportWindowActivity(active);
}

void Events::resetWindowActivity()
{
    _windowHandler->resetWindowActivity();
}

void Events::setMouseSendDelay(std::chrono::milliseconds delay)
{
    for (EventHandler* handler :
         {static_cast<EventHandler*>(_nativeHandler.get()), static_cast<EventHandler*>(_windowHandler.get())}) {
        if (handler->mouseSendDelay() != delay) {
            // The value is stored before the hook runs, so the handler reads the new delay inside
            // it. Going from 4 to 8 ms calls the hook once per handler; a second request for 8
            // does nothing.
            handler->setMouseSendDelay(delay);
            handler->onMouseSendDelayChanged(delay);
        }
    }
}

void Events::updateMouseSens(float sense)
{
    _nativeHandler->setMouseSense(sense);
}

float Events::mouseSense() const
{
    return _nativeHandler->mouseSense();
}

void Events::updateMouse(bool update)
{
    _nativeHandler->updateMouse(update);
}

void Events::streamStarted(bool started)
{
    _streamStarted = started;
    _nativeHandler->streamStarted(started);
}

void Events::enableRealMouse(bool on)
{
    _nativeHandler->enableRealMouse(on);
}

void Events::setPointerFromNative(bool on)
{
    _nativeHandler->setPointerCapture(on);
    // Asks the native handler what it really does instead of trusting the request, so the two
    // handlers agree on who takes the pointer.
    const bool native = _nativeHandler->capturesPointer();
    _windowHandler->setPointerFromNative(native);
    // The window's pointer events need a cursor that follows the mouse.
    if (!native)
        _nativeHandler->enableRealMouse(true);
}

void Events::sendConnectedControllers() const
{
    _controllers->sendConnected();
}

void Events::forgetControllerIds()
{
    _controllers->forgetHostIds();
}

void Events::installControllerReceiver(IControllerReceiver* receiver)
{
    _controllers->setReceiver(receiver);
}

void Events::setControllersOperateMode(Controllers::OperateMode mode)
{
    _controllers->setOperateMode(mode);
}

Controllers::OperateMode Events::operateMode() const
{
    return _controllers->operateMode();
}

void Events::init()
{
    // A second init leaves the running controller thread as it is.
    if (_initialized)
        stop();
    _initialized = true;
    _controllers->start();
}

// Does not need init to have run, but handleEvent still consumes nothing until it has.
void Events::start()
{
    _started = true;
    _controllers->resume();
    _filter->enable(true);
    _nativeHandler->start();
}

void Events::stop()
{
    _started = false;
    _controllers->pause();
    _filter->enable(false);
    _nativeHandler->stop();
}

// Leaves the filter, the native handler and _started alone; those belong to stop(). A second call
// returns early.
void Events::deinit()
{
    if (!_initialized)
        return;
    _initialized = false;
    _controllers->stop();
}

bool Events::enabled() const
{
    // After start and then deinit this is false, although isStarted() still answers true.
    return _filter->enabled() && _initialized;
}

void Events::setLongEscEnabled(bool on)
{
    _windowHandler->setLongEscEnabled(on);
}

} // namespace Core::Events
