/*
 * Asks for the installed games with the filters ListAll has, but passes nullopt as the collection,
 * so the query carries no such item.
 */
#include "cloud/actions/vanstore/ListInstalled.h"

#include "cloud/actions/vanstore/FilterQuery.h"

namespace Cloud::Actions::Vanstore {

ListInstalled::ListInstalled(int platform, int genre, const std::string& monetizeType, const std::string& controller,
                             const std::string& order, int page)
    : Action("/vanstore/applications/installed?" +
             filterQuery(page, std::nullopt, platform, genre, monetizeType, controller, order))
{
}

} // namespace Cloud::Actions::Vanstore
