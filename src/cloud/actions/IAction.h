#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Cloud::Messages {
class Sender;
}

namespace Cloud::Actions {

// One REST call of the service: built with its parameters, executed once on a pool
// thread, then read.
class IAction
{
public:
    virtual ~IAction() = default;
    // True when the final status lies in 200 to 299 (false at the maintenance page).
    virtual bool execute(Messages::Sender* sender) = 0;
    // Of the last response; 0 when no HTTP reply arrived or before execute.
    virtual int resCode() const = 0;
    // The parsed reply; null when it was empty or not JSON.
    virtual nlohmann::json jsonResp() const = 0;
    virtual bool ok() const = 0;
    virtual bool isMaintenance() const = 0;
    virtual bool tokenRefreshed() const = 0;
    virtual void setApiVersion(const std::string& version) = 0;
    // The endpoint's own step after a successful execute.
    virtual void postExecute() = 0;
};

} // namespace Cloud::Actions
