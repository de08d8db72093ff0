/*
 * Has gdb dump the stacks of a process, and arms a detached thread that does so for this process
 * before its time limit.
 */
#include "common/HangWatch.h"

#include "base/ThreadName.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/prctl.h>
#include <unistd.h>

namespace TestEnv {

void printStacks(qint64 pid, const char* why)
{
    std::fprintf(stderr, "\n=== %s: the stack of every thread of process %lld ===\n", why, static_cast<long long>(pid));
    std::fflush(stderr);
    // Standard output is pointed at standard error before the latter is silenced, so the stacks
    // show and gdb's own messages do not.
    const std::string command =
        "gdb -p " + std::to_string(pid) + " -batch -nx -ex 'thread apply all bt 40' </dev/null 1>&2 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "(gdb could not attach)\n");
    std::fflush(stderr);
}

void startHangWatch()
{
    const int limit = qEnvironmentVariableIntValue("VTRL_TEST_TIMEOUT");
    // Unset or unparsable reads as 0, which starts no watch.
    if (limit <= 20)
        return;
    // A debugger of this process's own is let in, whatever the system's ptrace policy.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    std::thread([limit] {
        setCurrentThreadName("vtrl-test-watch");
        // A limit of 60 sleeps 45 seconds, leaving 15 for gdb to print.
        std::this_thread::sleep_for(std::chrono::seconds(limit - 15));
        printStacks(getpid(), "about to reach the test's time limit");
    }).detach();
}

} // namespace TestEnv
