#pragma once

#include <QPoint>
#include <QString>

struct _XDisplay;

// Real key presses through the X server's test extension, as a keyboard would make them.
class XKeys
{
public:
    XKeys();
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;

    bool ok() const { return _display != nullptr; }
    // By Linux input code: the physical key, whatever the layout.
    void key(int evdev, bool press);
    void tap(int evdev);
    void button(unsigned button, bool press);
    void moveTo(int x, int y);
    // Relative motion, as a mouse makes it: the input extension reports it raw.
    void moveBy(int dx, int dy);
    QPoint pointer() const;
    // Takes the keyboard focus away from every window.
    void focusNobody();
    void focus(unsigned long window);
    // A held key repeats by default; on a loaded machine the toolkit may then take a
    // repeat's release for the real one.
    void setAutoRepeat(bool on);
    // "us", "de": the server's layout, then waits for the toolkit to read the new keymap.
    bool setLayout(const QString& layout);

private:
    _XDisplay* _display;
};
