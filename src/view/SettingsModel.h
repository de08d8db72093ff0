/*
 * Holds the values the settings page shows and edits: window geometry, picture, sound, input,
 * shortcuts and stream options. QML and C++ both write through the setters, and each signal
 * carries the new value to bindings and to any connected C++ slot. It is a store in memory only,
 * so saving and applying a value is left to whoever listens. A restored value runs through the
 * same signal as one the user changes, so a listener cannot tell the two apart. A handler that
 * writes its own property back without a condition would never stop.
 */
#pragma once

#include <QObject>

namespace VtrlUI {

// Settings-page properties for QML. Every setter stores and emits, changed or not:
// QML relies on the signal to re-read a restored value.
class SettingsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int windowX READ windowX WRITE setWindowX NOTIFY windowXChanged)
    Q_PROPERTY(int windowY READ windowY WRITE setWindowY NOTIFY windowYChanged)
    // The normal window's size; -1 until the window has had one of its own.
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(int windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(int maximizeX READ maximizeX WRITE setMaximizeX NOTIFY maximizeXChanged)
    Q_PROPERTY(int maximizeY READ maximizeY WRITE setMaximizeY NOTIFY maximizeYChanged)
    Q_PROPERTY(bool maximizeState READ maximizeState WRITE setMaximizeState NOTIFY maximizeStateChanged)
    Q_PROPERTY(float brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(float contrast READ contrast WRITE setContrast NOTIFY contrastChanged)
    Q_PROPERTY(float saturation READ saturation WRITE setSaturation NOTIFY saturationChanged)
    Q_PROPERTY(int brightPreset READ brightPreset WRITE setBrightPreset NOTIFY brightPresetChanged)
    Q_PROPERTY(QObject* shortcutFull READ shortcutFull WRITE setShortcutFull NOTIFY shortcutFullChanged)
    Q_PROPERTY(QObject* shortcutRelease READ shortcutRelease WRITE setShortcutRelease NOTIFY shortcutReleaseChanged)
    Q_PROPERTY(QObject* shortcutClip READ shortcutClip WRITE setShortcutClip NOTIFY shortcutClipChanged)
    Q_PROPERTY(QObject* shortcutMic READ shortcutMic WRITE setShortcutMic NOTIFY shortcutMicChanged)
    Q_PROPERTY(float mouseSens READ mouseSens WRITE setMouseSens NOTIFY mouseSensChanged)
    Q_PROPERTY(float outGain READ outGain WRITE setOutGain NOTIFY outGainChanged)
    Q_PROPERTY(float micGain READ micGain WRITE setMicGain NOTIFY micGainChanged)
    Q_PROPERTY(float micSens READ micSens WRITE setMicSens NOTIFY micSensChanged)
    Q_PROPERTY(int advancedSettings READ advancedSettings WRITE setAdvancedSettings NOTIFY advancedSettingsChanged)
    Q_PROPERTY(bool micMuted READ micMuted WRITE setMicMuted NOTIFY micMutedChanged)
    Q_PROPERTY(bool outMuted READ outMuted WRITE setOutMuted NOTIFY outMutedChanged)
    Q_PROPERTY(bool useLongEsc READ useLongEsc WRITE setUseLongEsc NOTIFY useLongEscChanged)
    Q_PROPERTY(bool fpsChecked READ fpsChecked WRITE setFpsChecked NOTIFY fpsCheckedChanged)
    Q_PROPERTY(bool fpsCanSwitch READ fpsCanSwitch WRITE setFpsCanSwitch NOTIFY fpsCanSwitchChanged)
    Q_PROPERTY(bool bitrateChecked READ bitrateChecked WRITE setBitrateChecked NOTIFY bitrateCheckedChanged)
    Q_PROPERTY(float bitrateValue READ bitrateValue WRITE setBitrateValue NOTIFY bitrateValueChanged)
    Q_PROPERTY(
        float bitrateStartValue READ bitrateStartValue WRITE setBitrateStartValue NOTIFY bitrateStartValueChanged)
public:
    // Creates placeholder objects for three of the shortcuts, as children of this model. No signal
    // is emitted, so the first reads return the defaults below.
    explicit SettingsModel(QObject* parent = nullptr);

    // The window getters may return -1, which is the initial value, so a caller has to test for it
    // before using the numbers as geometry.
    int windowX() const { return _windowX; }
    int windowY() const { return _windowY; }
    int windowWidth() const { return _windowWidth; }
    int windowHeight() const { return _windowHeight; }
    int maximizeX() const { return _maximizeX; }
    int maximizeY() const { return _maximizeY; }
    bool maximizeState() const { return _maximizeState; }
    float brightness() const { return _brightness; }
    float contrast() const { return _contrast; }
    float saturation() const { return _saturation; }
    int brightPreset() const { return _brightPreset; }

    // Emits even for the value already held. Code that feeds window moves in here and also moves
    // the window on the signal needs a guard of its own against a loop.
    void setWindowX(int value);
    void setWindowY(int value);
    void setWindowWidth(int value);
    void setWindowHeight(int value);
    void setMaximizeX(int value);
    void setMaximizeY(int value);
    void setMaximizeState(bool value);
    // No range is enforced for the picture values: whatever QML or a restored setting passes in is
    // what readers get.
    void setBrightness(float value);
    void setContrast(float value);
    void setSaturation(float value);
    void setBrightPreset(int value);

    // Typed as QObject so that QML can reach the shortcut's own properties by name; C++ callers
    // have to cast to use more than QObject offers.
    QObject* shortcutFull() const { return _shortcutFull; }
    void setShortcutFull(QObject* value);
    QObject* shortcutRelease() const { return _shortcutRelease; }
    void setShortcutRelease(QObject* value);
    QObject* shortcutClip() const { return _shortcutClip; }
    void setShortcutClip(QObject* value);
    // Can be null, unlike the three above on a fresh model, so check it before use.
    QObject* shortcutMic() const { return _shortcutMic; }
    void setShortcutMic(QObject* value);
    float mouseSens() const { return _mouseSens; }
    void setMouseSens(float value);
    float outGain() const { return _outGain; }
    void setOutGain(float value);
    float micGain() const { return _micGain; }
    void setMicGain(float value);
    float micSens() const { return _micSens; }
    void setMicSens(float value);
    // An int and not a flag, so values other than 0 and 1 survive a round trip.
    int advancedSettings() const { return _advancedSettings; }
    void setAdvancedSettings(int value);
    bool micMuted() const { return _micMuted; }
    void setMicMuted(bool value);
    bool outMuted() const { return _outMuted; }
    void setOutMuted(bool value);
    bool useLongEsc() const { return _useLongEsc; }
    void setUseLongEsc(bool value);
    bool fpsChecked() const { return _fpsChecked; }
    void setFpsChecked(bool value);
    // Independent of fpsChecked: turning this off does not clear the check mark, and turning it on
    // does not set it.
    bool fpsCanSwitch() const { return _fpsCanSwitch; }
    void setFpsCanSwitch(bool value);
    bool bitrateChecked() const { return _bitrateChecked; }
    void setBitrateChecked(bool value);
    float bitrateValue() const { return _bitrateValue; }
    void setBitrateValue(float value);
    float bitrateStartValue() const { return _bitrateStartValue; }
    void setBitrateStartValue(float value);

signals:
    // Tells that another object was set, not that the shortcut's own properties changed; those
    // need signals of the object itself.
    void shortcutFullChanged(QObject* value);
    void shortcutReleaseChanged(QObject* value);
    void shortcutClipChanged(QObject* value);
    void shortcutMicChanged(QObject* value);
    void mouseSensChanged(float value);
    void outGainChanged(float value);
    void micGainChanged(float value);
    void micSensChanged(float value);
    void advancedSettingsChanged(int value);
    void micMutedChanged(bool value);
    void outMutedChanged(bool value);
    void useLongEscChanged(bool value);
    void fpsCheckedChanged(bool value);
    void fpsCanSwitchChanged(bool value);
    void bitrateCheckedChanged(bool value);
    void bitrateValueChanged(float value);
    void bitrateStartValueChanged(float value);
    // Moving and resizing a window raises up to four of these in turn, and a handler of the first
    // sees old values for the rest.
    void windowXChanged(int value);
    void windowYChanged(int value);
    void windowWidthChanged(int value);
    void windowHeightChanged(int value);
    void maximizeXChanged(int value);
    void maximizeYChanged(int value);
    void maximizeStateChanged(bool value);
    void brightnessChanged(float value);
    void contrastChanged(float value);
    void saturationChanged(float value);
    void brightPresetChanged(int value);

private:
    // Not owned through this pointer: an object set from outside must outlive its use here, or be
    // replaced through the setter before it is deleted. The null is overwritten by the constructor
    // for this and the next two.
    QObject* _shortcutFull = nullptr;
    QObject* _shortcutRelease = nullptr;
    QObject* _shortcutClip = nullptr;
    // Stays null after construction.
    QObject* _shortcutMic = nullptr;
    // Starts at 1, as does the output gain, whereas the microphone gain starts at half that.
    float _mouseSens = 1.0f;
    float _outGain = 1.0f;
    float _micGain = 0.5f;
    float _micSens = 0.3f;
    int _advancedSettings = 0;
    // Muting has its own flag beside the gain, so a gain of 0 and a muted microphone remain
    // different states.
    bool _micMuted = false;
    bool _outMuted = false;
    bool _useLongEsc = false;
    bool _fpsChecked = false;
    bool _fpsCanSwitch = false;
    bool _bitrateChecked = false;
    // Both bitrate values start at 0 with the check off; a reader must not take this 0 for a value
    // the user chose.
    float _bitrateValue = 0.0f;
    float _bitrateStartValue = 0.0f;
    // The six geometry numbers start at -1. For a size that cannot be a real value, so it marks
    // one not yet known.
    int _windowX = -1;
    int _windowY = -1;
    int _windowWidth = -1;
    int _windowHeight = -1;
    int _maximizeX = -1;
    int _maximizeY = -1;
    bool _maximizeState = false;
    // Starts at 0 while contrast and saturation start at 1, so resetting the picture to its
    // initial state takes 0, 1 and 1, not three equal values.
    float _brightness = 0.0f;
    float _contrast = 1.0f;
    float _saturation = 1.0f;
    int _brightPreset = 0;
};

} // namespace VtrlUI
