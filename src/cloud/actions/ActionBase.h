#pragma once

#include "cloud/http/Response.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Cloud::Messages {
class Sender;
}

namespace Cloud::Actions {

class IMaintenanceHandler;
class IR401Handler;
class ITooManyRequestsHandler;

// What every action shares beside its method: the report id, the process-wide token
// refresh and the user interface's three handlers.
class ActionBase
{
public:
    // The user interface installs its handlers before the first request and removes them
    // (null) before it destroys them; until then these calls do nothing.
    static void setR401Handler(IR401Handler* handler);
    static void setMaintenanceHandler(IMaintenanceHandler* handler);
    static void setTooManyRequestsHandler(ITooManyRequestsHandler* handler);

protected:
    // One refresh for a burst of 401s, serialised process-wide: true when the request is
    // to be retried with the Sender's current access token.
    bool _performRefresh(Messages::Sender* sender, const std::string& host, const std::string& usedToken,
                         const std::string& apiVersion);
    void _performMaintenance();
    void _showTooManyRequests();

    // The response's final address is on the maintenance host: its parsed host, not text
    // found anywhere in it.
    static bool _atMaintenance(const Messages::Sender* sender, const Http::Response& response);
    // The warning and, when report is set, the queued report of a failed request; 429
    // goes to its handler and is not reported, so a throttled service gets no more load.
    void _failed(Messages::Sender* sender, const std::string& path, const Http::Response& response, bool report);
    // Null unless the body is one complete JSON text; never throws.
    static nlohmann::json _parse(const std::string& body);

    // The session a failure of this action is reported under; empty: none.
    std::string _reportId;
};

} // namespace Cloud::Actions
