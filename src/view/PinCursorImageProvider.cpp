/*
 * Keeps one process-wide picture behind a mutex and hands out copies of it. The static setter
 * overwrites it, even before a provider exists, and each request copies it under the same lock.
 */
#include "view/PinCursorImageProvider.h"
#include <mutex>

namespace VtrlUI {

PinCursorImageProvider::PinCursorImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

std::mutex& PinCursorImageProvider::_mutex()
{
    static std::mutex mutex;
    return mutex;
}

QPixmap& PinCursorImageProvider::_pixmap()
{
    // The reference outlives the call, so callers take _mutex() before using it and hold it until
    // they are done.
    static QPixmap pixmap;
    return pixmap;
}

void PinCursorImageProvider::setPixmap(const QPixmap& pixmap)
{
    std::lock_guard<std::mutex> lock(_mutex());
    _pixmap() = pixmap;
}

QPixmap PinCursorImageProvider::requestPixmap(const QString&, QSize* size, const QSize&)
{
    std::lock_guard<std::mutex> lock(_mutex());
    QPixmap pixmap = _pixmap();
    // Until a picture is set, or after a null one, QML still gets a valid 1x1 transparent image.
    if (pixmap.isNull()) {
        pixmap = QPixmap(1, 1);
        pixmap.fill(Qt::transparent);
    }
    if (size)
        *size = pixmap.size();
    return pixmap;
}

} // namespace VtrlUI
