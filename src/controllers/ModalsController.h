#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QVector>

Q_DECLARE_LOGGING_CATEGORY(modalsController)

namespace Global {

class IController;

// The one first-in-first-out queue of full-window dialogs: only the front one is shown,
// through its view-model flag; the others wait behind it. Also the button handlers of the
// first-run, free-time and consent dialogs. GUI thread only.
class ModalsController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
public:
    enum ModalDialogIndex : int {
        InitialSettingsDialog = 0,
        UpdateDialog = 1,
        TutorialDialog = 2,
        ChangelogDialog = 3,
        FreeTimeDialog = 4,
        QueueDialog = 5,
        SwitchShareCrashDialog = 6,
        CustomDialog = 7,
        TimeoutDialog = 8,
        PriorityDialog = 9,
        ExitDialog = 10,
        Overlay = 11,
    };
    Q_ENUM(ModalDialogIndex)

    explicit ModalsController(IController* controller, QObject* parent = nullptr);

    // Queues a dialog; shown when it reaches the front. A queued index is not added twice.
    void showDialog(ModalDialogIndex index);
    // Puts the dialog at the front and shows it; the one shown before waits behind it.
    void showDialogNow(ModalDialogIndex index);
    // Closes the front dialog, whichever one the caller closes (the dialogs' own call).
    Q_INVOKABLE void dialogClosed();
    // Closes that dialog wherever it waits; the shown one changes only when it was in front.
    void dialogClosed(ModalDialogIndex index);
    void hideAllDialogs();
    Q_INVOKABLE QString getModalName(int index) const;

    // The shown dialog, -1 when none is.
    int current() const { return _queue.isEmpty() ? -1 : _queue.front(); }
    QVector<ModalDialogIndex> queue() const { return _queue; }

    Q_INVOKABLE void sharedAllowClicked();
    Q_INVOKABLE void sharedSkipClicked();
    Q_INVOKABLE void latestAppUpgradeClicked();
    Q_INVOKABLE void latestAppSkipClicked();
    Q_INVOKABLE void showSwitchStableLatestDialog();
    Q_INVOKABLE void showConsentDialog();
    Q_INVOKABLE void remainingClicked();
    Q_INVOKABLE void advancedClicked(int index);
    Q_INVOKABLE void restartRequested();

signals:
    void currentChanged(int index);
    // The dialog left the queue, shown or waiting, whoever closed it.
    void dialogRemoved(int index);

private:
    void _show(ModalDialogIndex index);
    void _hideAll();
    // The queue is empty now: during a stream the pointer belongs to the stream again.
    void _allClosed();
    void _setFlag(int index, bool visible);
    void _consent(bool given);

    IController* _controller;
    QVector<ModalDialogIndex> _queue;
};

} // namespace Global
