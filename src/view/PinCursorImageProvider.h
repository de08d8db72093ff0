#pragma once

#include <QPixmap>
#include <QQuickImageProvider>
#include <mutex>

namespace VtrlUI {

// Serves the remote machine's pinned cursor picture to QML ("image://pincursor/…").
// Every id gets the current picture; QML changes the id to ask again.
class PinCursorImageProvider : public QQuickImageProvider
{
public:
    PinCursorImageProvider();

    // Called by the controller whenever the host sends a new picture, on any thread.
    static void setPixmap(const QPixmap& pixmap);

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    static std::mutex& _mutex();
    static QPixmap& _pixmap();
};

} // namespace VtrlUI
