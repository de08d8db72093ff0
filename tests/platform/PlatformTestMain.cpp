#include "common/TestMain.h"
#include "platform/IPlatform.h"

// As in the client: the platform and its logging start before the application object.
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
