#include "view/SettingsModel.h"

namespace VtrlUI {

SettingsModel::SettingsModel(QObject* parent)
    : QObject(parent)
{
}

void SettingsModel::setWindowX(int value)
{
    _windowX = value;
    emit windowXChanged(value);
}

void SettingsModel::setWindowY(int value)
{
    _windowY = value;
    emit windowYChanged(value);
}

void SettingsModel::setMaximizeX(int value)
{
    _maximizeX = value;
    emit maximizeXChanged(value);
}

void SettingsModel::setMaximizeY(int value)
{
    _maximizeY = value;
    emit maximizeYChanged(value);
}

void SettingsModel::setMaximizeState(bool value)
{
    _maximizeState = value;
    emit maximizeStateChanged(value);
}

void SettingsModel::setBrightness(float value)
{
    _brightness = value;
    emit brightnessChanged(value);
}

void SettingsModel::setContrast(float value)
{
    _contrast = value;
    emit contrastChanged(value);
}

void SettingsModel::setSaturation(float value)
{
    _saturation = value;
    emit saturationChanged(value);
}

void SettingsModel::setBrightPreset(int value)
{
    _brightPreset = value;
    emit brightPresetChanged(value);
}

} // namespace VtrlUI
