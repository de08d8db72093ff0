// Linked into the programs whose tests plug devices into the sound server or watch its
// changes: each of their processes runs on a sound server of its own.
bool vtrlTestWantsOwnSound()
{
    return true;
}
