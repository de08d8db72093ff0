#pragma once

#include "controllers/Controller.h"

#include <QLoggingCategory>

#include <mutex>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(paymentsController)

namespace Core {
class User;
}

namespace Controllers {

// The signed-in user's active subscriptions, fetched from the service into the user's state.
// Any thread; fetches may overlap, each publishes its own reply.
class PaymentsController : public Controller
{
public:
    PaymentsController(Cloud::Messages::Sender* sender, Core::User* user);

    int resultCode() const;
    std::string resultValue() const;

    // Blocking; whether the request succeeded. Missing or null "data" is an empty list; a
    // reply that is no object, or whose "data" is no list, changes nothing.
    bool updateSubscriptions();
    // At sign-out: the next user sees none of these.
    void clearSubscriptions();

private:
    Core::User* _user;
    mutable std::mutex _lock;
    int _resultCode = 0;
    std::string _resultValue;
};

} // namespace Controllers
