#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// Removes a game from the user's library.
class UninstallGame : public Action<Messages::Method::DELETE>
{
public:
    explicit UninstallGame(int gameId);
};

} // namespace Cloud::Actions::Vanstore
