// The audio engine needs nothing started before the application object yet.
void vtrlTestBeforeApp(int&, char**)
{
}

bool vtrlTestWantsGui()
{
    return false;
}
