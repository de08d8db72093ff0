// The message catalogue needs nothing started before the application object.
void vtrlTestBeforeApp(int&, char**) {}
