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

private:
    Global::IController* _controller;
    VtrlUI::PageManager* _pageManager = nullptr;
    VtrlUI::ModalDialogs* _modals = nullptr;
};

} // namespace Controllers
