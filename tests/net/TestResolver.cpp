/*
 * Intercepts name lookups for the whole test program. A lookup first searches the shared rule map:
 * a match notes the calling thread and is answered by the rule, the rest are passed on. One mutex
 * guards the map, since lookups may run on other threads while a test sets rules. A rule must be
 * set before its lookup begins.
 */
#include "TestResolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <chrono>
#include <map>
#include <mutex>

namespace NetTest {

namespace {

struct Rule
{
    bool refuse = false;
    int delayMs = 0;
    std::vector<std::thread::id> threads;
};

std::mutex& lock()
{
    static std::mutex m;
    return m;
}

std::map<std::string, Rule>& rules()
{
    static std::map<std::string, Rule> r;
    return r;
}

using GetAddrInfo = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

GetAddrInfo systemGetAddrInfo()
{
    // RTLD_NEXT skips this program's own getaddrinfo, which would otherwise call itself without
    // end.
    static const auto real = reinterpret_cast<GetAddrInfo>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real;
}

} // namespace

void TestResolver::answerLate(const std::string& name, int delayMs)
{
    std::lock_guard<std::mutex> guard(lock());
    // Replaces an earlier rule for the name and empties its list of threads.
    rules()[name] = Rule{false, delayMs, {}};
}

void TestResolver::refuse(const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock());
    rules()[name] = Rule{true, 0, {}};
}

std::vector<std::thread::id> TestResolver::lookupThreads(const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock());
    const auto it = rules().find(name);
    return it == rules().end() ? std::vector<std::thread::id>() : it->second.threads;
}

} // namespace NetTest

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    using namespace NetTest;
    Rule rule;
    bool ruled = false;
    if (node) {
        std::lock_guard<std::mutex> guard(lock());
        const auto it = rules().find(node);
        if (it != rules().end()) {
            it->second.threads.push_back(std::this_thread::get_id());
            // Copied so that the delay passes without the lock, and other lookups can go on
            // meanwhile.
            rule = it->second;
            ruled = true;
        }
    }
    if (!ruled)
        return systemGetAddrInfo()(node, service, hints, result);
    if (rule.refuse)
        return EAI_NONAME;
    std::this_thread::sleep_for(std::chrono::milliseconds(rule.delayMs));
    return systemGetAddrInfo()("127.0.0.1", service, hints, result);
}
