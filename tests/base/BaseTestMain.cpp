// The foundation and the audio engine over its scripted devices need nothing started before
// the application object.
void vtrlTestBeforeApp(int&, char**)
{
}

bool vtrlTestWantsGui()
{
    return false;
}
