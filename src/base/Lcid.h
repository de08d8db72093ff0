#pragma once

#include <cstdint>

namespace Core::Sys {

struct LcidEntry
{
    std::uint16_t lcid;
    const char* name;
};

// Windows language identifier of a locale name ("pt-BR" and "pt_BR" alike); 1033
// (English, United States) for anything unknown.
std::uint16_t isoNametoLCID(const char* name);

} // namespace Core::Sys
