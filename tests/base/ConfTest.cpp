/*
 * Checks the fixed platform values of the configuration object and the language name it derives
 * from a locale. That name is empty until a locale is set.
 */
#include "base/Conf.h"

#include <gtest/gtest.h>

namespace {

TEST(Conf, LocaleNamesItsLanguageInItsOwnWords)
{
    struct Case
    {
        QLocale locale;
        QString camel;
    };
    const Case cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Deutsch")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("English")},
        {QLocale(QLocale::Spanish, QLocale::Mexico), QStringLiteral("Español")},
        {QLocale(QLocale::French, QLocale::France), QStringLiteral("Français")},
    };
    Global::Conf conf;
    EXPECT_EQ(conf.osName(), QStringLiteral("osx"));
    EXPECT_EQ(conf.qmlPrefix(), QStringLiteral("qrc:/desktop/"));
    EXPECT_TRUE(conf.currLocaleCamel().isEmpty());
    // One object takes all the locales in turn, so each call must replace the name left by the one
    // before.
    for (const Case& c : cases) {
        conf.setLocale(c.locale);
        EXPECT_EQ(conf.currLocaleCamel(), c.camel);
        EXPECT_EQ(conf.currLocale(), c.locale);
    }
}

} // namespace
