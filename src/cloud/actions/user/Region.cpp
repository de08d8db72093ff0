/*
 * Sends the flag as a JSON boolean, as in {"onlyMyRegion":true}.
 */
#include "cloud/actions/user/Region.h"

namespace Cloud::Actions::User {

Region::Region(bool onlyMyRegion)
    : Action("/user/update/streaming-regions")
{
    _body = nlohmann::json{{"onlyMyRegion", onlyMyRegion}}.dump();
}

} // namespace Cloud::Actions::User
