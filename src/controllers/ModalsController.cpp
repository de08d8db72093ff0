/*
 * Keeps dialogs in a queue and shows one at a time, the front entry. Showing a dialog clears the
 * visibility flags in the UI model and sets one; closing the front brings up the next.
 * currentChanged reports the dialog now shown, or -1 for none, and dialogRemoved each one that
 * left the queue. The click handlers pass the user's choice on to the other controllers, skipping
 * those the application controller does not have.
 */
#include "controllers/ModalsController.h"

#include "controllers/IController.h"
#include "controllers/SettingsController.h"
#include "controllers/UpdateController.h"
#include "controllers/UserController.h"
#include "platform/IPlatform.h"
#include "view/ChangelogModel.h"
#include "view/QueueModel.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"
#include "view/UpdaterModel.h"

#include <array>

Q_LOGGING_CATEGORY(modalsController, "Modals Controller")

namespace Global {

namespace {

// Indexed by ModalDialogIndex, so the order must match that enum. The size also bounds the loop in
// _hideAll: a dialog without an entry here would not be hidden.
const std::array<const char*, 12> cNames = {
    "InitialSettingsDialog",  "UpdateDialog", "TutorialDialog", "ChangelogDialog", "FreeTimeDialog", "QueueDialog",
    "SwitchShareCrashDialog", "CustomDialog", "TimeoutDialog",  "PriorityDialog",  "ExitDialog",     "Overlay",
};

} // namespace

ModalsController::ModalsController(IController* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

QString ModalsController::getModalName(int index) const
{
    if (index < 0 || index >= static_cast<int>(cNames.size())) {
        qCWarning(modalsController) << "getModalName: index out of range: " << index;
        return {};
    }
    return QString::fromLatin1(cNames[static_cast<size_t>(index)]);
}

// A dialog already waiting keeps its place. If Update is showing, a request for Exit makes the
// queue Update, Exit, and Exit appears once Update closes.
void ModalsController::showDialog(ModalDialogIndex index)
{
    if (_queue.contains(index))
        return;
    qCInfo(modalsController) << "\tshowDialog: " << getModalName(index);
    _queue.append(index);
    if (_queue.size() == 1)
        _show(index);
}

// The interrupted dialog stays queued behind this one and returns when it closes. Removing the
// index first keeps the queue free of duplicates: A, B with B requested becomes B, A.
void ModalsController::showDialogNow(ModalDialogIndex index)
{
    _queue.removeAll(index);
    _queue.prepend(index);
    _show(index);
}

// Closes the dialog on show. With an empty queue the flags are still cleared and
// currentChanged(-1) is emitted.
void ModalsController::dialogClosed()
{
    if (_queue.isEmpty()) {
        _hideAll();
        return;
    }
    dialogClosed(_queue.front());
}

// Closing a dialog that is still waiting only takes it out of the queue; what is on show stays. An
// index that is not queued is ignored, so a second close does no harm.
void ModalsController::dialogClosed(ModalDialogIndex index)
{
    const int place = _queue.indexOf(index);
    if (place < 0)
        return;
    qCInfo(modalsController) << "\tdialogClosed" << getModalName(index);
    _queue.remove(place);
    const bool front = place == 0;
    if (front && !_queue.isEmpty())
        _show(_queue.front());
    else if (front)
        _hideAll();
    emit dialogRemoved(index);
    // The queue is looked at again after the signal, because a directly connected slot may have
    // queued another dialog, which still needs the pointer.
    if (front && _queue.isEmpty())
        _allClosed();
}

// Gives the pointer back to the stream, and only if one has started.
void ModalsController::_allClosed()
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    if (model && model->streamModel() && model->streamModel()->streamStarted())
        _controller->redirectCursorToOverlay(false);
}

void ModalsController::hideAllDialogs()
{
    // Copied and cleared before any signal, so slots find an empty queue and may queue dialogs
    // anew without disturbing this loop.
    const QVector<ModalDialogIndex> removed = _queue;
    _queue.clear();
    _hideAll();
    for (const ModalDialogIndex index : removed)
        emit dialogRemoved(index);
}

// The index must already be in the queue. Otherwise _hideAll could find it empty and announce -1
// just before this dialog.
void ModalsController::_show(ModalDialogIndex index)
{
    _hideAll();
    qCInfo(modalsController) << "\t_show: " << getModalName(index);
    _setFlag(index, true);
    emit currentChanged(index);
}

void ModalsController::_hideAll()
{
    qCInfo(modalsController) << "\t_hideAll";
    for (int index = 0; index < static_cast<int>(cNames.size()); ++index)
        _setFlag(index, false);
    if (_queue.isEmpty())
        emit currentChanged(-1);
}

// Takes an int because _hideAll counts through all indexes. A dialog whose own model is absent is
// passed over.
void ModalsController::_setFlag(int index, bool visible)
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    if (!model)
        return;
    switch (index) {
    case InitialSettingsDialog:
        model->setInitialSettingsDlgVisible(visible);
        break;
    case UpdateDialog:
        if (VtrlUI::UpdaterModel* update = model->updModel())
            update->setUpdateVisible(visible);
        break;
    case TutorialDialog:
        model->setTutorialVisible(visible);
        break;
    case ChangelogDialog:
        if (VtrlUI::ChangelogModel* changelog = model->changelogModel())
            changelog->setCL_Visible(visible);
        break;
    case FreeTimeDialog:
        model->setFreeTimeVisible(visible);
        break;
    case QueueDialog:
        if (VtrlUI::QueueModel* queue = model->queueModel())
            queue->setGameQueueVisible(visible);
        break;
    case SwitchShareCrashDialog:
        model->setConsentMsgVisible(visible);
        break;
    case CustomDialog:
        model->setCustomDialogVisible(visible);
        break;
    case TimeoutDialog:
        model->setTimeoutVisible(visible);
        break;
    case PriorityDialog:
        model->setPriorityVisible(visible);
        break;
    case ExitDialog:
        model->setExit_Visible(visible);
        break;
    case Overlay:
        model->setOverlayVisible(visible);
        break;
    default:
        break;
    }
}

// Records that the question was asked as well as the answer. startSentry is called for a refusal
// too, with false.
void ModalsController::_consent(bool given)
{
    if (Controllers::SettingsController* settings = _controller ? _controller->settingsCtrl() : nullptr) {
        settings->setConsentShown(true);
        settings->setConsentGiven(given);
    }
    if (Platform::IPlatform* platform = _controller ? _controller->platform() : nullptr)
        platform->startSentry(given);
}

void ModalsController::sharedAllowClicked()
{
    qCInfo(modalsController) << "\t\t\t===>>. User allowed sharing crash reports.";
    _consent(true);
}

void ModalsController::sharedSkipClicked()
{
    qCInfo(modalsController) << "\t\t\t===>>. User skipped sharing crash reports.";
    _consent(false);
}

// The dialog's state is prepared before the updater starts on the latest channel.
void ModalsController::latestAppUpgradeClicked()
{
    qCInfo(modalsController) << "\t\t\t===>>. User clicked Latest App Upgrade.";
    showSwitchStableLatestDialog();
    if (Controllers::UpdateController* update = _controller ? _controller->updateCtrl() : nullptr)
        update->startUpdater(true);
}

void ModalsController::latestAppSkipClicked()
{
    qCInfo(modalsController) << "\t\t\t===>>. User skipped Latest App Upgrade.";
    if (VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr)
        model->setLatestAppShown(true);
}

void ModalsController::showSwitchStableLatestDialog()
{
    Controllers::UpdateController* update = _controller ? _controller->updateCtrl() : nullptr;
    if (!update)
        return;
    update->prepareChangelog(false);
    // _controller needs no check here: update came from it and is not null.
    if (VtrlUI::UpdaterModel* model = _controller->uiModel() ? _controller->uiModel()->updModel() : nullptr)
        model->setStableLatestSwitching(true);
    update->showNeedUpdate(true, false);
}

void ModalsController::showConsentDialog()
{
    showDialog(SwitchShareCrashDialog);
}

void ModalsController::remainingClicked()
{
    if (Controllers::UserController* user = _controller ? _controller->userCtrl() : nullptr)
        user->updateRemainingNotification();
}

void ModalsController::advancedClicked(int index)
{
    if (Controllers::SettingsController* settings = _controller ? _controller->settingsCtrl() : nullptr)
        settings->toggleAdvancedSetting(index);
}

// Does nothing on a host that keeps IController's empty restartApp.
void ModalsController::restartRequested()
{
    if (_controller)
        _controller->restartApp();
}

} // namespace Global
