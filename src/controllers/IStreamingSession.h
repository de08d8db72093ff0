#pragma once

namespace Controllers {

// What the streaming controller's in-stream controls ask of the application controller,
// which sits above it and implements this. GUI thread.
class IStreamingSession
{
public:
    virtual ~IStreamingSession() = default;

    virtual void showStreamingOverlay(bool show) = 0;
    virtual bool streamingOverlayVisible() const = 0;
    virtual void redirectCursorToOverlay(bool redirect) = 0;
    virtual void exitSession() = 0;
    // feedback: the terminate page asks for a rating.
    virtual void stopSession(bool feedback) = 0;
    virtual void timeoutHere() = 0;
    virtual void timeoutEnd() = 0;
    virtual void priorityContinue() = 0;
    virtual void priorityCancel() = 0;
    virtual void framerateChanged(int fps) = 0;
    // The most the host may send, in Mbit/s, as the user just told it (0: no limit).
    virtual void bitrateMaxChanged(int mbit) = 0;
};

} // namespace Controllers
