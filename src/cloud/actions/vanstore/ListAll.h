#pragma once

#include "cloud/actions/Action.h"

#include <string>

namespace Cloud::Actions::Vanstore {

// One page of the catalogue, filtered.
class ListAll : public Action<Messages::Method::GET>
{
public:
    ListAll(int collection, int platform, int genre, const std::string& monetizeType, const std::string& controller,
            const std::string& order, int page);
};

} // namespace Cloud::Actions::Vanstore
