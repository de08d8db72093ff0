#pragma once

namespace Cloud::Actions {

// The user interface's answer to a request that ended at the service's maintenance page.
// Called on the request's pool thread; the implementation carries its effect to the GUI
// thread.
class IMaintenanceHandler
{
public:
    virtual ~IMaintenanceHandler() = default;
    // Shows the maintenance page over whatever is open.
    virtual void performMaintenance() = 0;
};

} // namespace Cloud::Actions
