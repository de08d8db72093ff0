#include "common/TestMain.h"
#include "platform/IPlatform.h"

// As in the client: logging starts before the application object, so tests can read the
// real log file.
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
