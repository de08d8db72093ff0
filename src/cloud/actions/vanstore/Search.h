#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Vanstore {

// The catalogue's games whose names match a text.
class Search : public Action<Messages::Method::GET>
{
public:
    explicit Search(const std::string& name);
};

} // namespace Cloud::Actions::Vanstore
