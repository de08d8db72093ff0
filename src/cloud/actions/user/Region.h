#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::User {

// Whether sessions stream only from the user's own region.
class Region : public Action<Messages::Method::PATCH>
{
public:
    explicit Region(bool onlyMyRegion);
};

} // namespace Cloud::Actions::User
