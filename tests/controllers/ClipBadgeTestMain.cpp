#include "common/TestMain.h"

// The badge is a Qt Quick item: the program runs with a GUI application on the rig's X server.
void vtrlTestBeforeApp(int&, char**)
{
}

bool vtrlTestWantsGui()
{
    return true;
}
