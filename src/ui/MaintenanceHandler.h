#pragma once

#include "cloud/actions/IMaintenanceHandler.h"

#include <QObject>

namespace Global {
class Controller;
}

namespace VtrlUI {

class PageManager;

// The service is in maintenance: every full-window dialog goes and the maintenance page
// shows.
class MaintenanceHandler : public QObject, public Cloud::Actions::IMaintenanceHandler
{
    Q_OBJECT
public:
    MaintenanceHandler(Global::Controller* controller, PageManager* pages);

    // Any thread; the effect takes place on the GUI thread, in the order of the calls.
    void performMaintenance() override;

private:
    Global::Controller* _controller;
    PageManager* _pages;
};

} // namespace VtrlUI
