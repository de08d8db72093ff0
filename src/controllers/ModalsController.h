#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QVector>

Q_DECLARE_LOGGING_CATEGORY(modalsController)

namespace Global {

class IController;

// The one first-in-first-out queue of full-window dialogs; only the front one is shown.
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
    // Closes the front dialog, whichever one the caller closes.
    Q_INVOKABLE void dialogClosed();
    void hideAllDialogs();
    Q_INVOKABLE QString getModalName(int index) const;

    // The shown dialog, -1 when none is.
    int current() const { return _queue.isEmpty() ? -1 : _queue.front(); }
    QVector<ModalDialogIndex> queue() const { return _queue; }

signals:
    void currentChanged(int index);

private:
    void _show(ModalDialogIndex index);
    // The model's flags of the dialogs that cover a stream follow the front dialog.
    void _syncModel();

    IController* _controller;
    QVector<ModalDialogIndex> _queue;
    bool _raisedOverlay = false;
    bool _raisedExit = false;
    bool _raisedTimeout = false;
    bool _raisedCustom = false;
};

} // namespace Global
