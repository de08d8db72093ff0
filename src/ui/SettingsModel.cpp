/*
 * Each setter stores its value first and emits afterwards, so a slot that reads the property back
 * during the signal already sees the new value. Values are taken as given, without a range check.
 */
#include "ui/SettingsModel.h"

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

} // namespace VtrlUI
