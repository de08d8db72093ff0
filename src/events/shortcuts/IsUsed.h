#pragma once

namespace Core::Events::Shortcuts {

class Sequence;

// Answers whether a sequence's value is already taken by another shortcut.
class IsUsed
{
public:
    virtual ~IsUsed() = default;
    virtual bool isAlreadyUsed(Sequence* sequence) const = 0;
};

} // namespace Core::Events::Shortcuts
