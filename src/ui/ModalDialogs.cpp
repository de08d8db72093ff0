/*
 * Holds the content of one custom dialog, announces each change by signal and takes the dialog
 * through the controller's modal queue. The ready-made dialogs fill in their extra fields and end
 * in show(), which stores the content and the callback before _restore() makes it visible and
 * queues it. A showing ends by a button, by hide() or by the queue removing it; only the button
 * calls the callback. There is one set of fields and one callback, so a new showing replaces the
 * previous one.
 */
#include "ui/ModalDialogs.h"

#include "base/GTexts.h"
#include "base/Settings.h"
#include "controller/Controller.h"
#include "controllers/ModalsController.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

Q_LOGGING_CATEGORY(lcModalDialogs, "UI.ModalDialogs")

namespace VtrlUI {

namespace {

// The text table is built on the first call and shared by all later ones.
QString caption(GTexts::TextIDs id)
{
    static const GTexts table;
    return table.get(id);
}

const QString cAlarm = QStringLiteral("alarm");
const QString cBillingPlansPath = QStringLiteral("/profile/account/billing-plans");

} // namespace

ModalDialogs::ModalDialogs(Global::Controller* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

void ModalDialogs::show(const QString& title, const QString& text, const QStringList& btns, Callback callback,
                        int defaultBtn, const QString& icon, int dlgWidth, int dlgHeight, int iconWidth, int iconHeight,
                        bool checkBox, bool reset, const QString* launchText)
{
    // Callers that have already filled in game names or additional text must pass false here, or
    // those values would be wiped before the dialog appears.
    if (reset)
        _reset();
    // The drop works once: the deadline is cleared whether it was met or had passed. With a window
    // of 500 ms, a dialog at 300 ms is dropped and another at 400 ms is shown. A dropped dialog's
    // callback is never called, and the stored one stays in place.
    if (_dropUntil) {
        const bool drop = std::chrono::steady_clock::now() <= *_dropUntil;
        _dropUntil.reset();
        if (drop)
            return;
    }
    // Set on each showing, so a launch text from an earlier dialog does not carry over when none
    // is given.
    setLaunchText(launchText ? *launchText : QString());
    _setTitle(title);
    _setText(text);
    _setIcon(icon);
    _setBtns(btns);
    _setDefaultBtn(defaultBtn);
    _setDlgWidth(dlgWidth);
    _setDlgHeight(dlgHeight);
    // The one replaced goes with the parameter: that showing gets no answer.
    _callback.swap(callback);
    _setIconWidth(iconWidth);
    _setIconHeight(iconHeight);
    _setCheckBox(checkBox);
    // Last, so that whoever reacts to the dialog becoming visible finds all its fields filled in.
    _restore();
}

void ModalDialogs::dropNextDialog(std::chrono::milliseconds window)
{
    // A steady clock keeps the window right when the system time is changed. A second call
    // replaces the earlier deadline.
    _dropUntil = std::chrono::steady_clock::now() + window;
}

void ModalDialogs::buttonClicked(int index)
{
    // The dialog is closed before the callback runs; closing afterwards would take away a dialog
    // the callback had just shown.
    _close();
    // A copy: the callback may show the next dialog, which replaces the stored one.
    const Callback callback = _callback;
    // A callback returning false keeps the dialog: it is shown again with the fields as they are,
    // and the stored callback can answer the next press. Without a callback the dialog simply
    // stays closed.
    if (callback && !callback(index))
        _restore();
}

void ModalDialogs::hide()
{
    _close();
    _dropCallback();
}

// The queue moves on first, so whoever hears the dialog close sees the next one shown, or
// none. The work mode is the dialog host's to push and pop, once each, as it shows and hides.
void ModalDialogs::_close()
{
    // A removal the queue reports during dialogClosed() comes from this very call. The flag makes
    // _onQueueRemoved() ignore it, otherwise it would drop the callback that buttonClicked() is
    // about to copy.
    _closing = true;
    if (_controller) {
        if (Global::ModalsController* modals = _controller->modalsCtrl())
            modals->dialogClosed(Global::ModalsController::CustomDialog);
    }
    _closing = false;
    _setVisible(false);
}

// The queue let the dialog go without a button: so does the model.
void ModalDialogs::_onQueueRemoved(int index)
{
    // Other dialogs share the queue and its signal, so their removals are passed over, as is one
    // that arrives when this dialog is already hidden.
    if (index != Global::ModalsController::CustomDialog || _closing || !_visible)
        return;
    _setVisible(false);
    _dropCallback();
}

void ModalDialogs::_dropCallback()
{
    // Destroyed after the member is empty: what its destruction sets off meets no stale callback.
    Callback dropped;
    dropped.swap(_callback);
}

bool ModalDialogs::isWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The host is required as well as the scheme, so a web scheme followed by a bare path is
    // refused, just like a file or mailto link.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool ModalDialogs::openLink(const QString& link) const
{
    // Strict parsing leaves a malformed link invalid instead of repairing it, so isWebLink()
    // refuses it. The warning names only the scheme and keeps the rest of the link out of the log.
    const QUrl url(link, QUrl::StrictMode);
    if (!isWebLink(url)) {
        qCWarning(lcModalDialogs) << "Not opening a link that is no web address, scheme:" << url.scheme();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool ModalDialogs::openBillingPlans() const
{
    // The site must bring its own scheme and host: the path is appended as plain text and
    // openLink() checks the result.
    const QString site = _controller ? _controller->settings()->accountSiteAddress() : QString();
    if (site.isEmpty()) {
        qCWarning(lcModalDialogs) << "No account site is set to show the billing plans on";
        return false;
    }
    return openLink(site + cBillingPlansPath);
}

void ModalDialogs::_showAlarm(const QString& title, const QString& text, const QStringList& btns, Callback callback,
                              int defaultBtn, int iconSize)
{
    // Reset is false because the callers run _reset() themselves before setting their extra
    // fields. The icon is square, with one size for both sides.
    show(title, text, btns, std::move(callback), defaultBtn, cAlarm, 400, 380, iconSize, iconSize, false, false);
}

void ModalDialogs::showActivateSubscriptionDialog()
{
    _reset();
    _showAlarm(
        caption(GTexts::Txt_Cpp_ActivateYourSub), caption(GTexts::Txt_Cpp_ChooseYourTariff),
        {caption(GTexts::Txt_Cpp_SkipForNow), caption(GTexts::Txt_User_Subscribe)},
        [this](int index) {
            // Index 1 is the second button, subscribe. The answer is true either way, so the
            // dialog closes even when the page could not be opened.
            if (index == 1)
                openBillingPlans();
            return true;
        },
        0, 60);
}

void ModalDialogs::showSavingDialog()
{
    // Goes to show() directly, having its own icon and a height of 355 instead of 380. No extra
    // fields are set beforehand, so show() may do the reset.
    show(
        caption(GTexts::Txt_Cpp_SavingYourProgress), caption(GTexts::Txt_Cpp_YourPreviousSaved),
        {caption(GTexts::Txt_Global_Alright).toUpper()}, [](int) { return true; }, 0, QStringLiteral("saving"), 400,
        355, 60, 60, false, true);
}

void ModalDialogs::showUserBlockedDialog()
{
    _reset();
    _showAlarm(
        caption(GTexts::Txt_Cpp_UserBlocked), caption(GTexts::Txt_Cpp_ContactSupport),
        {caption(GTexts::Txt_Global_Alright).toUpper()}, [](int) { return true; }, 0, 60);
}

void ModalDialogs::showAlreadyRunningUnknown(Callback callback, const QString& lastGameIcon,
                                             const QString& lastGameName)
{
    // Must come before the setters below, since it empties the same fields.
    _reset();
    setLastGameIcon(lastGameIcon);
    setLastGameName(lastGameName);
    setAdditionalText(caption(GTexts::Txt_Cpp_PrevSessWillTerminate));
    _showAlarm(caption(GTexts::Txt_Cpp_PerhapsGameRunning), caption(GTexts::Txt_Cpp_WantToStartNewSess),
               {caption(GTexts::Txt_Global_Cancel), caption(GTexts::Txt_Global_Launch).toUpper()}, std::move(callback),
               1, 0);
}

void ModalDialogs::showAlreadyRunningLive(Callback callback, const QString& lastGameIcon, const QString& lastGameName)
{
    // Besides making room for the new game, this clears the additional text, so a note about
    // ending the previous session cannot linger from another dialog.
    _reset();
    setLastGameIcon(lastGameIcon);
    setLastGameName(lastGameName);
    _showAlarm(caption(GTexts::Txt_Cpp_TheGameIsRunning), caption(GTexts::Txt_Cpp_WantToKeep),
               {caption(GTexts::Txt_Global_Cancel), caption(GTexts::Txt_Global_Launch).toUpper()}, std::move(callback),
               1, 0);
}

void ModalDialogs::showSessionLimitDialog(Callback callback, const QString& currentGameIcon,
                                          const QString& currentGameName, const QString& lastGameIcon,
                                          const QString& lastGameName)
{
    // Both games are described here, the one to be launched and the one still running, so all four
    // fields are filled in after the reset.
    _reset();
    setCurrentGameIcon(currentGameIcon);
    setCurrentGameName(currentGameName);
    setLastGameIcon(lastGameIcon);
    setLastGameName(lastGameName);
    setAdditionalText(caption(GTexts::Txt_Cpp_PrevSessWillTerminate));
    _showAlarm(caption(GTexts::Txt_Cpp_TheGameIsRunning), caption(GTexts::Txt_Cpp_WantToLaunchNew),
               {caption(GTexts::Txt_Global_Cancel), caption(GTexts::Txt_Global_Launch).toUpper()}, std::move(callback),
               1, 0);
}

// The pages offer it where a console-like device would switch off; on a desktop the
// computer stays on whatever is pressed.
void ModalDialogs::showPowerOffDialog()
{
    _reset();
    _showAlarm(
        caption(GTexts::Txt_Global_PowerOff), caption(GTexts::Txt_Global_WantToPowerOff),
        {caption(GTexts::Txt_Global_Cancel), caption(GTexts::Txt_Global_PowerOff).toUpper()},
        [](int index) {
            // Confirming only leaves a line in the log; both buttons close the dialog.
            if (index == 1)
                qCInfo(lcModalDialogs) << "Power off declined: this client never switches the computer off";
            return true;
        },
        1, 0);
}

void ModalDialogs::_restore()
{
    // Set before the queue is looked up, so the model counts as visible even when there is no
    // controller or queue yet.
    _setVisible(true);
    Global::ModalsController* modals = _controller ? _controller->modalsCtrl() : nullptr;
    if (!modals)
        return;
    // The queue exists only once the controller is initialised, after this object was made.
    if (!_watchingQueue) {
        // Connected once only: a connection per showing would run _onQueueRemoved() several times
        // for a single removal.
        _watchingQueue = true;
        connect(modals, &Global::ModalsController::dialogRemoved, this, &ModalDialogs::_onQueueRemoved);
    }
    modals->showDialogNow(Global::ModalsController::CustomDialog);
}

void ModalDialogs::_reset()
{
    // The launch text is not among these, because show() sets it itself.
    setLastGameIcon({});
    setCurrentGameIcon({});
    setLastGameName({});
    setCurrentGameName({});
    setAdditionalText({});
}

// Like the setters below, this stores first and then signals, so a slot reading the property sees
// the new value. The signal goes out even when the value is unchanged.
void ModalDialogs::_setTitle(const QString& value)
{
    _title = value;
    emit titleChanged(value);
}

void ModalDialogs::_setText(const QString& value)
{
    _text = value;
    emit textChanged(value);
}

void ModalDialogs::_setIcon(const QString& value)
{
    _icon = value;
    emit iconChanged(value);
}

void ModalDialogs::_setBtns(const QStringList& value)
{
    _btns = value;
    emit btnsChanged(value);
}

void ModalDialogs::_setDefaultBtn(int value)
{
    _defaultBtn = value;
    emit defaultBtnChanged(value);
}

void ModalDialogs::_setDlgWidth(int value)
{
    _dlgWidth = value;
    emit dlgWidthChanged(value);
}

void ModalDialogs::_setDlgHeight(int value)
{
    _dlgHeight = value;
    emit dlgHeightChanged(value);
}

// Replacing a dialog that is still open signals true a second time, with no false in between.
void ModalDialogs::_setVisible(bool value)
{
    _visible = value;
    emit visibleChanged(value);
}

void ModalDialogs::_setIconWidth(int value)
{
    _iconWidth = value;
    emit iconWidthChanged(value);
}

void ModalDialogs::_setIconHeight(int value)
{
    _iconHeight = value;
    emit iconHeightChanged(value);
}

void ModalDialogs::_setCheckBox(bool value)
{
    _checkBox = value;
    emit checkBoxChanged(value);
}

void ModalDialogs::setLastGameIcon(const QString& value)
{
    _lastGameIcon = value;
    emit lastGameIconChanged(value);
}

void ModalDialogs::setLastGameName(const QString& value)
{
    _lastGameName = value;
    emit lastGameNameChanged(value);
}

void ModalDialogs::setCurrentGameIcon(const QString& value)
{
    _currentGameIcon = value;
    emit currentGameIconChanged(value);
}

void ModalDialogs::setCurrentGameName(const QString& value)
{
    _currentGameName = value;
    emit currentGameNameChanged(value);
}

void ModalDialogs::setAdditionalText(const QString& value)
{
    _additionalText = value;
    emit additionalTextChanged(value);
}

// A value set before show() does not last: show() overwrites it with its own argument, or with an
// empty text.
void ModalDialogs::setLaunchText(const QString& value)
{
    _launchText = value;
    emit launchTextChanged(value);
}

} // namespace VtrlUI
