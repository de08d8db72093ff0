#include "common/TestMain.h"
#include "platform/IPlatform.h"

// As in the client: the platform starts before the application object; the engine's
// device-change tests hear its sound-server watcher.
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
