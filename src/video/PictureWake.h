#pragma once

#include <QObject>

#include <atomic>
#include <memory>

class QSocketNotifier;

namespace Core::Video {

// Tells the thread that owns it that a new picture waits to be painted. signal() may be
// called from any thread and allocates nothing: it bumps an eventfd, which a socket notifier
// of the owner's event loop reads; signals that come while one is pending fold into it.
class PictureWake : public QObject
{
    Q_OBJECT
public:
    explicit PictureWake(QObject* parent = nullptr);
    ~PictureWake() override;

    // False when the eventfd could not be made: then signal() does nothing.
    bool ok() const { return _fd >= 0; }
    void signal();

signals:
    // On the owner's thread, once per pending signal.
    void woken();

private:
    void _read();

    int _fd = -1;
    std::unique_ptr<QSocketNotifier> _notifier;
    std::atomic<bool> _pending{false};
};

} // namespace Core::Video
