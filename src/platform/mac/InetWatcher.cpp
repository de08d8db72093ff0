/*
 * Turns change notifications from a network store into one delayed signal. init builds the store
 * step by step and keeps it once the whole chain has worked; from then on a notification restarts
 * a single-shot timer whose timeout is deviceChanged. deinit drops the store and cancels a pending
 * timeout.
 */
#include "platform/mac/InetWatcher.h"

#include "platform/mac/os/Network.h"

#include <QTimer>

Q_LOGGING_CATEGORY(macInet, "MacInet")

namespace Platform::Mac {

InetWatcher::InetWatcher(QObject* parent)
    : QObject(parent),
      _timer(new QTimer(this))
{
    _timer->setSingleShot(true);
    _timer->setInterval(emitDelayMs);
    connect(_timer, &QTimer::timeout, this, &InetWatcher::deviceChanged);
}

InetWatcher::~InetWatcher() = default;

void InetWatcher::init()
{
    qCInfo(macInet) << "Starting net device watcher...";
    if (_store)
        return; // already watching
    const QString pattern = Os::NetworkStore::ipv4ServicePattern();
    if (pattern.isEmpty()) {
        qCWarning(macInet) << "Failed to init pattern";
        return;
    }
    std::unique_ptr<Os::NetworkStore> store =
        Os::NetworkStore::create(QStringLiteral("inet watcher"), &InetWatcher::onStoreChanged, this);
    if (!store) {
        qCWarning(macInet) << "Failed to create SC store";
        return;
    }
    if (!store->setNotificationPatterns({pattern})) {
        qCWarning(macInet) << "Failed to set notifications for SC store";
        return;
    }
    if (!store->attachToCurrentThread()) {
        qCWarning(macInet) << "Failed to set run loop source for SC store";
        return;
    }
    // Kept only after the last step: an earlier failure destroys the local store, so _store stays
    // null and init can be tried again.
    _store = std::move(store);
}

void InetWatcher::scheduleEmit()
{
    // Starting a running timer begins its interval again: changes at 0 and 100 ms give one signal
    // at 350 ms.
    QMetaObject::invokeMethod(_timer, "start", Qt::AutoConnection);
}

void InetWatcher::deinit()
{
    qCInfo(macInet) << "Shutdown net device watcher...";
    // Null again, so a later init passes its early return.
    _store.reset();
    // A change noticed before the shutdown is not announced after it.
    _timer->stop();
}

void InetWatcher::onStoreChanged(Os::NetworkStore*, const QStringList& changedKeys, void* info)
{
    static_cast<InetWatcher*>(info)->scheduleEmit();
    for (const QString& key : changedKeys)
        Os::NetworkStore::systemLog(QStringLiteral("Key \"%1\" was changed").arg(key));
}

} // namespace Platform::Mac
