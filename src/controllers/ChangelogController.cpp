#include "controllers/ChangelogController.h"

#include "controllers/IController.h"
#include "controllers/ModalsController.h"

namespace Controllers {

ChangelogController::ChangelogController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

void ChangelogController::showChangelog(bool force)
{
    if (Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr)
        modals->showDialog(Global::ModalsController::ChangelogDialog);
    emit changelogShown(force);
}

QString ChangelogController::fetchChangeLog(bool currentVersion, bool notify)
{
    emit changelogFetched(currentVersion, notify);
    return {};
}

void ChangelogController::closeChangelog()
{
    Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr;
    if (modals && modals->current() == Global::ModalsController::ChangelogDialog)
        modals->dialogClosed();
    emit changelogClosed();
}

} // namespace Controllers
