/*
 * Reads from the path "/user", which SaveUser writes to with PATCH.
 */
#include "cloud/actions/user/IndexGET.h"

namespace Cloud::Actions::User {

IndexGET::IndexGET()
    : Action("/user")
{
}

} // namespace Cloud::Actions::User
