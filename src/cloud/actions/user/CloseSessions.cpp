/*
 * Chooses the path by the argument: cAllSessions gives "/user/sessions", 5 gives
 * "/user/sessions/5".
 */
#include "cloud/actions/user/CloseSessions.h"

#include <string>

namespace Cloud::Actions::User {

CloseSessions::CloseSessions(int session)
    : Action(session == cAllSessions ? "/user/sessions" : "/user/sessions/" + std::to_string(session))
{
}

} // namespace Cloud::Actions::User
