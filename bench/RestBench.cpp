#include "cloud/actions/Action.h"
#include "cloud/actions/user/Login.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"

#include <QLoggingCategory>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace Method = Cloud::Messages::Method;

// The REST peer as the API host "localhost", and a signed-in Sender pointed at it.
struct Rig
{
    Rig()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\ndefault.warning=false"));
        ok = peer.listen();
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        Cloud::Http::TrustStore::addCaCertificates(caPem);
        Cloud::Actions::User::Login::configure({"localhost", "7", "secret"}, {});
        sender = Cloud::Messages::Sender::makeSender(nullptr);
        sender->setRemote("localhost");
        sender->setTokens("access", "user-data", "refresh");
    }

    static Rig& instance()
    {
        static Rig rig;
        return rig;
    }

    const std::string caPem = Peers::TestCa::instance().caCertificate().toPem().toStdString();
    Peers::RestPeer peer;
    std::unique_ptr<Cloud::Messages::Sender> sender;
    bool ok = false;
};

size_t keep(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same request with nothing but libcurl: a new handle, hence a new connection and a
// full TLS handshake, the same address, headers and trust, the reply kept as text.
bool bareCurlGet(const Rig& rig)
{
    CURL* handle = curl_easy_init();
    std::string body;
    curl_slist* headers = nullptr;
    for (const char* line : {"Accept: application/json", "Accept-Language: en", "Authorization: access",
                             "Authorization-Data: user-data", "Content-Type: application/json",
                             "Cookie: vantrelium_entrypoint_page=hello; vantrelium_entrypoint_source=vantrelium",
                             "User-Agent: VantreliumMacOSClient v.1.10.24 (Beta);Linux", "Expect:"})
        headers = curl_slist_append(headers, line);
    const std::string connectTo = "localhost:443:127.0.0.1:" + std::to_string(rig.peer.port());
    curl_slist* route = curl_slist_append(nullptr, connectTo.c_str());
    curl_blob ca{const_cast<char*>(rig.caPem.data()), rig.caPem.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(handle, CURLOPT_URL, "https://localhost:443/api/v1/user");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_CONNECT_TO, route);
    curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &ca);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 16600L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    long status = 0;
    const bool done = curl_easy_perform(handle) == CURLE_OK;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(route);
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    return done && status == 200 && !body.empty();
}

bool restGet(const Rig& rig)
{
    Cloud::Actions::Action<Method::GET> user("/user");
    return user.execute(rig.sender.get()) && !user.jsonResp().is_null();
}

template <typename Work>
Clock::duration timed(bool& ok, Work&& work)
{
    const auto start = Clock::now();
    ok = work() && ok;
    return Clock::now() - start;
}

} // namespace

// An action through the one transport, one full TLS handshake each. The bare libcurl
// request runs in turns with it, each first every other time; vs_curl is its time over
// ours (1 means as fast, above 0.91 within 1.1 times).
static void BM_RestGet(benchmark::State& state)
{
    Rig& rig = Rig::instance();
    if (!rig.ok) {
        state.SkipWithError("the REST peer does not listen");
        return;
    }
    Clock::duration ours{};
    Clock::duration curl{};
    bool ok = true;
    bool curlFirst = false;
    for (auto _ : state) {
        if (curlFirst)
            curl += timed(ok, [&] { return bareCurlGet(rig); });
        const auto took = timed(ok, [&] { return restGet(rig); });
        if (!curlFirst)
            curl += timed(ok, [&] { return bareCurlGet(rig); });
        curlFirst = !curlFirst;
        ours += took;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    if (!ok) {
        state.SkipWithError("a request failed");
        return;
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["curl_us"] = std::chrono::duration<double, std::micro>(curl).count() / iterations;
    if (ours.count() > 0)
        state.counters["vs_curl"] = std::chrono::duration<double>(curl) / std::chrono::duration<double>(ours);
}
BENCHMARK(BM_RestGet)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bare libcurl request alone: the peer's figure.
static void BM_CurlGet(benchmark::State& state)
{
    Rig& rig = Rig::instance();
    bool ok = rig.ok;
    for (auto _ : state)
        ok = bareCurlGet(rig) && ok;
    if (!ok)
        state.SkipWithError("a request failed");
}
BENCHMARK(BM_CurlGet)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Twenty requests meet an expired token at once: the time until all of them are retried
// and done, one refresh among them. Meanwhile a request that got no 401 is timed
// (ordinary_ms, the slowest of the runs): with the refresh answered after the argument's
// milliseconds, it still takes one request's time, as it never waits on the refresh.
static void BM_RefreshStorm(benchmark::State& state)
{
    constexpr int cStorm = 20;
    Rig& rig = Rig::instance();
    Peers::RestPeer::Refresh refresh;
    refresh.clientId = "7";
    refresh.clientSecret = "secret";
    refresh.refreshToken = "refresh";
    refresh.accessToken = "current";
    refresh.newRefreshToken = "refresh";
    refresh.userData = "user-data";
    refresh.delayMs = int(state.range(0));
    double ordinaryMs = 0;
    bool ok = rig.ok;
    for (auto _ : state) {
        rig.sender->setTokens("stale", "user-data", "refresh");
        rig.peer.requireAccessToken("current");
        rig.peer.setRefresh(refresh);
        rig.peer.clear();
        std::promise<void> go;
        const std::shared_future<void> start = go.get_future().share();
        std::atomic<int> succeeded{0};
        std::vector<std::thread> storm;
        for (int i = 0; i < cStorm; ++i) {
            storm.emplace_back([&] {
                start.wait();
                Cloud::Actions::Action<Method::GET> user("/user");
                succeeded += user.execute(rig.sender.get()) ? 1 : 0;
            });
        }
        const auto began = Clock::now();
        go.set_value();
        while (rig.peer.refreshCalls() == 0)
            std::this_thread::yield();
        Cloud::Actions::Action<Method::POST> ordinary("/auth/password/reset");
        const auto ordinaryStart = Clock::now();
        ok = ordinary.execute(rig.sender.get()) && ok;
        ordinaryMs =
            std::max(ordinaryMs, std::chrono::duration<double, std::milli>(Clock::now() - ordinaryStart).count());
        for (std::thread& t : storm)
            t.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        ok = ok && succeeded.load() == cStorm && rig.peer.refreshCalls() == 1;
    }
    rig.peer.requireAccessToken({});
    rig.sender->setTokens("access", "user-data", "refresh");
    if (!ok) {
        state.SkipWithError("the storm did not end in one refresh and every request done");
        return;
    }
    state.counters["ordinary_ms"] = ordinaryMs;
}
BENCHMARK(BM_RefreshStorm)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
