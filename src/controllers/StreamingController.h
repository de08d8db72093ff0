#pragma once

#include <QObject>

namespace Global {
class IController;
}
namespace VtrlUI {
class ModalDialogs;
class PageManager;
} // namespace VtrlUI

namespace Controllers {

// The stream start and stop flow ("streamingCtrl").
class StreamingController : public QObject
{
    Q_OBJECT
public:
    explicit StreamingController(Global::IController* controller, QObject* parent = nullptr);

    void setPageManager(VtrlUI::PageManager* pageManager) { _pageManager = pageManager; }
    VtrlUI::PageManager* pageManager() const { return _pageManager; }
    void setModals(VtrlUI::ModalDialogs* modals) { _modals = modals; }
    VtrlUI::ModalDialogs* modals() const { return _modals; }

    // Flips the microphone's mute from the keyboard shortcut.
    void toggleMicByShortcut();
    bool micMuted() const { return _micMuted; }

signals:
    void micToggledByShortcut(bool muted);

private:
    Global::IController* _controller;
    VtrlUI::PageManager* _pageManager = nullptr;
    VtrlUI::ModalDialogs* _modals = nullptr;
    bool _micMuted = false;
};

} // namespace Controllers
