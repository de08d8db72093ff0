#include "common/TestMain.h"
#include "platform/IPlatform.h"

// For the programs that run the whole client in their process: it builds its own
// application object in every test, as main does.
void vtrlTestBeforeApp(int&, char**)
{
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
