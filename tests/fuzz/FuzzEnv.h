#pragma once

#include <QString>

#include <functional>

namespace FuzzEnv {

enum class App { Core, Gui, Widgets };

// For LLVMFuzzerInitialize: a private XDG home for this process, removed when it ends (so
// settings, logs and keys are files no other run sees, and the update repository is a
// closed port), then the application object the target needs, on the offscreen platform.
void start(int* argc, char*** argv, App app);

// The private home.
QString home();

// A target that cannot go on (a peer that does not answer, an input that hangs the road):
// says why and aborts, which the fuzzer records as a finding with the input.
[[noreturn]] void fail(const char* what);

// Runs the process's events until done holds; false after the time.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

} // namespace FuzzEnv
