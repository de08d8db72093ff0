/*
 * Turns a description into markup limited to a few tags and web links, in one pass from left to
 * right. simpleMarkup offers each "<" to keepTag and each "&" to entityLength; what they accept is
 * written or copied as a unit, and everything else goes through escapeInto one character at a
 * time. Kept tags are written anew from their parsed parts, not copied from the input.
 */
#include "view/vanstore/SimpleMarkup.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <optional>

namespace Core::View::Vanstore {

namespace {

// Names are in lower case because keepTag lowers a tag's name before the lookup. "a" is not among
// them, as it needs an address.
const char* const cPlainTags[] = {"b", "i", "u", "em", "strong", "br", "p", "ul", "ol", "li", "h1", "h2", "h3", "h4"};

bool isPlainTag(const std::string& name)
{
    return std::any_of(std::begin(cPlainTags), std::end(cPlainTags), [&](const char* tag) { return name == tag; });
}

// The double quote is escaped too, since keepTag places an escaped address between double quotes.
void escapeInto(std::string& out, char c)
{
    switch (c) {
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '&':
        out += "&amp;";
        break;
    case '"':
        out += "&quot;";
        break;
    default:
        out += c;
    }
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text)
        escapeInto(out, c);
    return out;
}

std::string lower(std::string text)
{
    // The unsigned char matters: std::tolower is undefined for the negative values that bytes
    // above 127 can have as char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The quoted value of href among a tag's attributes.
std::optional<std::string> href(const std::string& attributes)
{
    // Only the search uses the lowered copy. It has the same length, so its positions also fit
    // attributes, from which the value is taken with its case kept.
    const std::string low = lower(attributes);
    const auto at = low.find("href");
    if (at == std::string::npos)
        return std::nullopt;
    auto pos = low.find_first_not_of(" \t\r\n", at + 4);
    if (pos == std::string::npos || low[pos] != '=')
        return std::nullopt;
    pos = low.find_first_not_of(" \t\r\n", pos + 1);
    if (pos == std::string::npos || (low[pos] != '"' && low[pos] != '\''))
        return std::nullopt;
    const auto end = attributes.find(attributes[pos], pos + 1);
    if (end == std::string::npos)
        return std::nullopt;
    return attributes.substr(pos + 1, end - pos - 1);
}

bool isWebAddress(const std::string& address)
{
    // A relative address has no scheme and is refused, as is a web scheme without a host.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// The tag that starts at text[at] ("<"), written to out when it is allowed; the position
// after it, or nullopt when it is not a tag we keep. A tag ends before the next "<", so no
// character is looked at for more than one tag, whatever the text.
std::optional<size_t> keepTag(const std::string& text, size_t at, std::string& out)
{
    const auto end = text.find_first_of("<>", at + 1);
    if (end == std::string::npos || text[end] != '>')
        return std::nullopt;
    // For "<BR/>" inner is "BR/": the name becomes "br", the slash sets selfClosing and is
    // removed, and "<br/>" is written.
    std::string inner = text.substr(at + 1, end - at - 1);
    const bool closing = !inner.empty() && inner[0] == '/';
    if (closing)
        inner.erase(0, 1);
    size_t nameEnd = 0;
    while (nameEnd < inner.size() && std::isalnum(static_cast<unsigned char>(inner[nameEnd])))
        ++nameEnd;
    const std::string name = lower(inner.substr(0, nameEnd));
    std::string attributes = inner.substr(nameEnd);
    const bool selfClosing = !attributes.empty() && attributes.back() == '/';
    if (selfClosing)
        attributes.pop_back();
    const bool bare = attributes.find_first_not_of(" \t\r\n") == std::string::npos;
    // The name must be followed by white space or nothing, so "<b-x>" is not taken for a "b" tag.
    if (name.empty() || (!attributes.empty() && !std::isspace(static_cast<unsigned char>(attributes[0]))))
        return std::nullopt;
    // A plain tag with attributes is refused as a whole: '<b class="x">' ends up as text.
    if (isPlainTag(name) && bare) {
        out += closing ? "</" + name + ">" : "<" + name + (selfClosing ? "/>" : ">");
        return end + 1;
    }
    if (name == "a" && closing && bare) {
        out += "</a>";
        return end + 1;
    }
    if (name == "a" && !closing) {
        const auto address = href(attributes);
        if (!address || !isWebAddress(*address))
            return std::nullopt;
        // Only the address is carried over; other attributes of the link are dropped.
        out += "<a href=\"" + escaped(*address) + "\">";
        return end + 1;
    }
    // Nothing has been added to out on the refusing paths, so the caller can escape the "<"
    // itself.
    return std::nullopt;
}

// "&name;" and "&#digits;" stay entities; any other "&" is a character.
size_t entityLength(const std::string& text, size_t at)
{
    // Returns the length with "&" and ";" included, or 0: "&amp;" gives 5, "&#39;" gives 5, "&;"
    // gives 0. The limit of ten characters keeps the look-ahead short.
    size_t pos = at + 1;
    const bool numeric = pos < text.size() && text[pos] == '#';
    if (numeric)
        ++pos;
    const size_t start = pos;
    while (pos < text.size() && pos - start < 10 &&
           (numeric ? std::isdigit(static_cast<unsigned char>(text[pos]))
                    : std::isalnum(static_cast<unsigned char>(text[pos]))))
        ++pos;
    return pos > start && pos < text.size() && text[pos] == ';' ? pos - at + 1 : 0;
}

} // namespace

// For example "a<b>&<x>" becomes "a<b>&amp;&lt;x&gt;": the "b" tag is kept, while the lone "&" and
// the unknown tag are escaped.
std::string simpleMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '<') {
            if (const auto next = keepTag(text, at, out)) {
                at = *next;
                continue;
            }
        } else if (c == '&') {
            if (const size_t length = entityLength(text, at)) {
                out.append(text, at, length);
                at += length;
                continue;
            }
        }
        escapeInto(out, c);
        ++at;
    }
    return out;
}

} // namespace Core::View::Vanstore
