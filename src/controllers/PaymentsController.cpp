/*
 * Fetches the subscriptions with a blocking request, hands a usable list to the user object and
 * keeps the request's result code. The mutex covers only the two result members and is not held
 * during the request, so the getters never wait for the network.
 */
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
    const bool success = action.execute(_sender);
    const nlohmann::json& reply = action.jsonResp();
    const nlohmann::json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
    // A failed request leaves the user's list as it was. On success `{}` and `{"data": null}`
    // store an empty list, an array stores the whole reply, and `{"data": 5}` only logs.
    if (success && _user) {
        // A user without subscriptions may get no list at all.
        if (reply.is_object() && (!data || data->is_null()))
            _user->setSubscriptions({{"data", nlohmann::json::array()}});
        else if (data && data->is_array())
            _user->setSubscriptions(reply);
        else
            qCWarning(paymentsController) << "Subscriptions reply that holds no list; the list stays";
    }
    // Stored for failed requests too; of overlapping fetches, the last to get here sets the code.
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
