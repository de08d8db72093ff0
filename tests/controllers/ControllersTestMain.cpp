#include "common/TestMain.h"
#include "platform/IPlatform.h"

// As in the client: the platform (with libcurl's global state) starts before the
// application object.
void vtrlTestBeforeApp(int&, char**)
{
    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();
    TestEnv::setPlatform(platform);
}

bool vtrlTestWantsGui()
{
    return false;
}
