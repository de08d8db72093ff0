#pragma once

#include "cloud/http/Multipart.h"

#include <string>

namespace Cloud::Messages {

// Tags that choose a request's HTTP method and body kind at compile time.
namespace Method {
struct GET
{};
struct POST
{};
struct PATCH
{};
struct DELETE
{};
// A POST whose body is a multipart/form-data form.
struct POST_MFD
{};
} // namespace Method

// What each method sends: its verb, its body, its Content-Type and how many redirects
// it follows.
template <typename M>
struct MethodInfo;

template <>
struct MethodInfo<Method::GET>
{
    using Body = std::string;
    static constexpr const char* verb = "GET";
    static constexpr const char* contentType = "application/json";
    static constexpr int maxRedirects = 50;
};

template <>
struct MethodInfo<Method::POST>
{
    using Body = std::string;
    static constexpr const char* verb = "POST";
    static constexpr const char* contentType = "application/json";
    static constexpr int maxRedirects = 42;
};

template <>
struct MethodInfo<Method::PATCH>
{
    using Body = std::string;
    static constexpr const char* verb = "PATCH";
    static constexpr const char* contentType = "application/json";
    static constexpr int maxRedirects = 50;
};

template <>
struct MethodInfo<Method::DELETE>
{
    using Body = std::string;
    static constexpr const char* verb = "DELETE";
    static constexpr const char* contentType = "application/json";
    static constexpr int maxRedirects = 50;
};

template <>
struct MethodInfo<Method::POST_MFD>
{
    using Body = Http::Multipart;
    static constexpr const char* verb = "POST";
    static constexpr const char* contentType = "multipart/form-data";
    static constexpr int maxRedirects = 42;
};

} // namespace Cloud::Messages
