#include "events/Events.h"

namespace Core::Events {

Events::Events(VtrlUI::UIModel* model, QObject* parent)
    : QObject(parent), _model(model)
{
}

bool Events::handleEvent(QObject*, QEvent*)
{
    return false;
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
}

void Events::stop()
{
    _started = false;
}

void Events::streamStarted(bool started)
{
    _streamStarted = started;
}

void Events::setControllersOperateMode(Controllers::OperateMode mode)
{
    _operateMode = mode;
}

} // namespace Core::Events
