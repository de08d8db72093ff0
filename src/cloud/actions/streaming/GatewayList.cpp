/*
 * Supplies the fixed path for fetching the gateways, without parameters.
 */
#include "cloud/actions/streaming/GatewayList.h"

namespace Cloud::Actions::Streaming {

GatewayList::GatewayList()
    : Action("/streaming/gateways")
{
}

} // namespace Cloud::Actions::Streaming
