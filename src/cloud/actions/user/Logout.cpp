/*
 * Binds the sign-out request, a GET, to its fixed path.
 */
#include "cloud/actions/user/Logout.h"

namespace Cloud::Actions::User {

Logout::Logout()
    : Action("/user/logout")
{
}

} // namespace Cloud::Actions::User
