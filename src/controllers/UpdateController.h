#pragma once

#include <QFuture>
#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(updateController)

namespace Global {
class IController;
}
namespace VtrlUI {
class UpdaterModel;
}

namespace Controllers {

class PlatformUpdater;

// Whether an update is offered, the update dialog's model and the update itself: one task
// on Qt's global pool that checks, downloads, installs and relaunches.
class UpdateController : public QObject
{
    Q_OBJECT
public:
    // Reads the channel's raw changelog text; runs on a pool thread, empty on failure.
    using ChangelogSource = std::function<QString(bool stable)>;

    // Makes the installer of this build for the running installation.
    explicit UpdateController(Global::IController* controller, QObject* parent = nullptr);
    // With a given updater, which the controller takes over.
    UpdateController(Global::IController* controller, PlatformUpdater* updater, QObject* parent = nullptr);
    ~UpdateController() override;

    void setModel(VtrlUI::UpdaterModel* model) { _model = model; }
    VtrlUI::UpdaterModel* model() const { return _model; }
    PlatformUpdater* updater() const { return _updater; }
    void setChangelogSource(ChangelogSource source, int timeoutMs = 10000);

    // Automatic (true) checks stay silent without an update; a manual one shows the dialog
    // either way. The feed is read on a pool thread.
    void checkUpdates(bool automatic);
    // True when a custom update path is set: no feed is read, the command line decides.
    bool tryCustomPathBypass(bool withChangelog);
    // Stores force in the model; visible queues the update dialog.
    void showNeedUpdate(bool visible, bool force);
    bool startUpdater(bool latest);
    // Fills the dialog's excerpt from the channel's changelog once it arrives in time.
    void prepareChangelog(bool stable);
    void reportUpdateError(int code);
    void setProgress(double percent);

    // Ends once the update task has ended. The destructor first stops the task's download.
    void waitForUpdate();

signals:
    // The new client was started; this one ends.
    void updateFinished();
    // Once a check has applied its outcome to the model.
    void checkApplied();
    void changelogPrepared();

private:
    void _wire();
    void _runUpdate(bool latest);
    void _applyCheck(int result, bool automatic);
    void _applyChangelog(unsigned request, const QString& text);
    // Runs work on the GUI thread if this controller still exists then.
    template <typename Work>
    void _postHere(Work&& work);

    Global::IController* _controller;
    PlatformUpdater* _updater;
    VtrlUI::UpdaterModel* _model = nullptr;
    ChangelogSource _changelogSource;
    int _changelogTimeoutMs = 10000;
    unsigned _changelogRequest = 0;
    QFuture<void> _task;
    QFuture<void> _cleanup;
};

} // namespace Controllers
