/*
 * Turns a method tag, address, headers and body into one Http::Request and hands it to
 * Http::Transfer. The tag's MethodInfo supplies the verb, the redirect limit and the body's type,
 * and the choice of where the body goes is made at compile time.
 */
#include "cloud/messages/Client.h"

#include "cloud/http/Transfer.h"

#include <type_traits>

namespace Cloud::Messages {

template <typename M>
Http::Response Client::exec(const std::string& url, const Http::Headers& headers, const Http::Headers& credentials,
                            const typename MethodInfo<M>::Body& body, std::chrono::milliseconds timeout)
{
    Http::Request request;
    request.method = MethodInfo<M>::verb;
    request.headers = headers;
    // Kept apart from the plain headers so that the transfer can drop them when a redirect leaves
    // the starting host.
    request.originHeaders = credentials;
    request.timeout = timeout;
    request.maxRedirects = MethodInfo<M>::maxRedirects;
    if constexpr (std::is_same_v<M, Method::POST_MFD>) {
        request.url = url;
        // Only the address is stored. The caller's form has to live until perform returns, which
        // it does because the call blocks.
        request.form = &body;
    } else if constexpr (std::is_same_v<M, Method::GET>) {
        // A GET's body, empty for every request of the service, belongs to its address.
        request.url = url + body;
    } else {
        request.url = url;
        request.body = body;
    }
    return Http::Transfer::perform(request);
}

// The template is defined in this source file, so other files can link only to the instances
// listed here. A new method tag needs its own line as well as a MethodInfo.
template Http::Response Client::exec<Method::GET>(const std::string&, const Http::Headers&, const Http::Headers&,
                                                  const std::string&, std::chrono::milliseconds);
template Http::Response Client::exec<Method::POST>(const std::string&, const Http::Headers&, const Http::Headers&,
                                                   const std::string&, std::chrono::milliseconds);
template Http::Response Client::exec<Method::PATCH>(const std::string&, const Http::Headers&, const Http::Headers&,
                                                    const std::string&, std::chrono::milliseconds);
template Http::Response Client::exec<Method::DELETE>(const std::string&, const Http::Headers&, const Http::Headers&,
                                                     const std::string&, std::chrono::milliseconds);
template Http::Response Client::exec<Method::POST_MFD>(const std::string&, const Http::Headers&, const Http::Headers&,
                                                       const Http::Multipart&, std::chrono::milliseconds);

} // namespace Cloud::Messages
