#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// The catalogue's genres.
class Genre : public Action<Messages::Method::GET>
{
public:
    Genre();
};

} // namespace Cloud::Actions::Vanstore
