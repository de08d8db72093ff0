#include "controllers/PaymentsController.h"

#include "cloud/actions/payments/Subscriptions.h"
#include "view/User.h"

Q_LOGGING_CATEGORY(paymentsController, "Controllers::Payments")

namespace Controllers {

PaymentsController::PaymentsController(Cloud::Messages::Sender* sender, Core::User* user)
    : Controller(sender),
      _user(user)
{
}

int PaymentsController::resultCode() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _resultCode;
}

std::string PaymentsController::resultValue() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _resultValue;
}

bool PaymentsController::updateSubscriptions()
{
    {
        std::lock_guard<std::mutex> guard(_lock);
        _resultValue.clear();
    }
    qCDebug(paymentsController) << "Updating subscriptions...";
    Cloud::Actions::Payments::Subscriptions action(true);
    bool success = action.execute(_sender);
    const nlohmann::json& reply = action.jsonResp();
    if (success && !(reply.is_object() && reply.contains("data") && reply["data"].is_array())) {
        qCWarning(paymentsController) << "Subscriptions reply without a list in \"data\"";
        success = false;
    }
    if (success && _user)
        _user->setSubscriptions(reply);
    std::lock_guard<std::mutex> guard(_lock);
    _resultCode = action.resCode();
    return success;
}

void PaymentsController::clearSubscriptions()
{
    if (_user)
        _user->setSubscriptions({{"data", nlohmann::json::array()}});
}

} // namespace Controllers
