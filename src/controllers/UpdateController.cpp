#include "controllers/UpdateController.h"

#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "view/UpdaterModel.h"

namespace Controllers {

UpdateController::UpdateController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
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
