#pragma once

#include "ui/Page.h"

#include <QPointer>
#include <QQuickWindow>

namespace Core::UI {
class GLUnderItem;
}

namespace VtrlUI::Pages {

// The page of the running stream and its overlay. GUI thread.
class StreamingPage : public Page
{
    Q_OBJECT
public:
    StreamingPage(PageManager* manager, const PageData& data);

    // The video item goes to the application controller, which adopts it for the picture,
    // input capture and the first-frame notice.
    Q_INVOKABLE void setStreamItem(Core::UI::GLUnderItem* item);
    Q_INVOKABLE void setMainWindow(QQuickWindow* window);
    QQuickWindow* mainWindow() const { return _mainWindow.data(); }
    Q_INVOKABLE void audioInputSelected(int device);
    Q_INVOKABLE void audioOutputSelected(int device);
    // Requests to the stream host: Mbit/s, frames per second, the redundancy share.
    Q_INVOKABLE void requestBitrate(int mbit);
    Q_INVOKABLE void requestFramerate(int fps);
    Q_INVOKABLE void requestRedundancy(float redundancy);

protected:
    void beforeShowImpl() override;
    void beforeHideImpl() override;

private:
    QPointer<QQuickWindow> _mainWindow;
};

} // namespace VtrlUI::Pages
