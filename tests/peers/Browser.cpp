/*
 * Records the addresses it is asked to open and runs the configured act for each on a new thread,
 * where the act can fetch pages through visit(). One mutex guards all the shared lists, and one
 * condition variable wakes the waiters after an address or page is added. The destructor joins the
 * threads, so an act can use the browser until it returns.
 */
#include "peers/Browser.h"

#include <curl/curl.h>

#include <chrono>

namespace Peers {

using namespace std::chrono_literals;

Browser::~Browser()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> guard(_lock);
        threads.swap(_threads);
    }
    // Joined without the lock: an act still inside visit() needs it to store its page.
    for (std::thread& t : threads)
        t.join();
}

void Browser::setAct(Act act)
{
    std::lock_guard<std::mutex> guard(_lock);
    _act = std::move(act);
}

QUrl Browser::waitOpened(int count)
{
    std::unique_lock<std::mutex> lock(_lock);
    _changed.wait_for(lock, 10s, [&] { return int(_opened.size()) >= count; });
    // Counts from 1 and gives the count-th address, or an empty QUrl after 10 seconds.
    return int(_opened.size()) >= count ? _opened[size_t(count - 1)] : QUrl();
}

QList<Browser::Page> Browser::pages() const
{
    std::lock_guard<std::mutex> guard(_lock);
    return _pages;
}

bool Browser::waitPages(int count)
{
    std::unique_lock<std::mutex> lock(_lock);
    return _changed.wait_for(lock, 10s, [&] { return _pages.size() >= count; });
}

Browser::Page Browser::visit(const QUrl& url)
{
    Page page;
    CURL* handle = curl_easy_init();
    const QByteArray address = url.toEncoded();
    curl_easy_setopt(handle, CURLOPT_URL, address.constData());
    // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Browser::_keep);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &page.body);
    if (curl_easy_perform(handle) == CURLE_OK)
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &page.status);
    curl_easy_cleanup(handle);
    {
        std::lock_guard<std::mutex> guard(_lock);
        // Failed fetches are stored too, so waitPages() counts them.
        _pages << page;
    }
    _changed.notify_all();
    return page;
}

void Browser::open(const QUrl& url)
{
    std::lock_guard<std::mutex> guard(_lock);
    _opened.push_back(url);
    if (_act)
        _threads.emplace_back([this, act = _act, url] { act(*this, url); });
    _changed.notify_all();
}

size_t Browser::_keep(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, int(size * count));
    return size * count;
}

} // namespace Peers
