/*
 * Gives the base action a constant path and no parameters.
 */
#include "cloud/actions/vanstore/Platforms.h"

namespace Cloud::Actions::Vanstore {

Platforms::Platforms()
    : Action("/vanstore/applications/platforms")
{
}

} // namespace Cloud::Actions::Vanstore
