// What the system traceroute prints, through the runner's reading of it and the session
// report's hop entries. The program the runner starts prints the input: the runner reads a
// real process's output, as it reads traceroute's.

#include "FuzzEnv.h"

#include "controller/Controller.h"
#include "net/Tracert.h"

#include <QFile>

#include <atomic>
#include <cstdint>

namespace {

QString gProgram;
QString gOutput;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::start(argc, argv, FuzzEnv::App::Core);
    gOutput = FuzzEnv::home() + QStringLiteral("/traceroute-output");
    gProgram = FuzzEnv::home() + QStringLiteral("/traceroute");
    QFile script(gProgram);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nexec cat '" + gOutput.toLocal8Bit() + "'\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile output(gOutput);
    if (!output.open(QIODevice::WriteOnly))
        return 0;
    output.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    output.close();
    // A runner per input: its end joins the worker.
    Core::Net::Tracert tracert;
    tracert.setProgram(gProgram);
    std::atomic<bool> done{false};
    QObject::connect(
        &tracert, &Core::Net::Tracert::traceDone, &tracert, [&done] { done.store(true); }, Qt::DirectConnection);
    tracert.start("gw12.vtrl.test");
    if (!FuzzEnv::waitUntil([&] { return done.load(); }, 20000))
        FuzzEnv::fail("the run did not end within 20 s");
    (void)Global::Controller::tracertRoute(tracert.hops()).dump();
    return 0;
}
