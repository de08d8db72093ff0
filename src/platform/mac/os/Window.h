#pragma once

class QWindow;

namespace Platform::Mac::Os {

// The application's own top-level windows, found by their native identifier.
class Window
{
public:
    static QWindow* fromNativeId(void* nativeId);
    static bool isVisible(void* nativeId);
};

} // namespace Platform::Mac::Os
