#include "common/TestMain.h"
#include "platform/IPlatform.h"

// The pages' QML runs in a real window on the rig's X server; the platform starts before the
// application object, as in the client.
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
