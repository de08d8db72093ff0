#pragma once

namespace Cloud::Messages {
class Sender;
}
namespace Controllers {
class SettingsController;
class SysTrayController;
class UpdateController;
class UserController;
} // namespace Controllers
namespace Core {
namespace Audio {
class AudioRender;
}
namespace Events {
class Events;
namespace Shortcuts {
class Shortcuts;
}
} // namespace Events
namespace Net::Websocket {
class Client;
}
namespace UI {
class GLUnderItem;
}
} // namespace Core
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

    // The engines and controllers the settings and the dialog queue apply changes to. Not
    // pure: a host that has none of them (a test's) leaves them null, and each caller
    // checks.
    virtual Controllers::SettingsController* settingsCtrl() const { return nullptr; }
    virtual Controllers::SysTrayController* sysTrayCtrl() const { return nullptr; }
    virtual Controllers::UserController* userCtrl() const { return nullptr; }
    virtual Controllers::UpdateController* updateCtrl() const { return nullptr; }
    virtual Core::Events::Events* events() const { return nullptr; }
    virtual Core::Audio::AudioRender* audioRender() const { return nullptr; }
    // The streaming page's video item.
    virtual Core::UI::GLUnderItem* view() const { return nullptr; }
    virtual Core::Net::Websocket::Client* wsClient() const { return nullptr; }
    virtual Core::Events::Shortcuts::Shortcuts* shortcuts() const { return nullptr; }
    virtual Cloud::Messages::Sender* sender() const { return nullptr; }
    // Stores what the settings still hold back, then restarts the application.
    virtual void restartApp() {}
};

} // namespace Global
