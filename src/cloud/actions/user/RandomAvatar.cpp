#include "cloud/actions/user/RandomAvatar.h"

namespace Cloud::Actions::User {

// The one body whose keys are not in alphabetical order: the service takes this text as it is.
RandomAvatar::RandomAvatar()
    : Action("/user/upload/avatar")
{
    _body = R"({"width":0,"height":0,"padding_x":0,"padding_y":0,"random":true})";
}

} // namespace Cloud::Actions::User
