#pragma once

#include "peers/TestCa.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace Peers {

// An HTTPS server on 127.0.0.1 (a leaf of the test CA for "localhost" and 127.0.0.1) that
// answers every request with bytes set by the caller, as they are: status lines, headers
// and bodies a hostile or broken server may write. Each connection ends after its answer.
// Its thread is its own; every method may be called from any thread.
class RawHttpsPeer
{
public:
    RawHttpsPeer();
    ~RawHttpsPeer();
    RawHttpsPeer(const RawHttpsPeer&) = delete;
    RawHttpsPeer& operator=(const RawHttpsPeer&) = delete;

    bool listen();
    quint16 port() const;

    // For every later request.
    void setAnswer(const QByteArray& bytes);
    // For the later requests in turn; the last one answers every request after them.
    void setAnswers(const QList<QByteArray>& answers);
    // The status line (without "HTTP/1.1 " and its line end) and the body, with the
    // body's length and the end of the connection announced.
    static QByteArray answer(const QByteArray& status, const QByteArray& body,
                             const QByteArray& contentType = "application/json");
    // Requests read whole: the head and the body its length announced.
    int requests() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Peers
