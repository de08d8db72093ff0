/*
 * Declares the request that writes the profile.
 */
#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// The user's profile.
class SaveUser : public Action<Messages::Method::PATCH>
{
public:
    // Five texts and three numbers follow one another, so swapped neighbours of one type still
    // compile.
    SaveUser(const std::string& name, const std::string& email, const std::string& gender, int dayOfBirth,
             int monthOfBirth, int yearOfBirth, const std::string& facebook, const std::string& phone);
};

} // namespace Cloud::Actions::User
