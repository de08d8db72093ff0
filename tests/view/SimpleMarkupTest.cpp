/*
 * Feeds simpleMarkup() with given texts and compares the exact output. Simple tags and http or
 * https links are kept in a normalised form, and other markup is escaped so that it appears as
 * text. The second test repeats this with very long runs of brackets.
 */
#include "view/vanstore/SimpleMarkup.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleMarkup, KeepsSimpleMarkupAndWebLinksAndEscapesTheRest)
{
    struct Case
    {
        const char* given;
        const char* shown;
    };
    // Kept tags are rewritten, not copied: an upper-case tag name is lowered, and a link retains
    // only its href, in double quotes. Tags are judged one by one, so a refused opening b or a tag
    // still leaves its closing tag in place. Existing entities are not escaped twice, while a lone
    // ampersand is.
    const Case cases[] = {
        {"one<br/>two", "one<br/>two"},
        {"<b>bold</b> <I>it</I> <p>p</p><ul><li>x</li></ul>", "<b>bold</b> <i>it</i> <p>p</p><ul><li>x</li></ul>"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<img src=\"https://x.test/a.png\">", "&lt;img src=&quot;https://x.test/a.png&quot;&gt;"},
        {"<b onclick=\"x()\">b</b>", "&lt;b onclick=&quot;x()&quot;&gt;b</b>"},
        {"<a href=\"https://site.test/p?a=1&b=2\" target=\"_blank\">Site</a>",
         "<a href=\"https://site.test/p?a=1&amp;b=2\">Site</a>"},
        {"<a href='http://site.test/'>x</a>", "<a href=\"http://site.test/\">x</a>"},
        {"<a href=\"javascript:alert(2)\">x</a>", "&lt;a href=&quot;javascript:alert(2)&quot;&gt;x</a>"},
        {"<a href=\"file:///etc/passwd\">x</a>", "&lt;a href=&quot;file:///etc/passwd&quot;&gt;x</a>"},
        {"<a href=\"https://x.test/\" onmouseover=\"y()\">x</a>", "<a href=\"https://x.test/\">x</a>"},
        {"AT&T &amp; &#169; 3 < 4 > 2", "AT&amp;T &amp; &#169; 3 &lt; 4 &gt; 2"},
        {"unclosed <b", "unclosed &lt;b"},
        {"Caf\xC3\xA9 \xE6\x98\x9F", "Caf\xC3\xA9 \xE6\x98\x9F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Core::View::Vanstore::simpleMarkup(c.given), c.shown) << c.given;
}

// A tag never spans another "<": texts of many of them are read in one pass.
TEST(SimpleMarkup, OpenBracketsAreTextWhateverTheirNumber)
{
    std::string lessThan;
    for (int i = 0; i < 200000; ++i)
        lessThan += "&lt;";
    std::string boldThen;
    for (int i = 0; i < 100000; ++i)
        boldThen += "&lt;<b>";
    struct Case
    {
        std::string given;
        std::string shown;
    };
    // The escaped bracket is four characters long, so cutting four from lessThan leaves 199999 of
    // them before the closing one. In the doubled form the first bracket becomes text and the
    // second still opens a bold tag.
    const Case cases[] = {
        {std::string(200000, '<'), lessThan},
        {std::string(199999, '<') + ">", lessThan.substr(0, lessThan.size() - 4) + "&gt;"},
        {[] {
             std::string text;
             for (int i = 0; i < 100000; ++i)
                 text += "<<b>";
             return text;
         }(),
         boldThen},
        {"<a href=\"https://x.test/<\">x</a>", "&lt;a href=&quot;https://x.test/&lt;&quot;&gt;x</a>"},
    };
    // The inputs reach 400000 characters, so a failure message shows only the first 40.
    for (const Case& c : cases)
        EXPECT_EQ(Core::View::Vanstore::simpleMarkup(c.given), c.shown) << c.given.substr(0, 40);
}

} // namespace
