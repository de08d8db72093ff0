#pragma once

#include "base/Settings.h"

namespace Core::Events::Shortcuts {
class Shortcuts;
}
namespace VtrlUI {
class SettingsModel;
class UIModel;
} // namespace VtrlUI

namespace Controllers {

// The one way the interface changes the user's settings: model and store together.
class SettingsController
{
public:
    explicit SettingsController(Global::Settings* settings, VtrlUI::SettingsModel* model = nullptr);

    // The model takes the stored picture and window values at once: whatever saves it later
    // writes back what the user had, not the model's defaults.
    void setSettingsModel(VtrlUI::SettingsModel* model);
    VtrlUI::SettingsModel* settingsModel() const { return _model; }

    bool advancedSetting(Global::Settings::Advanced option) const;
    static bool getAdvancedSetting(unsigned word, unsigned bit);

    // The model's picture preset and values go to the store; nothing without a model.
    void saveBrightnessSettings();
    void saveWindowSettings(VtrlUI::UIModel* model);
    void loadWindowSettings(VtrlUI::UIModel* model);

    // The four shortcuts' values in the store; a stored 0 leaves the default.
    void saveShortcuts(const Core::Events::Shortcuts::Shortcuts* shortcuts);
    void restoreShortcuts(Core::Events::Shortcuts::Shortcuts* shortcuts);
    void resetDefaultShortcuts(Core::Events::Shortcuts::Shortcuts* shortcuts);

private:
    void _load(VtrlUI::SettingsModel* model) const;
    void _loadWindow(VtrlUI::SettingsModel* model) const;

    Global::Settings* _settings;
    VtrlUI::SettingsModel* _model;
};

} // namespace Controllers
