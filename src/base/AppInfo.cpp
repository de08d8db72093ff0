/*
 * Turns the build's three version numbers into texts and one integer, beside fixed product and
 * company strings. The two version texts share numbers(), so with 2.3.1 the short one reads "2.3.1
 * (Beta)". The User-Agent embeds that short text, so changing its format also changes what the
 * service receives.
 */
#include "base/AppInfo.h"

#include <QString>
#include <QSysInfo>

namespace AppInfo {

namespace {

std::string numbers()
{
    return std::to_string(VTRL_VERSION_MAJOR) + "." + std::to_string(VTRL_VERSION_MINOR) + "." +
           std::to_string(VTRL_VERSION_PATCH);
}

} // namespace

std::string AppName()
{
    return "Vantrelium";
}
std::string CompanyName()
{
    return "Vantrelium Games";
}
std::string CompanyWeb()
{
    return "https://vantrelium.com";
}
std::string CompanySupport()
{
    return "https://vantrelium.com/support";
}
// The release's numbers are the project's version, which the build passes in.
int AppVersionInt()
{
    // major * 1e9 + minor * 1e7 + patch * 1e5
    return VTRL_VERSION_MAJOR * 1000000000 + VTRL_VERSION_MINOR * 10000000 + VTRL_VERSION_PATCH * 100000;
}
std::string AppVersion()
{
    return numbers() + " (Beta)";
}
std::string AppVersionFull()
{
    return numbers() + ".4981582f (Beta)";
}

std::string UserAgent(const std::string& separator)
{
    // The separator is inserted as given, with no space added around it.
    return "VantreliumMacOSClient v." + AppVersion() + separator +
           QStringLiteral("%1 %2 %3")
               .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), QSysInfo::kernelVersion())
               .toStdString();
}

} // namespace AppInfo
