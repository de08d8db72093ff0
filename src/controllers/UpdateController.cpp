#include "controllers/UpdateController.h"

#include "controller/Controller.h"
#include "controllers/ModalsController.h"
#include "ui/UpdaterModel.h"

namespace Controllers {

UpdateController::UpdateController(Global::Controller* controller, QObject* parent)
    : QObject(parent), _controller(controller)
{
}

void UpdateController::showNeedUpdate(bool visible, bool force)
{
    if (_model)
        _model->setForceUpdate(force);
    if (!visible)
        return;
    if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
        modals->showDialog(Global::ModalsController::UpdateDialog);
}

void UpdateController::startUpdater(bool latest)
{
    emit updaterStarted(latest);
}

} // namespace Controllers
