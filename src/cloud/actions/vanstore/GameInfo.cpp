/*
 * Puts the decimal game id into the path; digits need no encoding.
 */
#include "cloud/actions/vanstore/GameInfo.h"

namespace Cloud::Actions::Vanstore {

GameInfo::GameInfo(unsigned int gameId)
    : Action("/vanstore/applications/" + std::to_string(gameId))
{
}

} // namespace Cloud::Actions::Vanstore
