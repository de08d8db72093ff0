#include "events/Events.h"

#include "view/EventFilter.h"
#include "view/UIModel.h"

#include <QCoreApplication>

namespace Core::Events {

Events::Events(VtrlUI::UIModel* model, QObject* parent)
    : QObject(parent),
      _model(model),
      _filter(new Global::EventFilter(this, model, model ? static_cast<QObject*>(model) : this))
{
}

void Events::installEventFilters()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(_filter);
}

void Events::setEventFilterTarget(QObject* target)
{
    _filter->setTarget(target);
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
    _filter->enable(true);
}

void Events::stop()
{
    _started = false;
    _filter->enable(false);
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
