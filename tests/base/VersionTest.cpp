/*
 * Checks how a version is read from text, printed and compared. Reading is all or nothing: one to
 * three numeric parts are accepted and absent ones count as 0, while other text gives 0.0.0, the
 * same value as a default Version.
 */
#include "base/Version.h"

#include <gtest/gtest.h>

namespace {

struct ParseRow
{
    const char* text;
    int major, minor, patch;
};

class VersionParse : public testing::TestWithParam<ParseRow>
{};

TEST_P(VersionParse, ReadsTheWholeTextOrNothing)
{
    const ParseRow& row = GetParam();
    const Version v{std::string(row.text)};
    EXPECT_EQ(v.major, row.major);
    EXPECT_EQ(v.minor, row.minor);
    EXPECT_EQ(v.patch, row.patch);
}

// Leading zeros are dropped, so 007.08.09 reads as 7.8.9. The last two rows sit on either side of
// the int limit: 2147483647 is still taken, 99999999999 voids the whole text.
INSTANTIATE_TEST_SUITE_P(Texts, VersionParse,
                         testing::Values(ParseRow{"1.10.24", 1, 10, 24}, ParseRow{"2", 2, 0, 0},
                                         ParseRow{"3.5", 3, 5, 0}, ParseRow{"1.10.24 (Beta)", 0, 0, 0},
                                         ParseRow{"1.2a", 0, 0, 0}, ParseRow{"", 0, 0, 0}, ParseRow{"1.2.3.4", 0, 0, 0},
                                         ParseRow{" 1.2.3", 0, 0, 0}, ParseRow{"1..2", 0, 0, 0},
                                         ParseRow{"007.08.09", 7, 8, 9},
                                         // beyond int range: no version rather than a crash
                                         ParseRow{"1.99999999999.0", 0, 0, 0},
                                         ParseRow{"2147483647.0.1", 2147483647, 0, 1}));

// A feed's text may be as long as the feed (1 MiB): it is read in one pass, whatever its length.
TEST(Version, LongTextsAreNoVersion)
{
    const std::string digits(30000, '7');
    for (const std::string& text :
         {digits, "1.2." + digits, digits + ".1", std::string(50000, '.'), std::string(1 << 20, '1')})
        EXPECT_EQ(Version(text), Version()) << text.size();
    // Length alone is no reason to refuse: 30000 zeros before the 3 still make a patch of 3.
    EXPECT_EQ(Version("1.2." + std::string(30000, '0') + "3"), Version(1, 2, 3));
}

TEST(Version, PrintsThreeParts)
{
    EXPECT_EQ(std::string(Version("1.10.24")), "1.10.24");
    EXPECT_EQ(std::string(Version("2")), "2.0.0");
    EXPECT_EQ(std::string(Version()), "0.0.0");
}

TEST(Version, ComparesNumerically)
{
    // As text 1.9.99 would sort after 1.10.0; as numbers 9 comes before 10.
    EXPECT_LT(Version("1.9.99"), Version("1.10.0"));
    EXPECT_LT(Version("1.10.23"), Version("1.10.24"));
    EXPECT_GT(Version("2"), Version("1.99.99"));
    EXPECT_EQ(Version("3.5"), Version(3, 5, 0));
    EXPECT_NE(Version("3.5.1"), Version(3, 5, 0));
    EXPECT_LE(Version("1.0.0"), Version("1"));
}

} // namespace
