#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::User {

// The account's interface language.
class Language : public Action<Messages::Method::PATCH>
{
public:
    explicit Language(const std::string& languageCode);
};

} // namespace Cloud::Actions::User
