#pragma once

namespace Core {

// A component that runs between start and stop.
class IStartable
{
public:
    virtual ~IStartable() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

} // namespace Core
