#pragma once

#include <QtGlobal>

namespace TestEnv {

// Writes every thread's stack of a process to standard error (gdb attached for a moment),
// with the reason first: a hang is found by where its threads wait.
void printStacks(qint64 pid, const char* why);

// Prints this process's stacks shortly before the test runner's time limit
// (VTRL_TEST_TIMEOUT, in seconds, which the build gives every test) would kill it.
void startHangWatch();

} // namespace TestEnv
