/*
 * Sends the whole profile in one body, with the birth date as three separate numbers.
 */
#include "cloud/actions/user/SaveUser.h"

namespace Cloud::Actions::User {

SaveUser::SaveUser(const std::string& name, const std::string& email, const std::string& gender, int dayOfBirth,
                   int monthOfBirth, int yearOfBirth, const std::string& facebook, const std::string& phone)
    : Action("/user")
{
    // An empty argument goes out as an empty text, not left out. The doubled braces make
    // "social_accounts" an object; a single pair would make it an array.
    _body = nlohmann::json{{"day_of_birth", dayOfBirth},
                           {"email", email},
                           {"gender", gender},
                           {"month_of_birth", monthOfBirth},
                           {"name", name},
                           {"phone", phone},
                           {"social_accounts", {{"facebook", facebook}}},
                           {"year_of_birth", yearOfBirth}}
                .dump();
}

} // namespace Cloud::Actions::User
