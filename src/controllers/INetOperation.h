#pragma once

#include "cloud/http/Response.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Controllers {

// One operation against the service whose outcome belongs to its caller alone: each call
// makes its own Result, so no caller reads another's. A serial executor runs it as an
// optional pre-check on its own thread, the work on a pool thread, then the completion.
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
        // Why no reply came (status 0): what the user is told instead of a refusal.
        Cloud::Http::Failure failure = Cloud::Http::Failure::None;
    };
    using ResultPtr = std::shared_ptr<Result>;
    // Runs before anything is sent; false: nothing is sent.
    using PreCheck = std::function<bool()>;
    using Completion = std::function<void(const ResultPtr&)>;

    virtual ~INetOperation() = default;
    virtual void setPreFn(PreCheck fn) = 0;
    virtual void setPostFn(Completion fn) = 0;
    virtual ResultPtr result() const = 0;
    virtual bool preExec() = 0;
    // Runs on a pool thread.
    virtual void exec() = 0;
    virtual void postExec() = 0;
    virtual bool isSuccess() const = 0;
    // The result of an operation whose pre-check refused it: the text "refused".
    virtual void setRefused() = 0;
};

} // namespace Controllers
