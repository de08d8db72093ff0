#include "common/ExtraDisplay.h"
#include "common/TestMain.h"
#include "platform/IPlatform.h"

#include <memory>

// Every process types on an X server of its own: the layout tests change its keymap and
// the key tests move its focus, which no neighbour must see.
void vtrlTestBeforeApp(int&, char**)
{
    static std::unique_ptr<TestEnv::ExtraDisplay> display;
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        display = std::make_unique<TestEnv::ExtraDisplay>(1280, 800);
        if (!display->name().isEmpty())
            qputenv("DISPLAY", display->name().toLocal8Bit());
    }
    qputenv("QT_QUICK_BACKEND", "software");
    Platform::IPlatform* platform = Platform::IPlatform::makePlatform(nullptr);
    platform->init();
    TestEnv::setPlatform(platform);
}

bool vtrlTestWantsGui()
{
    return true;
}
