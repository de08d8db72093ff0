/*
 * Checks the mapping of locale names to Windows language ids, including names that are unknown,
 * null or too long, all of which give 1033.
 */
#include "base/Lcid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Lcid, MapsLocaleNames)
{
    struct Row
    {
        const char* name;
        int lcid;
    };
    // Hyphen and underscore are equal as separators, but case counts: "pt" gives 2070 and "PT"
    // falls back to 1033. A trailing separator, as in "de_", does not fall back to the bare
    // language.
    const Row rows[] = {
        {"pt-BR", 1046}, {"pt_BR", 1046}, {"pt", 2070},    {"PT", 1033},     {"nb_NO", 1044},  {"nb", 1044},
        {"nn-NO", 2068}, {"no", 1044},    {"ko", 1042},    {"es", 1034},     {"sr", 2074},     {"zh-Hans", 1033},
        {"de", 1031},    {"de_CH", 2055}, {"fr_CH", 4108}, {"fr-CA", 3084},  {"en_GB", 2057},  {"en_UA", 1033},
        {"us", 1033},    {"ua", 1058},    {"uk", 1058},    {"es_PR", 20490}, {"ar_QA", 16385}, {"zh-SG", 4100},
        {"", 1033},      {"xx", 1033},    {"de_", 1033},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Core::Sys::isoNametoLCID(row.name), row.lcid) << row.name;
    EXPECT_EQ(Core::Sys::isoNametoLCID(nullptr), 1033);
}

TEST(Lcid, LongNamesAreCutAndNeverMatch)
{
    // 63 characters are compared: "de" padded to 64 characters cannot equal "de".
    const std::string longName = "de" + std::string(62, '_');
    EXPECT_EQ(Core::Sys::isoNametoLCID(longName.c_str()), 1033);
}

} // namespace
