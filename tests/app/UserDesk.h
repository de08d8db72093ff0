#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

struct _XDisplay;

// What a user has of the real client on its own X server: a keyboard and a mouse through the
// server's test extension, and the screen's pixels. A window that goes away while it is
// read is no reason to end the test program.
class UserDesk
{
public:
    explicit UserDesk(const QString& display);
    ~UserDesk();
    UserDesk(const UserDesk&) = delete;
    UserDesk& operator=(const UserDesk&) = delete;

    bool open() const { return _display != nullptr; }

    void focus(unsigned long window);
    // Every character is the key that gives it, with Shift where the layout needs it.
    void type(const QByteArray& text);
    // By X key symbol, with a modifier held around it (Shift too where the layout needs it).
    void tap(unsigned long symbol, unsigned long modifier = 0);
    // The key down until release (the server repeats it meanwhile, as for a user's finger).
    void press(unsigned long symbol);
    void release(unsigned long symbol);
    // The pointer moves there and the item under it has a moment to see it come in.
    void hover(const QPoint& at);
    void click(const QPoint& at);
    // Where the pointer already is.
    void clickHere();

    // The screen as it is shown, or the part of it in `area`; null when it cannot be read.
    QImage grab(const QRect& area = QRect());
    // The part of the window that is on the screen, in screen coordinates; empty when none.
    QRect onScreen(unsigned long window);

private:
    _XDisplay* _display;
};
