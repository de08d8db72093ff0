#pragma once

#include <QObject>

namespace Global {
class IController;
}
namespace VtrlUI {
class ModalDialogs;
}

namespace Controllers {

// The game-queue flow ("queueCtrl").
class QueueController : public QObject
{
    Q_OBJECT
public:
    explicit QueueController(Global::IController* controller, QObject* parent = nullptr);

    void setModals(VtrlUI::ModalDialogs* modals) { _modals = modals; }
    VtrlUI::ModalDialogs* modals() const { return _modals; }

private:
    Global::IController* _controller;
    VtrlUI::ModalDialogs* _modals = nullptr;
};

} // namespace Controllers
