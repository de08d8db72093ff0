// The view models and the navigation need nothing started before the application object.
void vtrlTestBeforeApp(int&, char**)
{
}

bool vtrlTestWantsGui()
{
    return false;
}
