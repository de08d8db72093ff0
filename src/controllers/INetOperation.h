#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Controllers {

// An operation against the service whose outcome belongs to its caller alone: each call
// makes its own Result, so no caller reads another's.
class INetOperation
{
public:
    struct Result
    {
        nlohmann::json reply;
        std::string text;
        std::string errorMessage;
        int status = 0;
        int errorCode = 0;
        bool success = false;
    };
    using ResultPtr = std::shared_ptr<Result>;
    // Runs on the task's thread before anything is sent; false: nothing is sent and the
    // completion is not called.
    using PreCheck = std::function<bool()>;
    using Completion = std::function<void(const ResultPtr&)>;

    virtual ~INetOperation() = default;
};

} // namespace Controllers
