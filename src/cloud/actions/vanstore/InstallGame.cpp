/*
 * Names the game in the path, the same one UninstallGame uses.
 */
#include "cloud/actions/vanstore/InstallGame.h"

namespace Cloud::Actions::Vanstore {

InstallGame::InstallGame(int gameId)
    : Action("/vanstore/applications/installed/" + std::to_string(gameId))
{
}

} // namespace Cloud::Actions::Vanstore
