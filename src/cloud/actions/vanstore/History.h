#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Vanstore {

// The games the user played last.
class History : public Action<Messages::Method::GET>
{
public:
    History();
};

} // namespace Cloud::Actions::Vanstore
