#include "controllers/SettingsController.h"

#include "events/shortcuts/Sequence.h"
#include "events/shortcuts/Shortcuts.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"

namespace Controllers {

SettingsController::SettingsController(Global::Settings* settings, VtrlUI::SettingsModel* model)
    : _settings(settings),
      _model(model)
{
    _load(model);
}

void SettingsController::setSettingsModel(VtrlUI::SettingsModel* model)
{
    _model = model;
    _load(model);
}

void SettingsController::_load(VtrlUI::SettingsModel* model) const
{
    if (!model)
        return;
    model->setBrightPreset(_settings->brightnessPreset());
    const Core::Video::PictureValues picture = _settings->brightnessState();
    model->setBrightness(picture.brightness);
    model->setContrast(picture.contrast);
    model->setSaturation(picture.saturation);
    _loadWindow(model);
}

bool SettingsController::advancedSetting(Global::Settings::Advanced option) const
{
    return _settings->advancedSetting(option);
}

bool SettingsController::getAdvancedSetting(unsigned word, unsigned bit)
{
    return bit < 32 && ((word >> bit) & 1u) != 0;
}

void SettingsController::saveBrightnessSettings()
{
    if (!_model)
        return;
    _settings->saveBrightnessPreset(_model->brightPreset());
    _settings->saveBrightnessState(_model->brightness(), _model->contrast(), _model->saturation());
}

void SettingsController::saveWindowSettings(VtrlUI::UIModel* model)
{
    const VtrlUI::SettingsModel* window = model ? model->settingsModel() : nullptr;
    if (!window)
        return;
    Global::Settings::WindowGeometry geometry;
    geometry.windowX = window->windowX();
    geometry.windowY = window->windowY();
    geometry.maximizeX = window->maximizeX();
    geometry.maximizeY = window->maximizeY();
    geometry.maximizeState = window->maximizeState();
    _settings->saveWindowSettings(geometry);
}

// Every value is written, changed or not, so each change signal reaches QML.
void SettingsController::loadWindowSettings(VtrlUI::UIModel* model)
{
    _loadWindow(model ? model->settingsModel() : nullptr);
}

void SettingsController::_loadWindow(VtrlUI::SettingsModel* window) const
{
    if (!window)
        return;
    const Global::Settings::WindowGeometry geometry = _settings->loadWindowSettings();
    window->setWindowX(geometry.windowX);
    window->setWindowY(geometry.windowY);
    window->setMaximizeX(geometry.maximizeX);
    window->setMaximizeY(geometry.maximizeY);
    window->setMaximizeState(geometry.maximizeState);
}

void SettingsController::saveShortcuts(const Core::Events::Shortcuts::Shortcuts* shortcuts)
{
    for (int id = 0; id < Core::Events::Shortcuts::Shortcuts::cCount; ++id) {
        const auto shortcut = static_cast<Core::Events::Shortcuts::ShortcutID>(id);
        _settings->saveShortcut(shortcut, shortcuts->sequence(shortcut)->forSave());
    }
}

void SettingsController::restoreShortcuts(Core::Events::Shortcuts::Shortcuts* shortcuts)
{
    for (int id = 0; id < Core::Events::Shortcuts::Shortcuts::cCount; ++id) {
        const auto shortcut = static_cast<Core::Events::Shortcuts::ShortcutID>(id);
        shortcuts->sequence(shortcut)->restore(_settings->shortcut(shortcut));
    }
}

void SettingsController::resetDefaultShortcuts(Core::Events::Shortcuts::Shortcuts* shortcuts)
{
    shortcuts->resetDefaults();
    saveShortcuts(shortcuts);
}

} // namespace Controllers
