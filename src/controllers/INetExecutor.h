#pragma once

#include "controllers/INetOperation.h"

#include <memory>

namespace Controllers {

// Runs network operations one at a time, in the order they were handed in.
class INetExecutor
{
public:
    virtual ~INetExecutor() = default;
    virtual bool canExecute() const = 0;
    virtual void execute(std::unique_ptr<INetOperation> operation) = 0;
};

} // namespace Controllers
