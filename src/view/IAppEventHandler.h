/*
 * Interface for taking an application event; handleEvent returns true when it consumed it.
 */
#pragma once

class QEvent;
class QObject;

namespace Global {

class IAppEventHandler
{
public:
    virtual ~IAppEventHandler() = default;
    virtual bool handleEvent(QObject* watched, QEvent* event) = 0;
};

} // namespace Global
