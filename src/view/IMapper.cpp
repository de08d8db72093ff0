/*
 * Keeps the choice of concrete mapper out of the callers' sight.
 */
#include "view/IMapper.h"

#include "view/SDLMapper.h"

namespace VtrlUI::Navigation {

IMapper* IMapper::createMapper(int type)
{
    return type == 0 ? new SDLMapper : nullptr;
}

} // namespace VtrlUI::Navigation
