/*
 * Turns a maintenance notice into one step on the GUI thread. The handler is a child of the page
 * manager, which therefore owns it.
 */
#include "ui/MaintenanceHandler.h"

#include "base/CrossThread.h"
#include "controller/Controller.h"
#include "controllers/ModalsController.h"
#include "ui/PageManager.h"
#include "view/UIModel.h"

namespace VtrlUI {

MaintenanceHandler::MaintenanceHandler(Global::Controller* controller, PageManager* pages)
    : QObject(pages),
      _controller(controller),
      _pages(pages)
{
}

void MaintenanceHandler::performMaintenance()
{
    // Model and dialogs are looked up when the step runs; either may be null, and the page is
    // shown regardless.
    CrossThread::post(this, [this] {
        // Cleared again by the maintenance page's reconnect.
        if (VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr)
            model->setUnderMaintenance(true);
        if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
            modals->hideAllDialogs();
        _pages->showPage(Maintenance);
    });
}

} // namespace VtrlUI
