#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// The catalogue's platforms.
class Platforms : public Action<Messages::Method::GET>
{
public:
    Platforms();
};

} // namespace Cloud::Actions::Vanstore
