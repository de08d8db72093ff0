/*
 * Implements the setters behind the settings page. Each writes its field and then emits, in that
 * order, so a slot that reads the property back gets the new value. Values are taken as given,
 * with no clamping or saving here, and no setter changes another property. The shortcut setters
 * keep a pointer only and neither adopt nor delete an object.
 */
#include "view/SettingsModel.h"

namespace VtrlUI {

// The controller replaces the placeholders with the shortcut objects while it initialises.
SettingsModel::SettingsModel(QObject* parent)
    : QObject(parent),
      _shortcutFull(new QObject(this)),
      _shortcutRelease(new QObject(this)),
      _shortcutClip(new QObject(this))
{
}

// Position and size arrive as separate signals: after setWindowX(100) on a fresh model a handler
// still reads -1 for y, and the pair is complete only after setWindowY.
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

void SettingsModel::setWindowWidth(int value)
{
    _windowWidth = value;
    emit windowWidthChanged(value);
}

void SettingsModel::setWindowHeight(int value)
{
    _windowHeight = value;
    emit windowHeightChanged(value);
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

// Does not touch the maximized position, which keeps its last values when the state turns false.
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

// Stores the number only; brightness, contrast and saturation stay as they are until their own
// setters run.
void SettingsModel::setBrightPreset(int value)
{
    _brightPreset = value;
    emit brightPresetChanged(value);
}

// The former object is not deleted. A placeholder remains a child of this model and goes when the
// model does.
void SettingsModel::setShortcutFull(QObject* value)
{
    _shortcutFull = value;
    emit shortcutFullChanged(value);
}

void SettingsModel::setShortcutRelease(QObject* value)
{
    _shortcutRelease = value;
    emit shortcutReleaseChanged(value);
}

void SettingsModel::setShortcutClip(QObject* value)
{
    _shortcutClip = value;
    emit shortcutClipChanged(value);
}

// The constructor makes no placeholder for this one, so it reads null until the first call here.
void SettingsModel::setShortcutMic(QObject* value)
{
    _shortcutMic = value;
    emit shortcutMicChanged(value);
}

void SettingsModel::setMouseSens(float value)
{
    _mouseSens = value;
    emit mouseSensChanged(value);
}

void SettingsModel::setOutGain(float value)
{
    _outGain = value;
    emit outGainChanged(value);
}

void SettingsModel::setMicGain(float value)
{
    _micGain = value;
    emit micGainChanged(value);
}

void SettingsModel::setMicSens(float value)
{
    _micSens = value;
    emit micSensChanged(value);
}

void SettingsModel::setAdvancedSettings(int value)
{
    _advancedSettings = value;
    emit advancedSettingsChanged(value);
}

// Leaves the microphone gain untouched, so unmuting brings back the former level.
void SettingsModel::setMicMuted(bool value)
{
    _micMuted = value;
    emit micMutedChanged(value);
}

void SettingsModel::setOutMuted(bool value)
{
    _outMuted = value;
    emit outMutedChanged(value);
}

void SettingsModel::setUseLongEsc(bool value)
{
    _useLongEsc = value;
    emit useLongEscChanged(value);
}

void SettingsModel::setFpsChecked(bool value)
{
    _fpsChecked = value;
    emit fpsCheckedChanged(value);
}

void SettingsModel::setFpsCanSwitch(bool value)
{
    _fpsCanSwitch = value;
    emit fpsCanSwitchChanged(value);
}

void SettingsModel::setBitrateChecked(bool value)
{
    _bitrateChecked = value;
    emit bitrateCheckedChanged(value);
}

void SettingsModel::setBitrateValue(float value)
{
    _bitrateValue = value;
    emit bitrateValueChanged(value);
}

// Kept apart from the current bitrate value: setting one does not move the other.
void SettingsModel::setBitrateStartValue(float value)
{
    _bitrateStartValue = value;
    emit bitrateStartValueChanged(value);
}

} // namespace VtrlUI
