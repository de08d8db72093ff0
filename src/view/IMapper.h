#pragma once

#include "view/Navigation.h"

namespace VtrlUI::Navigation {

// Turns a raw game-controller event (SDL event type, code, value) into a navigation action.
class IMapper
{
public:
    virtual ~IMapper() = default;
    virtual Action map(int type, int code, int value) const = 0;

    // A new mapper, the caller's: type 0 is SDL's; null for any other type.
    static IMapper* createMapper(int type);
};

} // namespace VtrlUI::Navigation
