// Linked into the programs whose tests need the keyboard focus or the pointer: each of their
// processes runs on an X server of its own.
bool vtrlTestWantsOwnDisplay()
{
    return true;
}
