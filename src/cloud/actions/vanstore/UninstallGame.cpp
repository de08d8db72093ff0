/*
 * Shares InstallGame's path; only the HTTP method tells the two apart.
 */
#include "cloud/actions/vanstore/UninstallGame.h"

namespace Cloud::Actions::Vanstore {

UninstallGame::UninstallGame(int gameId)
    : Action("/vanstore/applications/installed/" + std::to_string(gameId))
{
}

} // namespace Cloud::Actions::Vanstore
