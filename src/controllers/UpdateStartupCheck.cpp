/*
 * Asks once whether a newer client is on offer and passes the answer to the launch options, the
 * models and the dialogs. The slow part, evaluate, runs on Qt's global pool and returns a plain
 * Result without touching a model or the settings. When the future finishes, apply runs in the
 * update controller's thread and does the writing there.
 */
#include "controllers/UpdateStartupCheck.h"

#include "base/Settings.h"
#include "base/Version.h"
#include "controllers/IController.h"
#include "controllers/ModalsController.h"
#include "controllers/UpdateController.h"
#include "platform/IPlatform.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"

#include <QFutureWatcher>
#include <QtConcurrent>

namespace Controllers {

void UpdateStartupCheck::start(Global::IController* controller, UpdateController* updates)
{
    if (!controller || !updates || !controller->platform())
        return;
    if (updates->tryCustomPathBypass(false))
        return;
    Platform::IPlatform* platform = controller->platform();
    // The watcher belongs to the update controller: a result that comes after it is gone
    // reaches nobody.
    auto* watcher = new QFutureWatcher<Result>(updates);
    // Connected before setFuture below, so a check that ends at once cannot finish unheard.
    QObject::connect(watcher, &QFutureWatcherBase::finished, updates, [controller, updates, watcher] {
        apply(controller, updates, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run([platform] {
        return evaluate([platform](bool latest) { return platform->checkUpdates(latest); },
                        &Platform::IPlatform::getRemoteLatestVersion);
    }));
}

UpdateStartupCheck::Result UpdateStartupCheck::evaluate(const std::function<int(bool latest)>& check,
                                                        const std::function<Version()>& latestVersion)
{
    Result result;
    const int stable = check(false);
    // Code 1 is an optional update and 2 a forced one. With 0 or less the latest channel is asked
    // instead.
    if (stable >= 1) {
        result.updateAvailable = true;
        result.forced = stable == 2;
        return result;
    }
    // Only a newer latest-channel version makes an upgrade possible; a feed that could be
    // read but offers nothing newer offers nothing.
    if (check(true) >= 1) {
        result.latestPossible = true;
        // Set on this path alone; apply takes an empty version as nothing to announce.
        result.latestVersion = QString::fromStdString(std::string(latestVersion()));
    }
    return result;
}

void UpdateStartupCheck::apply(Global::IController* controller, UpdateController* updates, const Result& result)
{
    Core::Video::FFMPEG::LaunchOptions* options = controller->platform()->getOptions();
    options->updateAvailable = result.updateAvailable;
    options->forcedUpdate = result.forced;
    options->latestUpdatePossible = result.latestPossible;

    VtrlUI::UIModel* model = controller->uiModel();
    if (model) {
        model->setLatestUpdatePossible(result.latestPossible);
        if (model->updModel())
            model->updModel()->setHaveUpdate(result.updateAvailable);
    }
    updates->showNeedUpdate(result.updateAvailable, result.forced);
    if (result.updateAvailable || result.latestVersion.isEmpty())
        return;

    Global::Settings* settings = controller->settings();
    const Version latest(result.latestVersion.toStdString());
    // Compared before the setting is overwritten on the next line. With 1.2.0 stored and 1.3.0
    // offered, told is false and the dialog opens; the next start finds 1.3.0 stored, so told is
    // true and it stays closed.
    const bool told = Version(settings->getLatestAppNotified().toStdString()) >= latest;
    settings->setLatestAppNotified(QString::fromStdString(std::string(latest)));
    if (model)
        model->setLatestAppShown(told);
    if (!told && result.latestPossible)
        controller->modalsCtrl()->showDialog(Global::ModalsController::InitialSettingsDialog);
}

} // namespace Controllers
