#include "platform/mac/OpenGLChecker.h"

#include <QtGlobal>

// As the client starts: the platform picks the basic render loop and the 3.2 core context
// format before the application object exists.
void vtrlTestBeforeApp(int&, char**)
{
    Platform::Mac::OpenGLChecker checker;
    // Mesa's software rasteriser draws in the painting thread: the tests' pictures are small,
    // and a pool of rasteriser threads per test process would crowd out the timing tests
    // running beside them.
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "0");
}

// The renderer and the video item are tested in real windows.
bool vtrlTestWantsGui()
{
    return true;
}
