/*
 * Sends prepared datagrams over one loopback UDP socket and repeats them on request. A send first
 * stores its whole list by sequence number, then works through the order, on the caller's thread
 * or on one that start launches. A resend looks numbers up in that store and either sends at once
 * or queues a batch for a second thread that waits until it is due. Separate mutexes guard the
 * store with its request log, the start thread and the delayed queue, so a resend can run during a
 * paced send. A target must be set before anything goes out.
 */
#include "peers/VideoSender.h"

#include "base/ThreadName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Peers {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSendBuffer = 4 * 1024 * 1024;

} // namespace

// Port 0 in the bind lets the kernel pick a free port, which getsockname then reads back. The
// members are set after both calls succeed, so any failure leaves m_fd at -1 and ok() false.
VideoSender::VideoSender()
    : m_kept(65536)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // The FORCE option may exceed the system's buffer limit but needs privileges; without them the
    // plain option asks for the same size and the kernel caps it.
    if (setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &kSendBuffer, sizeof kSendBuffer) != 0)
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof sa;
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &length) != 0) {
        close(fd);
        return;
    }
    m_port = ntohs(sa.sin_port);
    m_fd = fd;
}

VideoSender::~VideoSender()
{
    // Must be set before the join, or a long paced send would run to its end first. The socket is
    // closed last, when neither thread can still use it.
    m_stopping = true;
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        if (m_thread.joinable())
            m_thread.join();
    }
    {
        std::lock_guard<std::mutex> lock(m_delayedMutex);
        // Set under the mutex so that sendDelayed cannot check the flag, miss the change and then
        // sleep through the notify. Batches still queued are discarded.
        m_delayedStop = true;
    }
    m_delayedWake.notify_all();
    if (m_delayedThread.joinable())
        m_delayedThread.join();
    if (m_fd >= 0)
        close(m_fd);
}

bool VideoSender::setTarget(const QHostAddress& address, quint16 port)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4 || (v4 != 0x7f000001 && v4 != 0x7f000002) || port == 0)
        return false;
    // The address is stored before the port because sendBytes takes a nonzero port as the sign
    // that a target exists.
    m_targetAddress = v4;
    m_targetPort = port;
    return true;
}

bool VideoSender::sendBytes(const QByteArray& bytes)
{
    const quint16 port = m_targetPort;
    if (m_fd < 0 || port == 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(m_targetAddress.load());
    to.sin_port = htons(port);
    return sendto(m_fd, bytes.constData(), size_t(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&to),
                  sizeof to) == bytes.size();
}

void VideoSender::keep(const std::vector<Datagram>& datagrams)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Datagram& d : datagrams)
        m_kept[d.sequence] = d.bytes;
}

int VideoSender::send(const std::vector<Datagram>& datagrams, const std::vector<std::size_t>& order,
                      int datagramsPerSecond)
{
    // Stores the datagrams the order leaves out too, since those are the ones a receiver will ask
    // for.
    keep(datagrams);
    const Clock::time_point begin = Clock::now();
    int sent = 0;
    for (std::size_t i = 0; i < order.size() && !m_stopping; ++i) {
        if (order[i] >= datagrams.size())
            continue;
        // At 20000 a second, entry 200 is due 200 * 1000000000 / 20000 ns = 10 ms after the start.
        // The product needs 64 bits, as it passes the int range from entry 3 on.
        if (datagramsPerSecond > 0) {
            // Due times from the start, so oversleeping sends a short burst instead of drifting.
            const auto due = begin + std::chrono::nanoseconds(std::int64_t(i) * 1000000000 / datagramsPerSecond);
            if (Clock::now() < due)
                std::this_thread::sleep_until(due);
        }
        sent += sendBytes(datagrams[order[i]].bytes) ? 1 : 0;
    }
    return sent;
}

bool VideoSender::start(std::vector<Datagram> datagrams, std::vector<std::size_t> order, int datagramsPerSecond)
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (m_running)
        return false;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // terminates the program.
    if (m_thread.joinable())
        m_thread.join();
    // Set here and not in the new thread, so a waitDone right after start cannot mistake a thread
    // that has not begun for one that is done.
    m_running = true;
    m_startedSent = 0;
    m_thread = std::thread([this, datagrams = std::move(datagrams), order = std::move(order), datagramsPerSecond] {
        setCurrentThreadName("vtrl-test-vsend");
        // The count is stored before m_running is cleared, so whoever sees the run as over reads
        // its final count.
        m_startedSent = send(datagrams, order, datagramsPerSecond);
        m_running = false;
    });
    return true;
}

bool VideoSender::waitDone(int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_running) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (m_thread.joinable())
        m_thread.join();
    return true;
}

int VideoSender::resend(const std::vector<int>& sequences)
{
    std::vector<QByteArray> again;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int sequence : sequences) {
            m_requests.push_back(sequence);
            // The cast wraps any int into the table's 65536 entries: -1 reads entry 65535 and
            // 70000 reads 4464. An empty entry means that number was never kept. Copies are
            // collected under the lock and sent after it is released.
            const QByteArray& kept = m_kept[std::uint16_t(sequence)];
            if (!kept.isEmpty())
                again.push_back(kept);
        }
    }
    const int delayMs = m_resendDelayMs;
    if (delayMs > 0) {
        const int count = int(again.size());
        {
            std::lock_guard<std::mutex> lock(m_delayedMutex);
            m_delayed.push_back({Clock::now() + std::chrono::milliseconds(delayMs), std::move(again)});
            // The first delayed resend creates this thread, and it then serves later ones until
            // the destructor stops it.
            if (!m_delayedThread.joinable())
                m_delayedThread = std::thread([this] {
                    setCurrentThreadName("vtrl-test-vlate");
                    sendDelayed();
                });
        }
        m_delayedWake.notify_all();
        return count;
    }
    int sent = 0;
    for (const QByteArray& bytes : again)
        sent += sendBytes(bytes) ? 1 : 0;
    return sent;
}

void VideoSender::sendDelayed()
{
    // The lock is held except while waiting or sending. Each wake-up goes back to the top of the
    // loop, so a spurious or early one merely checks the stop flag, the queue and the due time
    // again.
    std::unique_lock<std::mutex> lock(m_delayedMutex);
    while (!m_delayedStop) {
        if (m_delayed.empty()) {
            m_delayedWake.wait(lock);
            continue;
        }
        const Clock::time_point due = m_delayed.front().due;
        if (Clock::now() < due) {
            m_delayedWake.wait_until(lock, due);
            continue;
        }
        const std::vector<QByteArray> datagrams = std::move(m_delayed.front().datagrams);
        m_delayed.pop_front();
        // Released while sending so that resend can queue more meanwhile; the batch has already
        // been moved out of the queue.
        lock.unlock();
        for (const QByteArray& bytes : datagrams)
            sendBytes(bytes);
        lock.lock();
    }
}

std::vector<int> VideoSender::resendRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void VideoSender::clearResendRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

std::optional<std::vector<int>> VideoSender::parseMissingPackets(const QByteArray& message)
{
    // Text that is not a JSON object yields an empty object here, which then fails the type check.
    const QJsonDocument document = QJsonDocument::fromJson(message);
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("type")).toString() != QLatin1String("stream") ||
        object.value(QStringLiteral("action")).toString() != QLatin1String("lostpackets") ||
        !object.value(QStringLiteral("value")).isArray())
        return std::nullopt;
    std::vector<int> sequences;
    for (const QJsonValue& value : object.value(QStringLiteral("value")).toArray()) {
        // Kept as sent, even out of range, so a test sees exactly what the client asked for.
        const double number = value.toDouble();
        if (!value.isDouble() || number != double(int(number)))
            return std::nullopt;
        sequences.push_back(int(number));
    }
    return sequences;
}

bool VideoSender::answerControlMessage(const QByteArray& message)
{
    const std::optional<std::vector<int>> sequences = parseMissingPackets(message);
    if (!sequences)
        return false;
    // An empty list still counts as answered, and how many datagrams went out does not affect the
    // result.
    resend(*sequences);
    return true;
}

} // namespace Peers
