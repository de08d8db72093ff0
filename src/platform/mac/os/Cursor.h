#pragma once

namespace Platform::Mac::Os {

// The system cursor over the application's windows.
class Cursor
{
public:
    // False when there is no graphical application to own a cursor.
    static bool hide();
    static bool show();
    static bool isHidden();
};

} // namespace Platform::Mac::Os
