#pragma once

#include <string>

// Constants of the build.
namespace AppInfo {
std::string AppName();
std::string CompanyName();
std::string CompanyWeb();
std::string CompanySupport();
int AppVersionInt();
std::string AppVersion();
std::string AppVersionFull();
// What the service reads as the client's User-Agent: the version, then the separator,
// then the operating system's product name, CPU architecture and kernel version.
std::string UserAgent(const std::string& separator);
} // namespace AppInfo
