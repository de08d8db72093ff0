// The utilities and the store need nothing started before the application object.
void vtrlTestBeforeApp(int&, char**)
{
}

bool vtrlTestWantsGui()
{
    return false;
}
