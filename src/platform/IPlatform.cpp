/*
 * Builds the one platform object and runs the update check for it: the derived class supplies the
 * channel address, UpdateFeed decides, and a version found on the latest channel is kept in a
 * process-wide variable.
 */
#include "platform/IPlatform.h"

#include "platform/UpdateFeed.h"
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

int IPlatform::checkUpdates(bool latest)
{
    const UpdateFeed::Outcome outcome = UpdateFeed::check(updatesPath(latest), latest);
    if (outcome.remoteLatest)
        gRemoteLatestVersion = *outcome.remoteLatest;
    return outcome.result;
}

} // namespace Platform
