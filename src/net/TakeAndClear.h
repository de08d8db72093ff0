#pragma once

#include <utility>

namespace Core::Net {

// Moves a container out and leaves the source empty rather than in a moved-from state,
// so a record moved from can be filled again.
template <typename T>
void takeAndClear(T& target, T& source)
{
    target = std::move(source);
    source.clear();
}

} // namespace Core::Net
