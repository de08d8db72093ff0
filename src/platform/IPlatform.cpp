#include "platform/IPlatform.h"

#include "platform/mac/MacPlatform.h"

namespace {

// 0.0.0 until a latest-channel update check finds a package.
Version gRemoteLatestVersion;

} // namespace

namespace Platform {

IPlatform::IPlatform(QObject* parent)
    : QObject(parent)
{
}

IPlatform* IPlatform::makePlatform(QObject* parent)
{
    return new MacPlatform(parent);
}

Version IPlatform::getRemoteLatestVersion()
{
    return gRemoteLatestVersion;
}

} // namespace Platform
