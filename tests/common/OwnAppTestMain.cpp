#include "common/TestMain.h"
#include "platform/IPlatform.h"
#include "platform/mac/OpenGLChecker.h"

// For the programs that run the whole client in their process: it builds its own
// application object in every test, as main does.
void vtrlTestBeforeApp(int&, char**)
{
    // The render loop and context format main's OpenGL probe picks: the streaming page's
    // video item paints in the window's own thread.
    Platform::Mac::OpenGLChecker checker;
    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();
    TestEnv::setPlatform(platform);
}

bool vtrlTestWantsGui()
{
    return true;
}

bool vtrlTestMakesOwnApp()
{
    return true;
}
