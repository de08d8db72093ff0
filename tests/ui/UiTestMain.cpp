// The controller behind the dialogs and pages is built before the application object, as in the client;
// the pages need a GUI application for their QML items.
void vtrlTestBeforeApp(int&, char**)
{
}

bool vtrlTestWantsGui()
{
    return true;
}
