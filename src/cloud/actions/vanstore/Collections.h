#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// The catalogue's collections.
class Collections : public Action<Messages::Method::GET>
{
public:
    Collections();
};

} // namespace Cloud::Actions::Vanstore
