#pragma once

#include "view/IMapper.h"

namespace VtrlUI::Navigation {

// SDL's game-controller events as navigation: sticks, hat and d-pad move, the triggers
// press and release LT and RT, every other button presses and releases itself.
class SDLMapper : public IMapper
{
public:
    // Stick and trigger values of a smaller magnitude count as 0.
    static constexpr int cDeadZone = 5000;

    Action map(int type, int code, int value) const override;
};

} // namespace VtrlUI::Navigation
