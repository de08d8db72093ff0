#pragma once

namespace Cloud::Actions {

// The user interface's answer to status 429. Called on the request's pool thread; the
// implementation carries its effect to the GUI thread.
class ITooManyRequestsHandler
{
public:
    virtual ~ITooManyRequestsHandler() = default;
    // Tells the user that too many requests were made.
    virtual void showTooManyRequests() = 0;
};

} // namespace Cloud::Actions
