#pragma once

namespace Core::Video {

class IStreamRenderer;

// An object that is given the picture hand-off (the video decoder).
class IStreamRendererUser
{
public:
    virtual ~IStreamRendererUser() = default;
    virtual void setStreamRenderer(IStreamRenderer* renderer) = 0;
};

} // namespace Core::Video
