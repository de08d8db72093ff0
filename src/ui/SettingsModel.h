/*
 * Holds the window position, the maximize position and the maximize state as properties that QML
 * can bind to. The values live only in this object: nothing here loads or saves them, so other
 * code has to fill them in and store them.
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
    Q_PROPERTY(int maximizeX READ maximizeX WRITE setMaximizeX NOTIFY maximizeXChanged)
    Q_PROPERTY(int maximizeY READ maximizeY WRITE setMaximizeY NOTIFY maximizeYChanged)
    Q_PROPERTY(bool maximizeState READ maximizeState WRITE setMaximizeState NOTIFY maximizeStateChanged)
public:
    explicit SettingsModel(QObject* parent = nullptr);

    int windowX() const { return _windowX; }
    int windowY() const { return _windowY; }
    int maximizeX() const { return _maximizeX; }
    int maximizeY() const { return _maximizeY; }
    bool maximizeState() const { return _maximizeState; }

    // Because a setter emits even for an equal value, a directly connected handler must not write
    // the same property back: it would call itself without end.
    void setWindowX(int value);
    void setWindowY(int value);
    void setMaximizeX(int value);
    void setMaximizeY(int value);
    void setMaximizeState(bool value);

signals:
    void windowXChanged(int value);
    void windowYChanged(int value);
    void maximizeXChanged(int value);
    void maximizeYChanged(int value);
    void maximizeStateChanged(bool value);

private:
    // The coordinates read -1 until a setter runs.
    int _windowX = -1;
    int _windowY = -1;
    int _maximizeX = -1;
    int _maximizeY = -1;
    bool _maximizeState = false;
};

} // namespace VtrlUI
