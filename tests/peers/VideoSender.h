#pragma once

#include "peers/VideoDatagramBuilder.h"
#include "peers/VideoLossPlan.h"

#include <QByteArray>
#include <QHostAddress>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Peers {

// The stream host's video socket, for tests: sends prepared video datagrams from 127.0.0.1
// to one target, keeps every datagram it was given by sequence number and sends them again
// on request, as the host does for the client's lost-packet lists. Every public method may
// be called from any thread; a resend may run while a send is in progress.
class VideoSender
{
public:
    using Datagram = VideoDatagramBuilder::Datagram;

    VideoSender();
    ~VideoSender();
    VideoSender(const VideoSender&) = delete;
    VideoSender& operator=(const VideoSender&) = delete;

    bool ok() const { return m_fd >= 0; }
    quint16 port() const { return m_port; }

    // 127.0.0.1 or 127.0.0.2 only; false otherwise.
    bool setTarget(const QHostAddress& address, quint16 port);

    // Keeps the datagrams for resending; a newer one replaces an older one of the same
    // sequence number.
    void keep(const std::vector<Datagram>& datagrams);
    // Keeps all of them, then sends those at the positions of order (a loss plan's order),
    // in that order. datagramsPerSecond 0 sends as fast as the socket takes them, which may
    // overflow a slow receiver's socket buffer; exact loss tests should pace. Returns the
    // number sent.
    int send(const std::vector<Datagram>& datagrams, const std::vector<std::size_t>& order, int datagramsPerSecond = 0);
    // The same on a thread of the sender's own; false while an earlier one still runs.
    bool start(std::vector<Datagram> datagrams, std::vector<std::size_t> order, int datagramsPerSecond = 0);
    bool waitDone(int timeoutMs);
    int sentByLastStart() const { return m_startedSent.load(); }

    // Sends the kept datagrams of those sequence numbers (taken modulo 65536); unknown
    // ones are skipped. Returns the number sent, or to be sent after the resend delay.
    int resend(const std::vector<int>& sequences);
    // Resends go out that long after their request, from a thread of the sender's own, as
    // from a host whose answer comes frames later; 0 (the default) sends them at once.
    void setResendDelay(int ms) { m_resendDelayMs = ms; }
    // Every sequence number resend was asked for, in order, known or not.
    std::vector<int> resendRequests() const;
    void clearResendRequests();

    // The numbers of the control websocket's lost-packet message, as sent; nothing for any
    // other message or a list that holds anything but integers.
    static std::optional<std::vector<int>> parseMissingPackets(const QByteArray& message);
    // Resends what a lost-packet message asks for; false for any other message. Suits a
    // control peer's message handler.
    bool answerControlMessage(const QByteArray& message);

private:
    struct Delayed
    {
        std::chrono::steady_clock::time_point due;
        std::vector<QByteArray> datagrams;
    };

    bool sendBytes(const QByteArray& bytes);
    void sendDelayed();

    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<quint32> m_targetAddress{0};
    std::atomic<quint16> m_targetPort{0};

    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_kept; // by sequence number
    std::vector<int> m_requests;

    std::mutex m_threadMutex;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopping{false}; // ends a send early when the sender goes
    std::atomic<int> m_startedSent{0};

    std::atomic<int> m_resendDelayMs{0};
    std::mutex m_delayedMutex;
    std::condition_variable m_delayedWake;
    std::deque<Delayed> m_delayed; // in due order: the delay is the same for all
    std::thread m_delayedThread;
    bool m_delayedStop = false;
};

} // namespace Peers
