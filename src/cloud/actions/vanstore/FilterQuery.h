#pragma once

#include <optional>
#include <string>

namespace Cloud::Actions::Vanstore {

// The query of the paged game lists: "page" and (for the whole catalogue) "collection"
// always, a platform and a genre when 0 or more, the texts when not empty; every value
// encoded.
std::string filterQuery(int page, std::optional<int> collection, int platform, int genre,
                        const std::string& monetizeType, const std::string& controller, const std::string& order);

} // namespace Cloud::Actions::Vanstore
