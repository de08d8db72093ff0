#pragma once

namespace Platform {

// What the platform reads of the interface's state and tells it; the root view model,
// which lives above the platform, implements it.
class IUiModel
{
public:
    virtual ~IUiModel() = default;
    virtual bool isStreamStarted() const = 0;
    virtual bool isStreamPageOn() const = 0;
    virtual void emitEnteredFullScreen() = 0;
    virtual void setIsTablet(bool value) = 0;
};

} // namespace Platform
