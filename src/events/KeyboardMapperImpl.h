/*
 * Declares the mapper that looks up scan codes by physical key.
 */
#pragma once

#include "events/KeyboardMapper.h"

namespace Core::Events {

class KeyboardMapperImpl : public KeyboardMapper
{
public:
    int mapVirtualKey(QKeyEvent* event) const override;
};

} // namespace Core::Events
