#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// Adds a game to the user's library; the body stays empty.
class InstallGame : public Action<Messages::Method::PATCH>
{
public:
    explicit InstallGame(int gameId);
};

} // namespace Cloud::Actions::Vanstore
