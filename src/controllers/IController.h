#pragma once

namespace Platform {
class IPlatform;
}
namespace VtrlUI {
class UIModel;
}

namespace Global {

class ModalsController;
class Settings;

// What the session-flow and desktop controllers ask of the application controller. The
// application controller sits above them (it creates and wires them) and implements it.
class IController
{
public:
    virtual ~IController() = default;

    virtual Settings* settings() const = 0;
    virtual Platform::IPlatform* platform() const = 0;
    virtual VtrlUI::UIModel* uiModel() const = 0;
    virtual ModalsController* modalsCtrl() const = 0;
    // True frees the pointer for a dialog over the stream; false gives it back.
    virtual void redirectCursorToOverlay(bool redirect) = 0;
};

} // namespace Global
