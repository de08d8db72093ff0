/*
 * Turns a locale name into a Windows language identifier by a linear search of a fixed table. Two
 * Norwegian prefixes are answered before the table is consulted; other names are copied, get
 * underscores for hyphens and are compared with the rows from the top. A null or unmatched name
 * ends as US English, so the caller gets a usable identifier whatever it passes.
 */
#include "base/Lcid.h"

#include <array>
#include <cstring>

namespace Core::Sys {

namespace {

// Searched in order; for a name listed twice the first row wins.
constexpr std::array<LcidEntry, 112> windows_to_iso_list = {{
    {1025, "ar_SA"},  {1028, "zh_TW"},  {1033, "en_US"},  {1046, "pt_BR"},  {1058, "uk_UA"},  {2049, "ar_IQ"},
    {2052, "zh_CN"},  {2055, "de_CH"},  {2057, "en_GB"},  {2058, "es_MX"},  {2060, "fr_BE"},  {2064, "it_CH"},
    {2067, "nl_BE"},  {2077, "sv_FI"},  {3073, "ar_EG"},  {3076, "zh_HK"},  {3079, "de_AT"},  {3081, "en_AU"},
    {3084, "fr_CA"},  {4097, "ar_LY"},  {4100, "zh_SG"},  {4103, "de_LU"},  {4105, "en_CA"},  {4106, "es_GT"},
    {4108, "fr_CH"},  {5121, "ar_DZ"},  {5127, "de_LI"},  {5129, "en_NZ"},  {5130, "es_CR"},  {5132, "fr_LU"},
    {6145, "ar_MA"},  {6153, "en_IE"},  {6154, "es_PA"},  {7169, "ar_TN"},  {7177, "en_ZA"},  {7178, "es_DO"},
    {8193, "ar_OM"},  {8201, "en_JM"},  {8202, "es_VE"},  {9217, "ar_YE"},  {9226, "es_CO"},  {10241, "ar_SY"},
    {10249, "en_BZ"}, {10250, "es_PE"}, {11265, "ar_JO"}, {11273, "en_TT"}, {11274, "es_AR"}, {12289, "ar_LB"},
    {12298, "es_EC"}, {13313, "ar_KW"}, {13322, "es_CL"}, {14337, "ar_AE"}, {14346, "es_UY"}, {15361, "ar_BH"},
    {15370, "es_PY"}, {16385, "ar_QA"}, {16394, "es_BO"}, {17418, "es_SV"}, {18442, "es_HN"}, {19466, "es_NI"},
    {20490, "es_PR"}, {1033, "en_UA"},  {1026, "bg"},     {1027, "ca"},     {1029, "cs"},     {1030, "da"},
    {1031, "de"},     {1032, "el"},     {1033, "en"},     {1033, "us"},     {1034, "es"},     {1035, "fi"},
    {1036, "fr"},     {1037, "he"},     {1038, "hu"},     {1039, "is"},     {1040, "it"},     {1041, "ja"},
    {1042, "ko"},     {1043, "nl"},     {1044, "no"},     {1045, "pl"},     {1048, "ro"},     {1049, "ru"},
    {1050, "hr"},     {1052, "sq"},     {1053, "sv"},     {1054, "th"},     {1055, "tr"},     {1056, "ur"},
    {1057, "in"},     {1058, "uk"},     {1058, "ua"},     {1059, "be"},     {1061, "et"},     {1062, "lv"},
    {1063, "lt"},     {1065, "fa"},     {1066, "vi"},     {1069, "eu"},     {1071, "mk"},     {1078, "af"},
    {1080, "fo"},     {1081, "hi"},     {1086, "ms"},     {1082, "mt"},     {2070, "pt"},     {2074, "sr"},
    {2066, "ko"},     {2068, "no"},     {3082, "es"},     {3098, "sr"},
}};

constexpr std::uint16_t cEnglishUS = 1033;
constexpr std::size_t cMaxName = 63;

} // namespace

std::uint16_t isoNametoLCID(const char* name)
{
    if (!name)
        return cEnglishUS;
    // Only two characters are compared, so "nb", "nb-NO" and "nb_NO" all give 1044. The table has
    // no row for "nb" or "nn", so without these tests both would end as US English.
    if (std::strncmp(name, "nb", 2) == 0)
        return 1044;
    if (std::strncmp(name, "nn", 2) == 0)
        return 2068;

    // strncpy writes no terminator when the name has 63 characters or more; the extra zeroed byte
    // at the end supplies it.
    char copy[cMaxName + 1] = {};
    std::strncpy(copy, name, cMaxName);
    for (char& c : copy) {
        if (c == '-')
            c = '_';
    }
    // The whole name must match, case included. "pt-BR" has become "pt_BR" here and gives 1046;
    // "es" gives 1034 because that row stands before 3082.
    for (const LcidEntry& entry : windows_to_iso_list) {
        if (std::strcmp(copy, entry.name) == 0)
            return entry.lcid;
    }
    return cEnglishUS;
}

} // namespace Core::Sys
