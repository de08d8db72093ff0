/*
 * Builds the query text that ListAll and ListInstalled append after the "?" of their paths.
 */
#include "cloud/actions/vanstore/FilterQuery.h"

#include "cloud/http/Query.h"

namespace Cloud::Actions::Vanstore {

std::string filterQuery(int page, std::optional<int> collection, int platform, int genre,
                        const std::string& monetizeType, const std::string& controller, const std::string& order)
{
    Http::Query query;
    query.add("page", page);
    // Presence decides here, not the sign: 0 or a negative collection is still sent. With no
    // collection, platform 0, genre -1 and empty texts, page 1 gives "page=1&platform=0".
    if (collection)
        query.add("collection", *collection);
    if (platform >= 0)
        query.add("platform", platform);
    if (genre >= 0)
        query.add("genre", genre);
    if (!monetizeType.empty())
        query.add("monetizeType", monetizeType);
    if (!controller.empty())
        query.add("controller", controller);
    if (!order.empty())
        query.add("orderBy", order);
    return query.text();
}

} // namespace Cloud::Actions::Vanstore
