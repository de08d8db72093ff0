#include "base/AppInfo.h"

#include <QString>
#include <QSysInfo>

namespace AppInfo {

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
// major * 1e9 + minor * 1e7 + patch * 1e5
int AppVersionInt()
{
    return 1102400000;
}
std::string AppVersion()
{
    return "1.10.24 (Beta)";
}
std::string AppVersionFull()
{
    return "1.10.24.4981582f (Beta)";
}

std::string UserAgent(const std::string& separator)
{
    return "VantreliumMacOSClient v." + AppVersion() + separator +
           QStringLiteral("%1 %2 %3")
               .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), QSysInfo::kernelVersion())
               .toStdString();
}

} // namespace AppInfo
