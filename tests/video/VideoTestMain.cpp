#include "platform/mac/OpenGLChecker.h"

// As the client starts: the platform picks the basic render loop and the 3.2 core context
// format before the application object exists.
void vtrlTestBeforeApp(int&, char**)
{
    Platform::Mac::OpenGLChecker checker;
}

// The renderer and the video item are tested in real windows.
bool vtrlTestWantsGui()
{
    return true;
}
