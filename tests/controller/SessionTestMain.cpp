#include "platform/mac/OpenGLChecker.h"

#include <QtGlobal>

// The session's pictures are painted in a real window, with the render loop and context
// format the client picks before its application object exists.
void vtrlTestBeforeApp(int&, char**)
{
    Platform::Mac::OpenGLChecker checker;
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "0");
}

bool vtrlTestWantsGui()
{
    return true;
}
