#include "events/KeyboardMapperImpl.h"

#include "events/qkeycode/KeyCode.h"
#include "events/qkeycode/KeycodeConverter.h"

namespace Core::Events {

std::unique_ptr<KeyboardMapper> KeyboardMapper::makeMapper()
{
    return std::make_unique<KeyboardMapperImpl>();
}

int KeyboardMapperImpl::mapVirtualKey(QKeyEvent* event) const
{
    // Row 0 carries usage 0 and scan code 0, so a key without a physical code yields 0.
    const qkeycode::ui::CodeRow* row = qkeycode::ui::KeycodeConverter::rowOf(qkeycode::toKeycode(event));
    return row ? row->scan : 0;
}

} // namespace Core::Events
