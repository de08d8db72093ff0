#include "cloud/actions/vanstore/Search.h"

#include "cloud/http/Query.h"

namespace Cloud::Actions::Vanstore {

// Every byte of the name but the unreserved ones is encoded: "&", "#", "+" and "%" in a
// name search for themselves instead of cutting or changing the query.
Search::Search(const std::string& name)
    : Action("/vanstore/applications/search?" + Http::Query().add("name", name).text())
{
}

} // namespace Cloud::Actions::Vanstore
