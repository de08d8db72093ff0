/*
 * Moves a running std::thread to the SCHED_RR policy through its native handle; pthread returns
 * the error code directly, so errno is not consulted.
 */
#include "base/ThreadPriority.h"

#include <QDebug>

#include <pthread.h>
#include <sched.h>

void setHighPriority(std::thread* thread)
{
    constexpr int cPriority = 70;
    qDebug() << "** Setting max priority:" << cPriority;
    sched_param param{};
    param.sched_priority = cPriority;
    const int rc = pthread_setschedparam(thread->native_handle(), SCHED_RR, &param);
    if (rc != 0)
        qDebug() << "!! Failed to set priority:" << rc << "max:" << sched_get_priority_max(SCHED_RR);
}
