// The controller behind the dialogs and pages is built before the application object, as in the client;
// the pages need a GUI application for their QML items.
void vtrlTestBeforeApp(int&, char**)
{
}

// The login page's QML is shown in a window of the rig's X server.
bool vtrlTestWantsGui()
{
    return true;
}
