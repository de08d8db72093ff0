#include "controllers/SettingsController.h"

#include "ui/SettingsModel.h"
#include "ui/UIModel.h"

namespace Controllers {

SettingsController::SettingsController(Global::Settings* settings, VtrlUI::SettingsModel* model)
    : _settings(settings), _model(model)
{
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
    if (model && model->settingsModel())
        _settings->saveWindowSettings(model);
}

void SettingsController::loadWindowSettings(VtrlUI::UIModel* model)
{
    if (model && model->settingsModel())
        _settings->loadWindowSettings(model);
}

} // namespace Controllers
