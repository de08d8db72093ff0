/*
 * Hands the fixed path of the active subscriptions call to Action.
 */
#include "cloud/actions/payments/Subscriptions.h"

namespace Cloud::Actions::Payments {

Subscriptions::Subscriptions(bool)
    : Action("/payments/subscriptions/active")
{
}

} // namespace Cloud::Actions::Payments
