#pragma once

#include "events/OperateMode.h"
#include "view/IAppEventHandler.h"

#include <QObject>

namespace Global {
class EventFilter;
}
namespace VtrlUI {
class UIModel;
}

namespace Core::Events {

// The input facade: receives the main window's events from the application's event
// filter while forwarding is on.
class Events : public QObject, public Global::IAppEventHandler
{
    Q_OBJECT
public:
    explicit Events(VtrlUI::UIModel* model, QObject* parent = nullptr);

    // Consumed events return true; none is consumed until a window handler exists.
    bool handleEvent(QObject* watched, QEvent* event) override;

    // Switches forwarding off when it had been initialised before.
    void init();
    void start();
    void stop();
    bool isStarted() const { return _started; }
    bool isInitialized() const { return _initialized; }

    void streamStarted(bool started);
    bool isStreamStarted() const { return _streamStarted; }

    void setControllersOperateMode(Controllers::OperateMode mode);
    Controllers::OperateMode operateMode() const { return _operateMode; }

    VtrlUI::UIModel* model() const { return _model; }

    // The one application-wide filter, with this facade as its handler.
    Global::EventFilter* eventFilter() const { return _filter; }
    void installEventFilters();
    void setEventFilterTarget(QObject* target);

private:
    VtrlUI::UIModel* _model;
    Global::EventFilter* _filter;
    bool _initialized = false;
    bool _started = false;
    bool _streamStarted = false;
    Controllers::OperateMode _operateMode = Controllers::Server;
};

} // namespace Core::Events
