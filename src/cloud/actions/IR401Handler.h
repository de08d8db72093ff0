#pragma once

namespace Cloud::Actions {

// The user interface's answer to the service rejecting the session's renewal. Called on
// the pool thread of the failed request, outside the refresh lock; the implementation
// carries its effect to the GUI thread.
class IR401Handler
{
public:
    virtual ~IR401Handler() = default;
    // Signs the user out and shows the login page.
    virtual void performLogout() = 0;
};

} // namespace Cloud::Actions
