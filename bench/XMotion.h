#pragma once

struct _XDisplay;

// Relative pointer motion through the X server's test extension, kept apart from the toolkit's
// headers, which X's macros would break.
class XMotion
{
public:
    XMotion();
    ~XMotion();
    XMotion(const XMotion&) = delete;
    XMotion& operator=(const XMotion&) = delete;

    bool ok() const { return _display != nullptr; }
    void moveBy(int dx, int dy);

private:
    _XDisplay* _display;
};
