/*
 * Times the cloud client's HTTPS requests against local peer servers and puts a plain libcurl
 * request beside them as the yardstick. Rig holds the shared REST peer and signed-in sender, and
 * GoogleRig adds an OAuth peer with a scripted browser; each is built on first use and then shared
 * by the benchmarks in the process. The benchmarks report wall-clock time, mostly set by hand so
 * that only the client's share counts. Since the rigs are shared, a benchmark that changes tokens
 * or peer rules has to put them back. Failures gather in a flag and turn the result into an error
 * after the loop.
 */
#include "cloud/actions/Action.h"
#include "cloud/actions/payments/Subscriptions.h"
#include "cloud/actions/streaming/Enqueue.h"
#include "cloud/actions/streaming/GatewayList.h"
#include "cloud/actions/streaming/GetStreamingGatewayDetails.h"
#include "cloud/actions/streaming/SendRating.h"
#include "cloud/actions/streaming/StartStreamingV2.h"
#include "cloud/actions/streaming/StopSession.h"
#include "cloud/actions/user/IndexGET.h"
#include "cloud/actions/user/Login.h"
#include "cloud/actions/user/SaveAvatar.h"
#include "cloud/actions/user/SaveUser.h"
#include "cloud/actions/user/Sessions.h"
#include "cloud/actions/vanstore/Carousel.h"
#include "cloud/actions/vanstore/GameInfo.h"
#include "cloud/actions/vanstore/InstallGame.h"
#include "cloud/actions/vanstore/ListAll.h"
#include "cloud/actions/vanstore/Search.h"
#include "cloud/google/Google.h"
#include "cloud/http/HostOverrides.h"
#include "cloud/http/TrustStore.h"
#include "cloud/messages/Sender.h"
#include "peers/OAuthPeer.h"
#include "peers/RestPeer.h"
#include "peers/TestCa.h"

#include <QDesktopServices>
#include <QLoggingCategory>
#include <QObject>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace Method = Cloud::Messages::Method;

// The REST peer as the API host "localhost", and a signed-in Sender pointed at it.
struct Rig
{
    // The peer must listen before its port is read for the override, and the override, trust and
    // login settings must stand before the first request goes out.
    Rig()
    {
        // Keeps log output from adding to the measured times.
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\ndefault.warning=false"));
        ok = peer.listen();
        Cloud::Http::HostOverrides::set("localhost", 443, "127.0.0.1", peer.port());
        Cloud::Http::TrustStore::addCaCertificates(caPem);
        // The client id and secret here must equal those BM_RefreshStorm gives the peer for its
        // refresh.
        Cloud::Actions::User::Login::configure({"localhost", "7", "secret"}, {});
        sender = Cloud::Messages::Sender::makeSender(nullptr);
        sender->setRemote("localhost");
        // The first two values are the ones bareCurlGet sends as Authorization and
        // Authorization-Data, so both sides make the same request.
        sender->setTokens("access", "user-data", "refresh");
    }

    static Rig& instance()
    {
        // Built by the first caller, which pays for the set-up before its timing loop starts;
        // later callers get the same object with whatever tokens and peer state were left in it.
        static Rig rig;
        return rig;
    }

    // Has to live as long as requests are made, because bareCurlGet hands libcurl a pointer into
    // this string instead of a copy.
    const std::string caPem = Peers::TestCa::instance().caCertificate().toPem().toStdString();
    Peers::RestPeer peer;
    std::unique_ptr<Cloud::Messages::Sender> sender;
    // Whether the peer listens; benchmarks start from this value, so a dead peer ends in an error
    // and not in a figure.
    bool ok = false;
};

// libcurl's write callback, which may be called several times for one reply, hence the append.
// Returning anything but the full byte count would make libcurl abort the transfer.
size_t keep(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same request with nothing but libcurl: a new handle, hence a new connection and a
// full TLS handshake, the same address, headers and trust, the reply kept as text.
bool bareCurlGet(const Rig& rig)
{
    // A handle from curl_easy_init has no cached connection or TLS session, so creating it inside
    // the function is what forces the full handshake on each call.
    CURL* handle = curl_easy_init();
    std::string body;
    curl_slist* headers = nullptr;
    // The last entry, "Expect:" with no value, tells libcurl to leave that header out.
    // curl_slist_append copies each line and returns the list's head, which has to be stored
    // again.
    for (const char* line : {"Accept: application/json", "Accept-Language: en", "Authorization: access",
                             "Authorization-Data: user-data", "Content-Type: application/json",
                             "Cookie: vantrelium_entrypoint_page=hello; vantrelium_entrypoint_source=vantrelium",
                             "User-Agent: VantreliumMacOSClient v.1.10.24 (Beta);Linux", "Expect:"})
        headers = curl_slist_append(headers, line);
    // The URL keeps the name localhost, so TLS and the Host header see that name, while the TCP
    // connection goes to the peer's own port instead of 443.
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
    // libcurl does not copy the lists, so they may be freed only after the transfer has run.
    curl_slist_free_all(route);
    curl_slist_free_all(headers);
    curl_easy_cleanup(handle);
    // An HTTP error still counts as CURLE_OK for libcurl, so the status is tested separately.
    return done && status == 200 && !body.empty();
}

// Also asks for parsed JSON, so the time covers decoding the reply, whereas bareCurlGet only keeps
// the text.
bool restGet(const Rig& rig)
{
    Cloud::Actions::Action<Method::GET> user("/user");
    return user.execute(rig.sender.get()) && !user.jsonResp().is_null();
}

// Returns how long the work took and folds its result into ok. Building and destroying objects
// inside the work is timed too, such as the Action or the curl handle.
template <typename Work>
Clock::duration timed(bool& ok, Work&& work)
{
    const auto start = Clock::now();
    // The work stands on the left of && so that it still runs after an earlier failure; the other
    // way round, short-circuiting would skip it and yield near-zero times.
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
    // Flips each iteration, so an effect of going first, such as warm caches, falls on both sides
    // equally.
    bool curlFirst = false;
    for (auto _ : state) {
        if (curlFirst)
            curl += timed(ok, [&] { return bareCurlGet(rig); });
        const auto took = timed(ok, [&] { return restGet(rig); });
        if (!curlFirst)
            curl += timed(ok, [&] { return bareCurlGet(rig); });
        curlFirst = !curlFirst;
        ours += took;
        // Only our request is reported as the iteration's time; the libcurl one shows up just in
        // the counters.
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
    if (!ok) {
        state.SkipWithError("a request failed");
        return;
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["curl_us"] = std::chrono::duration<double, std::micro>(curl).count() / iterations;
    // For example, 2.0 ms for libcurl against 2.2 ms for ours gives 0.91. The test avoids dividing
    // by zero.
    if (ours.count() > 0)
        state.counters["vs_curl"] = std::chrono::duration<double>(curl) / std::chrono::duration<double>(ours);
}
BENCHMARK(BM_RestGet)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The bare libcurl request alone: the peer's figure.
static void BM_CurlGet(benchmark::State& state)
{
    // No separate check for a listening peer: ok starts from rig.ok, so that case is reported as a
    // failed request after the loop.
    Rig& rig = Rig::instance();
    bool ok = rig.ok;
    for (auto _ : state)
        ok = bareCurlGet(rig) && ok;
    if (!ok)
        state.SkipWithError("a request failed");
}
// Real time is used because the thread mostly waits for the peer, which CPU time would leave out.
BENCHMARK(BM_CurlGet)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Twenty requests meet an expired token at once: the time until all of them are retried
// and done, one refresh among them. Meanwhile a request that got no 401 is timed
// (ordinary_ms, the slowest of the runs): with the refresh answered after the argument's
// milliseconds, it still takes one request's time, as it never waits on the refresh.
static void BM_RefreshStorm(benchmark::State& state)
{
    constexpr int cStorm = 20;
    Rig& rig = Rig::instance();
    // What the peer expects in a refresh and what it answers. Id, secret and refresh token must
    // match Login::configure and setTokens, and the new access token must be the one the peer is
    // told to require.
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
        // Each iteration starts again from an outdated token; without this the token renewed by
        // the previous iteration would still be good and no refresh would happen.
        rig.sender->setTokens("stale", "user-data", "refresh");
        rig.peer.requireAccessToken("current");
        rig.peer.setRefresh(refresh);
        // The wait for the first refresh and the test for exactly one are per iteration, so the
        // calls counted earlier must be gone before the threads start.
        rig.peer.clear();
        // A starting gate: the threads are created first and block on the shared future, so that
        // thread creation stays out of the time and the requests leave together.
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
        // Taken before the gate opens, so that no thread can begin its request ahead of the clock.
        const auto began = Clock::now();
        go.set_value();
        // Holds the ordinary request back until the peer has seen the refresh. With an argument of
        // 100 the refresh is then still unanswered, which is the situation ordinary_ms is meant to
        // measure.
        while (rig.peer.refreshCalls() == 0)
            std::this_thread::yield();
        Cloud::Actions::Action<Method::POST> ordinary("/auth/password/reset");
        const auto ordinaryStart = Clock::now();
        ok = ordinary.execute(rig.sender.get()) && ok;
        ordinaryMs =
            std::max(ordinaryMs, std::chrono::duration<double, std::milli>(Clock::now() - ordinaryStart).count());
        // The threads use this iteration's locals by reference, so they must be joined before the
        // count is read and before the scope ends.
        for (std::thread& t : storm)
            t.join();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - began).count());
        ok = ok && succeeded.load() == cStorm && rig.peer.refreshCalls() == 1;
    }
    // Puts the shared rig back for the benchmarks that follow. It comes before the error check so
    // that a failed storm restores it as well.
    rig.peer.requireAccessToken({});
    rig.sender->setTokens("access", "user-data", "refresh");
    if (!ok) {
        state.SkipWithError("the storm did not end in one refresh and every request done");
        return;
    }
    state.counters["ordinary_ms"] = ordinaryMs;
}
BENCHMARK(BM_RefreshStorm)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

namespace {

// The peer's host name, the override and the token URLs all take it from here; they must agree for
// the requests to reach the peer.
const char* const cGoogleHost = "oauth2.google.bench";

// The user's browser for the sign-in's round trips: it consents at the OAuth peer and
// follows the redirect to the loopback listener, on a thread of its own.
class BenchBrowser : public QObject
{
    Q_OBJECT

public:
    explicit BenchBrowser(Peers::OAuthPeer& oauth)
        : _oauth(oauth)
    {
    }
    // Destroying a std::thread that is still joinable ends the program, so outstanding visits are
    // waited for.
    ~BenchBrowser() override { join(); }

    void join()
    {
        // The threads are moved out under the lock and joined without it, so open() can add a
        // visit while a join is waiting.
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> guard(_lock);
            threads.swap(_threads);
        }
        for (std::thread& t : threads)
            t.join();
    }

public slots:
    // Returns at once and leaves the visit to a new thread, so the sign-in that opened the address
    // can go on to serve its listener. The URL is captured by value because the argument may be
    // gone by then.
    void open(const QUrl& url)
    {
        std::lock_guard<std::mutex> guard(_lock);
        _threads.emplace_back([this, url] {
            const QByteArray redirect = _oauth.authorize(url).toEncoded();
            CURL* handle = curl_easy_init();
            std::string page;
            curl_easy_setopt(handle, CURLOPT_URL, redirect.constData());
            curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 5000L);
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &keep);
            curl_easy_setopt(handle, CURLOPT_WRITEDATA, &page);
            // The result is not checked here; a failed visit shows up as a missing token in
            // BM_GoogleSignIn.
            curl_easy_perform(handle);
            curl_easy_cleanup(handle);
        });
    }

private:
    Peers::OAuthPeer& _oauth;
    std::mutex _lock;
    std::vector<std::thread> _threads;
};

// Google's token host as the OAuth peer, a sign-in object pointed at it and the browser
// above for "https" addresses, made once.
struct GoogleRig
{
    GoogleRig()
    {
        // Called for its side effects, among them the added CA certificate. Being finished first,
        // that static is also destroyed after this one.
        Rig::instance();
        // setFilterRules replaces the earlier rules, so the two default ones are repeated.
        QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\ndefault.warning=false\n"
                                                        "Google Client.info=false\nGoogle Client.warning=false"));
        ok = oauth.listen();
        oauth.setClient("bench-client", "bench-secret");
        oauth.addRefreshToken("bench-refresh");
        Cloud::Http::HostOverrides::set(cGoogleHost, 443, "127.0.0.1", oauth.port());
        // Qt calls the handler by its name, so open has to remain a slot taking a QUrl. From here
        // on, https addresses opened through QDesktopServices go to the bench browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
        const std::string base = std::string("https://") + cGoogleHost;
        google.setConfig({"bench-client", "bench-secret", "https://accounts.google.bench/o/oauth2/v2/auth",
                          base + "/oauth2/v4/token", base + "/token", "https://vantrelium.bench/auth/success"});
        // A direct connection runs the lambda in the emitting thread before the emit returns, so
        // no event loop is needed for the count to rise. The counter is atomic because that thread
        // need not be the one reading it.
        QObject::connect(
            &google, &Core::Net::Google::accessTokenReceived, &google, [this] { ++tokens; }, Qt::DirectConnection);
    }

    static GoogleRig& instance()
    {
        static GoogleRig rig;
        return rig;
    }

    // Declared before the browser, which keeps a reference to it; members are destroyed in reverse
    // order, so the browser joins its threads while the peer still exists.
    Peers::OAuthPeer oauth{{QString::fromLatin1(cGoogleHost)}};
    BenchBrowser browser{oauth};
    Core::Net::Google google;
    std::atomic<int> tokens{0};
    bool ok = false;
};

using Call = std::function<bool(Rig&)>;

// Sets the API version before sending. The actions are built by the caller inside the timed call,
// so their construction is part of the figure.
template <typename A>
bool executed(Rig& rig, A&& action, const char* version = "v1")
{
    action.setApiVersion(version);
    return action.execute(rig.sender.get());
}

const std::vector<Call> cAccountCalls = {
    [](Rig& rig) { return executed(rig, Cloud::Actions::User::Login("player@example.com", "pw", "localhost")); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::User::IndexGET()); },
    [](Rig& rig) {
        return executed(rig,
                        Cloud::Actions::User::SaveUser("Name", "player@example.com", "", 1, 2, 2000, "", "+1 555"));
    },
    [](Rig& rig) {
        return executed(rig, Cloud::Actions::User::SaveAvatar("https://cdn.vantrelium.bench/a.png?crop=1,2,3,4", 64, 64,
                                                              0, 0, Cloud::Actions::User::SaveAvatar::Source::Address));
    },
    [](Rig& rig) { return executed(rig, Cloud::Actions::User::Sessions()); },
};

// The search text and the "free&paid" filter hold reserved and non-ASCII characters, so escaping
// them is part of the measured work.
const std::vector<Call> cStoreCalls = {
    [](Rig& rig) { return executed(rig, Cloud::Actions::Vanstore::Carousel()); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Vanstore::ListAll(2, 0, 5, "free&paid", "pad", "name", 1)); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Vanstore::Search("Ratchet & Clank #2 + 100% Caf\xC3\xA9")); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Vanstore::GameInfo(42)); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Vanstore::InstallGame(42)); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Payments::Subscriptions(true)); },
};

// The first two calls ask for v2; the others use the default v1.
const std::vector<Call> cStreamingCalls = {
    [](Rig& rig) { return executed(rig, Cloud::Actions::Streaming::Enqueue(7), "v2"); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Streaming::StartStreamingV2("queue-token"), "v2"); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Streaming::GetStreamingGatewayDetails("s-1")); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Streaming::GatewayList()); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Streaming::SendRating("s-1", 5)); },
    [](Rig& rig) { return executed(rig, Cloud::Actions::Streaming::StopSession("s-1")); },
};

// Nearest-rank percentile, which returns a measured sample and does not interpolate. With 300
// samples and 0.99 the rank is 297, index 296; with 60 samples it is ceil(59.4) = 60, the slowest
// one. The vector is taken by value because it gets sorted.
double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // The lower bound of 1 keeps rank - 1 from wrapping around when the fraction is 0.
    const size_t rank = size_t(std::max(1.0, std::ceil(fraction * double(samples.size()))));
    return samples[rank - 1];
}

// Each call's round trip, and the bare libcurl request's beside it in the same pass.
void measureGroup(benchmark::State& state, const std::function<bool(Rig&, size_t)>& call, size_t calls)
{
    Rig& rig = Rig::instance();
    bool ok = rig.ok;
    // Gathered over the iterations, so the percentiles cover single calls while the iteration time
    // covers a whole pass.
    std::vector<double> ours;
    std::vector<double> curl;
    for (auto _ : state) {
        Clock::duration pass{};
        for (size_t i = 0; i < calls; ++i) {
            const auto took = timed(ok, [&] { return call(rig, i); });
            pass += took;
            ours.push_back(std::chrono::duration<double, std::micro>(took).count());
        }
        // Timed after the pass has been summed, so it does not count towards the iteration time.
        curl.push_back(std::chrono::duration<double, std::micro>(timed(ok, [&] { return bareCurlGet(rig); })).count());
        state.SetIterationTime(std::chrono::duration<double>(pass).count());
    }
    if (!ok) {
        state.SkipWithError("a request failed");
        return;
    }
    state.counters["p50_us"] = percentile(ours, 0.50);
    state.counters["p99_us"] = percentile(ours, 0.99);
    state.counters["curl_p50_us"] = percentile(curl, 0.50);
    state.counters["curl_p99_us"] = percentile(curl, 0.99);
}

} // namespace

// One pass over the group's endpoints per iteration, each a full request with its own TLS
// handshake; p50_us and p99_us are over every call, curl_p50_us and curl_p99_us over the
// bare libcurl request made once per pass.
static void BM_Endpoints(benchmark::State& state, const std::vector<Call>* group)
{
    measureGroup(
        state, [group](Rig& rig, size_t i) { return (*group)[i](rig); }, group->size());
}
// Five calls in 60 passes give 300 samples for our percentiles, but only 60 for libcurl, whose p99
// is therefore its slowest request.
BENCHMARK_CAPTURE(BM_Endpoints, account, &cAccountCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_Endpoints, store, &cStoreCalls)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);
BENCHMARK_CAPTURE(BM_Endpoints, streaming, &cStreamingCalls)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60);

// Google: a whole browser sign-in (listener, consent, redirect, page, code exchange) and a
// renewal from a refresh token, against the OAuth peer.
static void BM_GoogleSignIn(benchmark::State& state)
{
    GoogleRig& google = GoogleRig::instance();
    if (!google.ok) {
        state.SkipWithError("the OAuth peer does not listen");
        return;
    }
    // The token count is never reset, so the final check works on the difference.
    const int before = google.tokens.load();
    measureGroup(
        state,
        [&google](Rig&, size_t i) {
            // Call 0 is the browser sign-in and call 1 the renewal; each must raise the token
            // count by exactly one.
            const int tokens = google.tokens.load();
            if (i == 0) {
                google.google.start();
                // Waits for the browser's visit to end. The count is read right afterwards, so the
                // token must have been announced by then.
                google.browser.join();
            } else {
                google.google.refreshAccessToken(QStringLiteral("bench-refresh"));
            }
            return google.tokens.load() == tokens + 1;
        },
        2);
    // Two tokens are due per iteration, so 60 iterations must add 120.
    if (google.tokens.load() - before != 2 * int(state.iterations()))
        state.SkipWithError("a sign-in or renewal gave no token");
}
BENCHMARK(BM_GoogleSignIn)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(60);

#include "RestBench.moc"
