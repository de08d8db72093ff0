/*
 * Binds the request for the language list to its fixed path.
 */
#include "cloud/actions/user/Languages.h"

namespace Cloud::Actions::User {

Languages::Languages()
    : Action("/user/languages")
{
}

} // namespace Cloud::Actions::User
