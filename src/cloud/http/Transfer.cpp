/*
 * Runs one HTTPS call as a chain of single requests on one libcurl handle. Transfer::perform sets
 * a deadline, then loops: performHop sends the current Hop, libcurl hands the reply to onHeader
 * and onBody, which fill one Response, and a redirect address comes back for perform to judge. A
 * followed redirect rewrites the Hop, which can lose its credentials and body but never regain
 * them. libcurl must be initialised before the handle is made, and the handle is reset after a hop
 * because its options point into that hop's stack frame.
 */
#include "cloud/http/Transfer.h"

#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/http/Url.h"

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace Cloud::Http {

namespace {

using Clock = std::chrono::steady_clock;

struct EasyFree
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
// Frees the whole chain of nodes. libcurl keeps only a pointer to such a list, so the owner has to
// live until the transfer is over.
struct ListFree
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeFree
{
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using Easy = std::unique_ptr<CURL, EasyFree>;
using List = std::unique_ptr<curl_slist, ListFree>;
using Mime = std::unique_ptr<curl_mime, MimeFree>;

// However many threads make their first call together, curl_global_init runs once; call_once holds
// the others back until it is done, so curl_easy_init finds the library ready.
void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The result is a view into the caller's buffer and lasts no longer than that buffer. Text of
// blanks alone gives an empty view.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Where a hop's body goes, up to the call's bound.
struct BodySink
{
    Response* response;
    std::size_t limit;
    // Tells a stop made by onBody from other failed transfers, since both reach performHop as an
    // error code.
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const size_t bytes = size * count;
    // The body never grows past the limit, so this subtraction cannot wrap, while a sum of sizes
    // could. With a limit of 100 and 90 bytes held, a piece of 10 is taken and one of 11 ends the
    // transfer.
    if (bytes > sink->limit - sink->response->body.size()) {
        sink->tooLarge = true;
        return 0; // a short count makes libcurl end the transfer
    }
    sink->response->body.append(data, bytes);
    return bytes;
}

// A status line starts a new reply (after a 100 Continue, or the next hop): what came
// before it belongs to the earlier one.
size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* response = static_cast<Response*>(user);
    const std::string_view line = trimmed(std::string_view(data, size * count));
    if (line.substr(0, 5) == "HTTP/") {
        response->headers.clear();
        response->reason.clear();
        const size_t code = line.find(' ');
        // In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, which leaves "Not Found";
        // "HTTP/2 200" has no second space, so the reason stays empty. Without any space the
        // search is skipped, because npos + 1 would wrap to 0.
        const size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (reason != std::string_view::npos)
            response->reason = std::string(trimmed(line.substr(reason + 1)));
        return size * count;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is passed over.
    if (colon != std::string_view::npos && colon > 0) {
        const std::string name(trimmed(line.substr(0, colon)));
        const std::string value(trimmed(line.substr(colon + 1)));
        // A name that comes again is joined to the value already held: "a" and then "b" become "a,
        // b".
        auto [it, inserted] = response->headers.emplace(name, value);
        if (!inserted)
            it->second += ", " + value;
    }
    return size * count;
}

// libcurl calls this while it sets up TLS; a code other than CURLE_OK ends the attempt, and
// failureOf reports it as Failure::Certificate.
CURLcode onSslContext(CURL*, void* sslContext, void*)
{
    return TrustStore::applyTo(sslContext) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

// Adds at the end, so several header sets can be chained into one list; a null list starts a new
// one. curl_slist_append copies the line, so the temporary may go.
void append(curl_slist*& list, const Headers& headers)
{
    for (const auto& [name, value] : headers) {
        // libcurl drops "Name:" with nothing after it; "Name;" sends it empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
}

// Other 3xx codes, such as 304, count as final replies and go back to the caller as they are.
bool isRedirect(long status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One request of a call, on the call's handle.
struct Hop
{
    std::string method;
    std::string url;
    // Once false it stays false, even when a later redirect leads back to the starting host.
    bool withOrigin = true;
    bool withBody = true;
};

// A failed call as the user can be told of it; the system's error tells a refused port
// from a host out of reach.
Failure failureOf(CURLcode code, long osError)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Failure::UnknownHost;
    case CURLE_COULDNT_CONNECT:
        if (osError == ENETUNREACH || osError == EHOSTUNREACH || osError == ENETDOWN)
            return Failure::NoRoute;
        // When the system gave no error (0), a failed connection counts as refused.
        return osError == ETIMEDOUT ? Failure::TimedOut : Failure::Refused;
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::TimedOut;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return Failure::Certificate;
    default:
        return Failure::Lost;
    }
}

// Sets redirect only when the reply is a redirect that names a target; otherwise it stays empty
// and the response is final. left must be above zero, because libcurl takes a timeout of 0 as no
// limit at all.
Response performHop(CURL* handle, const Request& request, const Hop& hop, std::chrono::milliseconds left,
                    std::string& redirect)
{
    Response response;
    response.url = hop.url;
    char errorText[CURL_ERROR_SIZE] = {};

    curl_slist* headers = nullptr;
    append(headers, request.headers);
    if (hop.withOrigin)
        append(headers, request.originHeaders);
    // No "100 Continue" round trip before larger bodies.
    headers = curl_slist_append(headers, "Expect:");
    List headerList(headers);

    curl_slist* connectTo = nullptr;
    for (const std::string& entry : HostOverrides::entries())
        connectTo = curl_slist_append(connectTo, entry.c_str());
    List connectToList(connectTo);

    curl_easy_setopt(handle, CURLOPT_URL, hop.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A redirect has to come back as a plain reply, so that perform can decide what the next
    // request may carry.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // The shared store replaces libcurl's own loading of the CA files.
    curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &onSslContext);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(left.count()));
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connectToList.get());
    BodySink sink{&response, request.maxBodyBytes};
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    Mime form;
    if (hop.method == "GET") {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        // CUSTOMREQUEST replaces only the verb; the options below decide whether a body is sent.
        // PATCH therefore goes out like a POST under another verb, and a DELETE with no body sets
        // no post fields at all.
        if (hop.method != "POST")
            curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
        if (hop.withBody && request.form) {
            form.reset(curl_mime_init(handle));
            for (const Multipart::Part& part : request.form->parts) {
                curl_mimepart* field = curl_mime_addpart(form.get());
                curl_mime_name(field, part.name.c_str());
                // A file part's value is a path, which libcurl reads during the transfer. Other
                // parts are copied with their explicit length, so zero bytes inside them survive.
                if (part.isFile)
                    curl_mime_filedata(field, part.value.c_str());
                else
                    curl_mime_data(field, part.value.data(), part.value.size());
            }
            curl_easy_setopt(handle, CURLOPT_MIMEPOST, form.get());
        } else if (hop.method != "DELETE" || (hop.withBody && !request.body.empty())) {
            // The request outlives the transfer: libcurl may read the text in place.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(hop.withBody ? request.body.size() : 0));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, hop.withBody ? request.body.c_str() : "");
        }
    }

    const CURLcode result = curl_easy_perform(handle);
    // Comes before the check of the result, which is an error in this case too, so that the
    // message names the limit.
    if (sink.tooLarge) {
        response.status = 0;
        response.body.clear();
        response.error = {int(CURLE_WRITE_ERROR),
                          "Reply larger than " + std::to_string(request.maxBodyBytes) + " bytes refused"};
    } else if (result != CURLE_OK) {
        // Stays 0 even if a status line had arrived, as when time runs out in the middle of a
        // body.
        response.status = 0;
        long osError = 0;
        curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osError);
        response.error = {int(result), errorText[0] ? std::string(errorText) : curl_easy_strerror(result),
                          failureOf(result, osError)};
    } else {
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
        char* location = nullptr;
        // libcurl gives the absolute address the Location header leads to, or null without one.
        // The text belongs to the handle, so it is copied before the reset.
        if (isRedirect(response.status) && curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
            location)
            redirect = location;
    }
    // The handle keeps its connection for the next hop, and no pointer to this frame's
    // buffers and lists.
    curl_easy_reset(handle);
    return response;
}

// Ends a call by decision of this code rather than libcurl's. A 302 keeps its status and gets
// Failure::None, while a status of 0 gets the failure that matches the code.
Response refused(Response response, CURLcode code, const std::string& why)
{
    response.error = {int(code), why, response.status == 0 ? failureOf(code, 0) : Failure::None};
    return response;
}

} // namespace

Response Transfer::perform(const Request& request)
{
    initCurlOnce();
    Easy handle(curl_easy_init());
    if (!handle)
        return refused({}, CURLE_FAILED_INIT, "libcurl could not make a handle");

    // One deadline covers all hops: with a timeout of 16600 ms, a first hop of 10000 leaves the
    // second at most 6600.
    const Clock::time_point deadline = Clock::now() + request.timeout;
    const std::optional<Url> origin = Url::parse(request.url);
    Hop hop{request.method, request.url, true, true};
    for (int redirects = 0;; ++redirects) {
        // The cast drops fractions, so less than a whole millisecond left counts as too late and 0
        // never reaches libcurl.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            Response late;
            late.url = hop.url;
            return refused(late, CURLE_OPERATION_TIMEDOUT,
                           "Operation timed out after " + std::to_string(request.timeout.count()) + " milliseconds");
        }
        std::string next;
        Response response = performHop(handle.get(), request, hop, left, next);
        if (next.empty())
            return response;
        // redirects counts those already followed. With a maximum of 2 the call makes up to three
        // requests, and a redirect from the third is refused.
        if (redirects == request.maxRedirects)
            return refused(response, CURLE_TOO_MANY_REDIRECTS,
                           "Maximum (" + std::to_string(request.maxRedirects) + ") redirects followed");
        const std::optional<Url> target = Url::parse(next);
        if (!target || target->scheme != "https")
            return refused(response, CURLE_UNSUPPORTED_PROTOCOL, "Redirect to an address other than https refused");

        // A starting address that did not parse matches nothing, so any redirect then counts as
        // leaving the origin.
        const bool sameOrigin = hop.withOrigin && origin && target->sameOrigin(*origin);
        if (request.sameOriginOnly && !sameOrigin)
            return refused(response, CURLE_UNSUPPORTED_PROTOCOL, "Redirect to another host refused");
        // These two codes require the same method and body again. Within the origin a 301 or 302
        // is treated likewise here: a POST is repeated as a POST.
        const bool keepsMethod = response.status == 307 || response.status == 308;
        const bool hasBody = hop.withBody && (request.form || !request.body.empty());
        if (!sameOrigin && keepsMethod && hasBody)
            return refused(response, CURLE_UNSUPPORTED_PROTOCOL, "Redirect of a request body to another host refused");
        // Another host gets neither the credentials nor the body: it is asked for the
        // page, as a browser would after a 303.
        if (response.status == 303 || (!sameOrigin && !keepsMethod)) {
            hop.method = "GET";
            hop.withBody = false;
        }
        hop.withOrigin = sameOrigin;
        hop.url = next;
    }
}

} // namespace Cloud::Http
