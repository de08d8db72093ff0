/*
 * Passes a constant path to the base; no page is chosen.
 */
#include "cloud/actions/vanstore/History.h"

namespace Cloud::Actions::Vanstore {

History::History()
    : Action("/vanstore/applications/history")
{
}

} // namespace Cloud::Actions::Vanstore
