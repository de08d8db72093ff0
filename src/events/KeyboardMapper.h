#pragma once

#include <memory>

class QKeyEvent;

namespace Core::Events {

// Turns a key event into the Windows set-1 scan code of its physical key.
class KeyboardMapper
{
public:
    virtual ~KeyboardMapper() = default;
    // 0 when the key has no scan code.
    virtual int mapVirtualKey(QKeyEvent* event) const = 0;

    static std::unique_ptr<KeyboardMapper> makeMapper();
};

} // namespace Core::Events
