/*
 * Reduces an address to scheme, host and port with libcurl's own URL parser, so that two addresses
 * can be compared for origin. Url::parse yields nothing unless all three are known.
 */
#include "cloud/http/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

namespace Cloud::Http {

namespace {

struct UrlFree
{
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// libcurl allocates the text, so it is copied and released here.
std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags)
{
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK)
        return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<Url> Url::parse(const std::string& text)
{
    std::unique_ptr<CURLU, UrlFree> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const auto scheme = part(url.get(), CURLUPART_SCHEME, 0);
    auto host = part(url.get(), CURLUPART_HOST, 0);
    const auto port = part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port)
        return std::nullopt;
    if (host->size() > 1 && host->front() == '[' && host->back() == ']')
        *host = host->substr(1, host->size() - 2);
    return Url{lower(*scheme), lower(*host), std::atoi(port->c_str())};
}

bool Url::sameOrigin(const Url& other) const
{
    return scheme == other.scheme && host == other.host && port == other.port;
}

} // namespace Cloud::Http
