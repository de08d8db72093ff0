#pragma once

#include "controller/Controller.h"

// The host search that moves this stage comes with the session's start; until a test can
// drive one, it sets the stage here.
class ControllerInternals
{
public:
    static void setWSConnState(Global::Controller& controller, Global::Controller::WSConnState state)
    {
        controller._setWSConnState(state);
    }
};
