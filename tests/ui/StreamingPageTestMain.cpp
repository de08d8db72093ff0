#include "common/TestMain.h"
#include "platform/IPlatform.h"
#include "platform/mac/OpenGLChecker.h"

// The streaming page paints the stream's video item: the render loop and context format are
// the client's, picked before the application object exists, as is the platform.
void vtrlTestBeforeApp(int&, char**)
{
    Platform::Mac::OpenGLChecker checker;
    if (!qEnvironmentVariableIsSet("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "0");
    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();
    TestEnv::setPlatform(platform);
}

bool vtrlTestWantsGui()
{
    return true;
}
