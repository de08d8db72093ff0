/*
 * Asks the service for the account once more and turns its answer into the next page.
 */
#include "ui/pages/MaintenancePage.h"

#include "controller/Controller.h"
#include "controllers/UserController.h"
#include "ui/PageManager.h"
#include "view/UIModel.h"

namespace VtrlUI::Pages {

namespace {

constexpr int cRefusedSignIn = 401;

} // namespace

MaintenancePage::MaintenancePage(PageManager* manager, const PageData& data)
    : Page(manager, data,
           PageDescriptor(Maintenance, QStringLiteral("Maintenance Page"), QStringLiteral("maintenance.qml"), false))
{
}

void MaintenancePage::reconnect()
{
    Controllers::UserController* user = controller() ? controller()->userCtrl() : nullptr;
    if (!user)
        return;
    Controllers::UserController::Result result;
    const bool answered = user->updateInfo(&result);
    // A 401 is an answer too: the service is back but refuses the sign-in, so the way leads to the
    // login page. Any other failure, say a 503, leaves the maintenance flag and this page as they
    // are.
    if (!answered && result.status != cRefusedSignIn)
        return;
    if (VtrlUI::UIModel* model = controller()->uiModel())
        model->setUnderMaintenance(false);
    pageManager()->showPage(answered ? Home : Login);
}

} // namespace VtrlUI::Pages
