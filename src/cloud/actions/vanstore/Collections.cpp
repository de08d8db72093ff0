/*
 * Passes a constant path to the base; nothing is filtered here.
 */
#include "cloud/actions/vanstore/Collections.h"

namespace Cloud::Actions::Vanstore {

Collections::Collections()
    : Action("/vanstore/applications/collections")
{
}

} // namespace Cloud::Actions::Vanstore
