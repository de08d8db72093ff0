/*
 * Puts the filters into the request's address through filterQuery. The collection is a plain int
 * here, so its item is sent whatever its value.
 */
#include "cloud/actions/vanstore/ListAll.h"

#include "cloud/actions/vanstore/FilterQuery.h"

namespace Cloud::Actions::Vanstore {

ListAll::ListAll(int collection, int platform, int genre, const std::string& monetizeType,
                 const std::string& controller, const std::string& order, int page)
    : Action("/vanstore/applications?" +
             filterQuery(page, collection, platform, genre, monetizeType, controller, order))
{
}

} // namespace Cloud::Actions::Vanstore
