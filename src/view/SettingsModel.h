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
    Q_PROPERTY(int maximizeX READ maximizeX WRITE setMaximizeX NOTIFY maximizeXChanged)
    Q_PROPERTY(int maximizeY READ maximizeY WRITE setMaximizeY NOTIFY maximizeYChanged)
    Q_PROPERTY(bool maximizeState READ maximizeState WRITE setMaximizeState NOTIFY maximizeStateChanged)
    Q_PROPERTY(float brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(float contrast READ contrast WRITE setContrast NOTIFY contrastChanged)
    Q_PROPERTY(float saturation READ saturation WRITE setSaturation NOTIFY saturationChanged)
    Q_PROPERTY(int brightPreset READ brightPreset WRITE setBrightPreset NOTIFY brightPresetChanged)
public:
    explicit SettingsModel(QObject* parent = nullptr);

    int windowX() const { return _windowX; }
    int windowY() const { return _windowY; }
    int maximizeX() const { return _maximizeX; }
    int maximizeY() const { return _maximizeY; }
    bool maximizeState() const { return _maximizeState; }
    float brightness() const { return _brightness; }
    float contrast() const { return _contrast; }
    float saturation() const { return _saturation; }
    int brightPreset() const { return _brightPreset; }

    void setWindowX(int value);
    void setWindowY(int value);
    void setMaximizeX(int value);
    void setMaximizeY(int value);
    void setMaximizeState(bool value);
    void setBrightness(float value);
    void setContrast(float value);
    void setSaturation(float value);
    void setBrightPreset(int value);

signals:
    void windowXChanged(int value);
    void windowYChanged(int value);
    void maximizeXChanged(int value);
    void maximizeYChanged(int value);
    void maximizeStateChanged(bool value);
    void brightnessChanged(float value);
    void contrastChanged(float value);
    void saturationChanged(float value);
    void brightPresetChanged(int value);

private:
    int _windowX = -1;
    int _windowY = -1;
    int _maximizeX = -1;
    int _maximizeY = -1;
    bool _maximizeState = false;
    float _brightness = 0.0f;
    float _contrast = 1.0f;
    float _saturation = 1.0f;
    int _brightPreset = 0;
};

} // namespace VtrlUI
