/*
 * Sends the language code as given, under "languageCode" in the JSON body.
 */
#include "cloud/actions/user/Language.h"

namespace Cloud::Actions::User {

Language::Language(const std::string& languageCode)
    : Action("/user/update/language")
{
    _body = nlohmann::json{{"languageCode", languageCode}}.dump();
}

} // namespace Cloud::Actions::User
