#include "controllers/ModalsController.h"

#include "controllers/IController.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <array>

Q_LOGGING_CATEGORY(modalsController, "Modals Controller")

namespace Global {

namespace {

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

void ModalsController::showDialog(ModalDialogIndex index)
{
    if (_queue.contains(index))
        return;
    qCInfo(modalsController) << "\tshowDialog: " << getModalName(index);
    _queue.append(index);
    if (_queue.size() == 1)
        _show(index);
}

void ModalsController::showDialogNow(ModalDialogIndex index)
{
    _queue.removeAll(index);
    _queue.prepend(index);
    _show(index);
}

void ModalsController::dialogClosed()
{
    if (_queue.isEmpty()) {
        emit currentChanged(-1);
        return;
    }
    qCInfo(modalsController) << "\tdialogClosed";
    _queue.removeFirst();
    if (!_queue.isEmpty()) {
        _show(_queue.front());
        return;
    }
    _syncModel();
    emit currentChanged(-1);
    // The last dialog went away during a stream: the pointer belongs to the stream again.
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    if (model && model->streamModel() && model->streamModel()->streamStarted())
        _controller->redirectCursorToOverlay(false);
}

void ModalsController::hideAllDialogs()
{
    _queue.clear();
    _syncModel();
    emit currentChanged(-1);
}

void ModalsController::_show(ModalDialogIndex index)
{
    qCInfo(modalsController) << "\t_show: " << getModalName(index);
    _syncModel();
    emit currentChanged(index);
}

void ModalsController::_syncModel()
{
    VtrlUI::UIModel* model = _controller ? _controller->uiModel() : nullptr;
    if (!model)
        return;
    const int front = current();
    // A flag someone else raised is theirs to lower.
    auto follow = [](bool atFront, bool shown, bool& raisedHere, auto set) {
        if (atFront && !shown) {
            set(true);
            raisedHere = true;
        } else if (!atFront && raisedHere) {
            set(false);
            raisedHere = false;
        }
    };
    follow(front == Overlay, model->overlayVisible(), _raisedOverlay, [model](bool v) { model->setOverlayVisible(v); });
    follow(front == ExitDialog, model->exit_Visible(), _raisedExit, [model](bool v) { model->setExit_Visible(v); });
    follow(front == CustomDialog, model->customDialogVisible(), _raisedCustom,
           [model](bool v) { model->setCustomDialogVisible(v); });
    follow(front == TimeoutDialog, model->timeoutVisible(), _raisedTimeout,
           [model](bool v) { model->setTimeoutVisible(v); });
}

} // namespace Global
