#include "common/TestMain.h"
#include "platform/IPlatform.h"

// The client builds its own application object in every test here, as main does.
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
