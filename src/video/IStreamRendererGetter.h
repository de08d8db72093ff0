#pragma once

namespace Core::Video {

class IStreamRenderer;

// An object that owns a picture hand-off (the QML video item); null when it has none.
class IStreamRendererGetter
{
public:
    virtual ~IStreamRendererGetter() = default;
    virtual IStreamRenderer* getStreamRenderer() = 0;
};

} // namespace Core::Video
