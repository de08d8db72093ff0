#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace Controllers {

// One network operation of a serial executor: an optional pre-check on the executor's
// thread, the work on a pool thread, then the completion function with the result.
class INetOperation
{
public:
    // Shared: the completion function may keep it after the operation is gone.
    struct Result
    {
        nlohmann::json reply;
        QString text;
        QString errorMessage;
        int status = 0;
        int errorCode = 0;
        bool success = false;
    };
    using PreFn = std::function<bool()>;
    using PostFn = std::function<void(std::shared_ptr<Result>)>;

    virtual ~INetOperation() = default;
    virtual void setPreFn(PreFn fn) = 0;
    virtual void setPostFn(PostFn fn) = 0;
    virtual std::shared_ptr<Result> result() const = 0;
    virtual bool preExec() = 0;
    // Runs on a pool thread.
    virtual void exec() = 0;
    virtual void postExec() = 0;
    virtual bool isSuccess() const = 0;
    // The result of an operation whose pre-check refused it: the text "refused".
    virtual void setRefused() = 0;
};

} // namespace Controllers
