#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace Peers {

// An HTTPS crash-report collector on 127.0.0.1 with a certificate from the test CA. It runs
// its own threads and records every request; all methods may be called from any thread.
class CrashCollector
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // First value of a header, by case-insensitive name; empty when absent.
        QByteArray header(const QByteArray& name) const;
    };

    CrashCollector();
    ~CrashCollector();
    CrashCollector(const CrashCollector&) = delete;
    CrashCollector& operator=(const CrashCollector&) = delete;

    // Listens on 127.0.0.1, on the given port or a free one; returns false when it cannot.
    bool start(int port = 0);
    void stop();
    int port() const;

    // The status every request is answered with (200 until changed).
    void setStatus(int status);

    QList<Request> requests() const;
    void clear();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Peers
