#pragma once

#include <QProcess>

#include <csignal>

#include <sys/prctl.h>

namespace TestEnv {

// A child process that ends with the test process however that ends, a kill by the test
// runner's time limit included: nothing a test started outlives it.
class TiedProcess : public QProcess
{
protected:
    void setupChildProcess() override { prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

} // namespace TestEnv
