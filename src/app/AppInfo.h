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
} // namespace AppInfo
