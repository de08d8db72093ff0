/*
 * Cuts the name to 15 bytes, because pthread_setname_np rejects longer ones outright.
 */
#include "base/ThreadName.h"

#include <pthread.h>

#include <cstring>

void setCurrentThreadName(const char* name)
{
    char shortName[16] = {};
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}
