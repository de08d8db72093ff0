#include "events/Events.h"

#include "events/CursorCommander.h"
#include "events/IInputController.h"
#include "events/WindowHandler.h"
#include "view/EventFilter.h"
#include "view/UIModel.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QThread>

namespace Core::Events {

Events::Events(QWindow* window, IInputController* controller, Platform::IPlatform* platform)
    : QObject(controller ? controller->controllerObject() : nullptr),
      _window(window),
      _controller(controller),
      _platform(platform),
      _cursor(controller ? controller->cursorCommander() : nullptr),
      _model(controller ? controller->uiModel() : nullptr),
      _filter(new Global::EventFilter(this, _model, _model ? static_cast<QObject*>(_model) : this)),
      _windowHandler(WindowHandler::makeWindowHandler())
{
    _windowHandler->setController(controller);
    if (controller) {
        _windowHandler->init(window, controller->wsClient(), controller->streamer(), platform, _cursor, _model,
                             controller->shortcuts());
    }
}

Events::~Events() = default;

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
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(_filter);
}

void Events::setViewCtrl(QQuickItem* item)
{
    _windowHandler->setVideoItem(item);
}

void Events::reportWindowActivity(std::optional<bool> active)
{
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
    if (_windowHandler->mouseSendDelay() != delay) {
        _windowHandler->setMouseSendDelay(delay);
        _windowHandler->onMouseSendDelayChanged(delay);
    }
}

void Events::init()
{
    if (_initialized)
        stop();
    _initialized = true;
}

void Events::start()
{
    _started = true;
    _filter->enable(true);
}

void Events::stop()
{
    _started = false;
    _filter->enable(false);
}

void Events::deinit()
{
    if (!_initialized)
        return;
    _initialized = false;
}

bool Events::enabled() const
{
    return _filter->enabled() && _initialized;
}

void Events::setLongEscEnabled(bool on)
{
    _windowHandler->setLongEscEnabled(on);
}

} // namespace Core::Events
