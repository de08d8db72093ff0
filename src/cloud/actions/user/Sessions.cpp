/*
 * Hands the base action a fixed path, with no parameters.
 */
#include "cloud/actions/user/Sessions.h"

namespace Cloud::Actions::User {

Sessions::Sessions()
    : Action("/user/sessions")
{
}

} // namespace Cloud::Actions::User
