/*
 * Tells the user that the service is getting too many requests. The work is posted to the dialogs'
 * own thread, so the caller does not have to be on it. The dialog has one button and no body text.
 */
#include "ui/TooManyRequestsHandler.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "controller/Controller.h"
#include "controllers/ModalsController.h"
#include "ui/ModalDialogs.h"

namespace VtrlUI {

TooManyRequestsHandler::TooManyRequestsHandler(Global::Controller* controller, ModalDialogs* dialogs)
    : _controller(controller),
      _dialogs(dialogs)
{
}

void TooManyRequestsHandler::showTooManyRequests()
{
    // The queued call outlives neither the dialog (its context) nor needs this object.
    Global::Controller* controller = _controller;
    ModalDialogs* dialogs = _dialogs;
    CrossThread::post(dialogs, [controller, dialogs] {
        // Hiding comes first: done after show, it would take the new notice away as well.
        if (Global::ModalsController* modals = controller ? controller->modalsCtrl() : nullptr)
            modals->hideAllDialogs();
        const QString ok =
            TextsManager::_gTexts ? TextsManager::_gTexts->get(GTexts::Txt_Global_OK) : QStringLiteral("OK");
        dialogs->show(
            QStringLiteral("Too many requests!"), QString(), {ok}, [](int) { return true; }, 1, QString(), 400, 240, 60,
            60, false, true);
    });
}

} // namespace VtrlUI
