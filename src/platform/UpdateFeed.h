#pragma once

#include "base/Version.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <curl/curl.h>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(updateFeed)

namespace Platform {

// Outside the class so it can be a default argument of the class's own functions.
struct UpdateFeedTimeouts
{
    long totalMs = 10990;
    long connectMs = 4990; // TCP connect and TLS handshake
};

// Reads one channel's "Updates.xml" and says whether a newer client is published.
// Each check is self-contained (the feed is held in memory), so checks may overlap and
// run on any thread once libcurl's global state is initialised.
class UpdateFeed
{
public:
    enum Result {
        Failed = -1,         // no handle, transfer, size query or XML error
        UpToDate = 0,        // no matching package is newer than this client
        UpdateAvailable = 1, // a newer package, installation optional
        ForcedUpdate = 2     // a newer package whose "ForcedInstallation" is "true"
    };

    using Timeouts = UpdateFeedTimeouts;

    struct Outcome
    {
        int result = Failed;
        // Only from a latest-channel check that read at least one matching package: the
        // version of the last one read.
        std::optional<Version> remoteLatest;
    };

    // A feed larger than this is no feed; the transfer is cut off.
    static constexpr qint64 cMaxFeedBytes = 1024 * 1024;

    static QString packageName(); // "Vantrelium"
    // The stable channel's base when the setting is absent: the web host + "/macos/client".
    static QString defaultRepository();
    // The stable channel is the repository itself, the latest channel lies below it.
    static QString channelBase(const QString& repository, bool latest);
    static QByteArray feedAddress(const QString& channelBase);
    // The build's version numbers.
    static Version clientVersion();

    // Downloads "<channelBase>/Updates.xml" and evaluates it. Blocks for at most the
    // total time-out.
    static Outcome check(const QString& channelBase, bool latest, const Version& ours = clientVersion(),
                         const Timeouts& timeouts = Timeouts());
    // The decision on a downloaded feed.
    static Outcome evaluate(const QByteArray& feed, bool latest, const Version& ours);

    // Trusted in addition to the system's authorities, for every later check. Verification
    // of the chain and the host name always stays on.
    static void addTrustedCaPem(const QByteArray& pem);
    // With extra authorities, the CA blob for a handle: the system bundle libcurl would
    // read, then extraPem (a blob replaces libcurl's CA file). Empty without extras.
    static QByteArray caBundle(CURL* handle, const QByteArray& extraPem);
};

} // namespace Platform
