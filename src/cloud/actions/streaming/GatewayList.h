#pragma once

#include "cloud/actions/Action.h"

namespace Cloud::Actions::Streaming {

// The stream gateways.
class GatewayList : public Action<Messages::Method::GET>
{
public:
    GatewayList();
};

} // namespace Cloud::Actions::Streaming
