#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QStringList>

#include <memory>

class QTimer;

Q_DECLARE_LOGGING_CATEGORY(macInet)

namespace Platform::Mac {

namespace Os {
class NetworkStore;
}

// Tells when the IPv4 state of the network services changed. A burst of changes gives one
// deviceChanged, 250 ms after the last one, on the thread that called init.
class InetWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int emitDelayMs = 250;

    explicit InetWatcher(QObject* parent = nullptr);
    ~InetWatcher() override;

    void init();
    // Safe from any thread: the restart is queued to the timer's thread.
    void scheduleEmit();
    void deinit();

signals:
    void deviceChanged();

private:
    static void onStoreChanged(Os::NetworkStore* store, const QStringList& changedKeys, void* info);

    std::unique_ptr<Os::NetworkStore> _store; // null while idle
    QTimer* _timer;
};

} // namespace Platform::Mac
