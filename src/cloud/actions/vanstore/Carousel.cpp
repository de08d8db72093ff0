/*
 * Gives its base action one constant path and no query.
 */
#include "cloud/actions/vanstore/Carousel.h"

namespace Cloud::Actions::Vanstore {

Carousel::Carousel()
    : Action("/vanstore/carousel")
{
}

} // namespace Cloud::Actions::Vanstore
