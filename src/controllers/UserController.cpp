#include "controllers/UserController.h"

#include "base/Settings.h"
#include "cloud/actions/user/Region.h"
#include "controllers/IController.h"
#include "view/UIModel.h"
#include "view/User.h"

Q_LOGGING_CATEGORY(userController, "Controllers::User")

namespace Controllers {

UserController::UserController(Global::IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

void UserController::updateLanguage(const std::string& language)
{
    setCurrentLanguage(QString::fromStdString(language));
    ++_languageUpdates;
}

bool UserController::updateRegion(bool onlyMyRegion)
{
    qCDebug(userController) << "Update region state: " << (onlyMyRegion ? "true" : "false");
    Cloud::Messages::Sender* sender = _controller ? _controller->sender() : nullptr;
    if (!sender)
        return false;
    Cloud::Actions::User::Region request(onlyMyRegion);
    request.execute(sender);
    if (request.resCode() != 200) {
        qCWarning(userController) << "Failed to update region: " << request.resCode();
        return false;
    }
    return true;
}

void UserController::updateRemainingNotification()
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    Core::User* user = model ? model->user() : nullptr;
    if (!user)
        return;
    _controller->settings()->setFreeTimeNotified(user->userEmail(), true);
    user->setRemainigNotified(true);
}

QString UserController::currentLanguage() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _currentLanguage;
}

void UserController::setCurrentLanguage(const QString& language)
{
    std::lock_guard<std::mutex> guard(_lock);
    _currentLanguage = language;
}

} // namespace Controllers
