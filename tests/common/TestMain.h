#pragma once

#include <QString>

namespace Platform {
class IPlatform;
}

namespace TestEnv {

// The root of this process's private XDG home.
QString home();

// Set by test programs that start the platform the way the client does.
Platform::IPlatform* platform();
void setPlatform(Platform::IPlatform* platform);

// Runs a shell command and returns its exit code.
int run(const QString& command);

// Runs a shell command and returns what it printed, trimmed; empty when it failed.
QString output(const QString& command);

} // namespace TestEnv
