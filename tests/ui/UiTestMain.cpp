// The controller behind the dialogs and pages is built before the application object, as in the client.
void vtrlTestBeforeApp(int&, char**)
{
}

bool vtrlTestWantsGui()
{
    return false;
}
