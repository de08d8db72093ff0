#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// One game's details.
class GameInfo : public Action<Messages::Method::GET>
{
public:
    explicit GameInfo(unsigned int gameId);
};

} // namespace Cloud::Actions::Vanstore
