/*
 * Hands a constant path to the base action, without a query.
 */
#include "cloud/actions/vanstore/Genre.h"

namespace Cloud::Actions::Vanstore {

Genre::Genre()
    : Action("/vanstore/applications/genres")
{
}

} // namespace Cloud::Actions::Vanstore
