#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// The store front's carousel.
class Carousel : public Action<Messages::Method::GET>
{
public:
    Carousel();
};

} // namespace Cloud::Actions::Vanstore
