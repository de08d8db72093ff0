#include "view/PinCursorImageProvider.h"

namespace VtrlUI {

PinCursorImageProvider::PinCursorImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QMutex& PinCursorImageProvider::_mutex()
{
    static QMutex mutex;
    return mutex;
}

QPixmap& PinCursorImageProvider::_pixmap()
{
    static QPixmap pixmap;
    return pixmap;
}

void PinCursorImageProvider::setPixmap(const QPixmap& pixmap)
{
    QMutexLocker lock(&_mutex());
    _pixmap() = pixmap;
}

QPixmap PinCursorImageProvider::requestPixmap(const QString&, QSize* size, const QSize&)
{
    QMutexLocker lock(&_mutex());
    QPixmap pixmap = _pixmap();
    if (pixmap.isNull()) {
        pixmap = QPixmap(1, 1);
        pixmap.fill(Qt::transparent);
    }
    if (size)
        *size = pixmap.size();
    return pixmap;
}

} // namespace VtrlUI
