#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// Sign-in with an access token from Google's sign-in.
class Google : public Action<Messages::Method::POST>
{
public:
    Google(const std::string& googleToken, const std::string& host);
};

} // namespace Cloud::Actions::User
