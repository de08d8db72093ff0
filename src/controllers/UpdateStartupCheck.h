#pragma once

#include <QString>

#include <functional>

class Version;

namespace Global {
class IController;
}

namespace Controllers {

class UpdateController;

// The one update check of a start: the stable channel first, the latest channel when the
// stable one offers nothing. The application controller starts it at the end of its
// initialisation.
class UpdateStartupCheck
{
public:
    struct Result
    {
        bool updateAvailable = false;
        bool forced = false;
        // The latest channel offers a version newer than this client.
        bool latestPossible = false;
        QString latestVersion; // major.minor.patch, empty when none is offered
    };

    // Returns at once; the feeds are read on Qt's global pool and the result applied on the
    // GUI thread. A custom update path on the command line skips the check.
    static void start(Global::IController* controller, UpdateController* updates);

    // The decision from the two channels' checks (the platform's codes) and the latest
    // channel's version.
    static Result evaluate(const std::function<int(bool latest)>& check, const std::function<Version()>& latestVersion);

    // Launch options, models, the told version and the dialogs; on the GUI thread.
    static void apply(Global::IController* controller, UpdateController* updates, const Result& result);
};

} // namespace Controllers
