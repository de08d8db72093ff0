/*
 * Runs the account page: profile, password, avatar, cloud sessions, shortcuts and audio tests.
 * Saves, session requests and the refresh run on the page's own pool of one thread, so they follow
 * each other in the order asked. _request carries work to that thread and brings its answer back
 * to the page's thread, where properties are set and dialogs opened. The avatar requests record
 * which files and addresses they handed out, and saveAvatar sends nothing outside those records
 * except the present avatar. Shortcut capture is driven both by clicks and by keys that come back
 * through _stopEditing.
 */
#include "ui/pages/UserPage.h"

#include "base/CrossThread.h"
#include "base/GTexts.h"
#include "base/Settings.h"
#include "cloud/messages/Sender.h"
#include "controller/Controller.h"
#include "controllers/AudioController.h"
#include "controllers/PaymentsController.h"
#include "controllers/SettingsController.h"
#include "controllers/Tutor.h"
#include "controllers/UpdateController.h"
#include "controllers/UserController.h"
#include "events/shortcuts/Shortcuts.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"
#include "view/INavigationController.h"
#include "view/SettingsModel.h"
#include "view/UIModel.h"
#include "view/User.h"
#include "view/UserView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QUrl>

Q_LOGGING_CATEGORY(lcUserPage, "UI.UserPage")

namespace VtrlUI::Pages {

namespace {

using Core::Events::Shortcuts::ShortcutID;

QString text(GTexts::TextIDs id)
{
    // While the global texts object is null, captions come out empty.
    return TextsManager::_gTexts ? TextsManager::_gTexts->get(id) : QString();
}

QString ok()
{
    return QStringLiteral("OK");
}

// The service marks a cropped picture by a suffix at the very end of its address.
QString withoutCrop(QString address)
{
    // Removing the crop lets one picture compare equal however it was cut: "a.png?crop=0,0,64,64"
    // becomes "a.png", and "a.png?v=2&crop=0,-5,64,64" becomes "a.png?v=2". A crop with more text
    // after it stays.
    static const QRegularExpression crop(QStringLiteral("[?&]?crop=-?\\d+,-?\\d+,-?\\d+,-?\\d+$"));
    address.remove(crop);
    return address;
}

} // namespace

UserPage::UserPage(PageManager* manager, const PageData& data)
    : Page(manager, data, PageDescriptor(User, QStringLiteral("User Page"), QStringLiteral("user.qml"), false)),
      _filePicker([](const QString& caption, const QString& filter) {
          return QFileDialog::getOpenFileName(nullptr, caption, QString(), filter);
      })
{
    _pool.setMaxThreadCount(1);
}

UserPage::~UserPage()
{
    // Tasks hold a bare pointer to this page, so they must end before its members are destroyed.
    // The wait lasts as long as the requests still running or queued.
    waitForTasks();
}

void UserPage::waitForTasks()
{
    _pool.waitForDone();
}

void UserPage::backClicked()
{
    pageManager()->showPage(Home);
}

void UserPage::logoutClicked()
{
    const QString title = text(GTexts::Txt_User_LogOut);
    modalDialogs()->show(
        title, text(GTexts::Txt_Cpp_SureToLeave), {text(GTexts::Txt_Global_Cancel), title.toUpper()},
        [this](int button) {
            // The number is the place in the button list above: 0 is Cancel, 1 is the log-out
            // button.
            if (button != 1)
                return true;
            if (controller()->logout()) {
                pageManager()->showPage(Login);
                return true;
            }
            // Posted, so that the warning opens after this handler has returned and not from
            // inside the dialog that is being answered.
            CrossThread::post(this, [this] {
                modalDialogs()->show(
                    text(GTexts::Txt_Global_WARNING).toUpper(), text(GTexts::Txt_Cpp_FailedToLogout), {ok()},
                    [](int) { return true; }, 0, QString(), 500, 350, 60, 60, false, true);
            });
            return true;
        },
        1, QString(), 400, 250, 60, 60, false, true);
}

void UserPage::editUserClicked()
{
    _setUserInfoPanel(1);
}

void UserPage::cancelEditClicked()
{
    resetUserErrors();
    _setUserInfoPanel(0);
}

void UserPage::saveUser(const QString& name, const QString& email, const QString& gender, int bday, int bmonth,
                        int byear, const QString&, const QString&)
{
    resetUserErrors();
    // The form has no facebook or phone fields: both always go empty.
    _request([name = name.toStdString(), email = email.toStdString(), gender = gender.toStdString(), bday, bmonth,
              byear](UserPage* page) {
        Controllers::INetOperation::Result result;
        const bool saved = page->controller()->userCtrl()->saveUser(name, email, gender, bday, bmonth, byear,
                                                                    std::string(), std::string(), &result);
        return [saved, message = QString::fromStdString(result.text)](UserPage* here) {
            here->_onUserSaved(saved, message);
        };
    });
}

// The text has two meanings. After a failure it is the error for the form, and the panel stays
// open for another try. After a success it is a notice: without one the panel closes at once, with
// one it closes when the dialog is answered.
void UserPage::_onUserSaved(bool saved, const QString& message)
{
    if (!saved) {
        _setUserError(message);
        return;
    }
    if (message.isEmpty()) {
        _setUserInfoPanel(0);
        emit userSaved();
        return;
    }
    modalDialogs()->show(
        text(GTexts::Txt_Global_Confirmation), message, {ok()},
        [this](int) {
            _setUserInfoPanel(0);
            return true;
        },
        0, QString(), 450, 250, 60, 60, false, true);
}

void UserPage::resetUserErrors()
{
    _setUserError(QString());
}

void UserPage::resetPassErrors()
{
    _setPassError(QString());
}

void UserPage::savePass(const QString& old, const QString& pass1, const QString& pass2)
{
    resetPassErrors();
    _request([old = old.toStdString(), pass1 = pass1.toStdString(), pass2 = pass2.toStdString()](UserPage* page) {
        Controllers::INetOperation::Result result;
        const bool saved = page->controller()->userCtrl()->savePass(old, pass1, pass2, &result);
        return [saved, message = QString::fromStdString(result.text)](UserPage* here) {
            if (saved)
                emit here->passwordSaved();
            else
                here->_setPassError(message);
        };
    });
}

void UserPage::requestAvatarImage(QQuickItem* receiver)
{
    const QString path = _filePicker(text(GTexts::Txt_Cpp_PleaseChooseNewAvatar),
                                     QStringLiteral("Image files (*.jpg *.jpeg *.png *.gif)"));
    if (path.isEmpty() || !receiver)
        return;
    qCInfo(lcUserPage).noquote() << "UserPage: using image for avatar:" << path;
    // This absolute path is the key that saveAvatar looks up. It is built the same way there, from
    // the file URL the item receives here, so the two places must change together. Symbolic links
    // are not resolved.
    const QString canonical = QFileInfo(path).absoluteFilePath();
    _pickedFiles.insert(canonical);
    // The function is found by name at run time, and untyped QML parameters are QVariant; another
    // argument type would not match it.
    QMetaObject::invokeMethod(receiver, "setImageSource", Q_ARG(QVariant, QVariant(QUrl::fromLocalFile(canonical))));
}

void UserPage::requestAvatarRandomImage(QQuickItem* receiver)
{
    // The item can be destroyed while the request runs, so it is held weakly and tested again
    // before the call.
    _request([receiver = QPointer<QQuickItem>(receiver)](UserPage* page) {
        Controllers::INetOperation::Result result;
        const QString address = page->controller()->userCtrl()->getAvatar(&result);
        return [receiver, address, message = QString::fromStdString(result.text)](UserPage* here) {
            if (address.isEmpty()) {
                here->_showError(message);
                return;
            }
            // Recorded without its crop because saveAvatar strips the crop before it looks the
            // address up. The item still gets the address just as the service gave it.
            here->_serviceAvatars.insert(withoutCrop(address));
            if (receiver)
                QMetaObject::invokeMethod(receiver, "setRandomImageSource", Q_ARG(QVariant, QVariant(address)));
        };
    });
}

void UserPage::saveAvatar(const QString& src, int width, int height, int padding_x, int padding_y)
{
    const QUrl url(src);
    std::string source;
    if (url.isLocalFile()) {
        // Only a file the user chose here may leave the machine.
        const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
        if (!_pickedFiles.contains(path)) {
            qCWarning(lcUserPage) << "UserPage: refused an avatar file the user did not choose";
            return;
        }
        if (!QFileInfo::exists(path)) {
            qCWarning(lcUserPage) << "UserPage: the chosen avatar file is gone";
            // Forgetting the path means that a file which later appears under the same name must
            // be chosen again before it can be sent.
            _pickedFiles.remove(path);
            modalDialogs()->show(
                text(GTexts::Txt_Global_WARNING).toUpper(), text(GTexts::Txt_Cpp_PleaseChooseNewAvatar), {ok()},
                [](int) { return true; }, 0, QStringLiteral("alarm"), 450, 400, 60, 60, false, true);
            return;
        }
        source = path.toStdString();
    } else {
        const QString address = withoutCrop(url.toString());
        // The present avatar is accepted beside the recorded addresses, so the user can crop it
        // anew without first asking for a random picture.
        if (!_serviceAvatars.contains(address) && address != _currentAvatar()) {
            qCWarning(lcUserPage) << "UserPage: refused an avatar address the service did not give";
            return;
        }
        source = address.toStdString();
    }
    // The picked flag tells the controller whether the source is a path on this machine or an
    // address, since both travel as plain strings.
    _request([source, width, height, padding_x, padding_y, picked = url.isLocalFile()](UserPage* page) {
        Controllers::INetOperation::Result result;
        const bool saved =
            page->controller()->userCtrl()->saveAvatar(source, width, height, padding_x, padding_y, picked, &result);
        return [saved, message = QString::fromStdString(result.text)](UserPage* here) {
            if (!saved)
                here->_showError(message);
        };
    });
}

void UserPage::refreshSubs()
{
    _startRefresh();
}

void UserPage::refreshSessions()
{
    // Fetches the sessions alone and leaves the spinner off, unlike the full refresh.
    _pool.start([this] { controller()->userCtrl()->updateCloudSessions(); });
}

void UserPage::closeAllSessionsClicked()
{
    _closeSession(-1);
}

void UserPage::closeSessionClicked(int id)
{
    _closeSession(id);
}

bool UserPage::openAccountSite(int which) const
{
    const QString site = controller()->settings()->accountSiteAddress();
    // Only 0 (billing plans) and 1 (the main account page) are known; another number, or no site
    // address, gives false and opens nothing.
    if (site.isEmpty() || which < 0 || which > 1)
        return false;
    return modalDialogs()->openLink(site + (which == 0 ? QStringLiteral("/profile/account/billing-plans")
                                                       : QStringLiteral("/profile/account/main")));
}

void UserPage::advancedClicked(int index)
{
    controller()->settingsCtrl()->toggleAdvancedSetting(index);
}

QObject* UserPage::_captureTarget() const
{
    // Keys are captured at the window that holds the QML page; before that page exists there is no
    // target.
    return qmlPage() ? qmlPage()->window() : nullptr;
}

void UserPage::shortcutClicked(int index)
{
    Controllers::SettingsController* settings = controller()->settingsCtrl();
    Core::Events::Shortcuts::Shortcuts* shortcuts = controller()->shortcuts();
    QObject* target = _captureTarget();
    // While long Esc is in use, the first click on the release-cursor shortcut only switches it
    // off. Capture of new keys starts with the click after that.
    if (index == static_cast<int>(ShortcutID::ReleaseCursor) &&
        controller()->uiModel()->settingsModel()->useLongEsc()) {
        settings->setUseLongEsc(false);
        return;
    }
    // The index -1 cancels whatever capture is running and starts no other.
    if (index == -1) {
        shortcuts->restoreRemebered(-1);
        shortcuts->enableKeyEventFilter(target, static_cast<ShortcutID>(-1), false);
        _setActiveShortcut(-1);
        return;
    }
    // A second click on the shortcut being captured cancels it and brings its remembered keys
    // back. With 5 under capture, a click on 5 ends here, while a click on 3 goes on to the switch
    // below.
    if (shortcuts->keyFilterEnabled() && static_cast<int>(shortcuts->filterTarget()) == index) {
        shortcuts->restoreRemebered(index);
        shortcuts->enableKeyEventFilter(target, static_cast<ShortcutID>(index), false);
        _setActiveShortcut(-1);
        return;
    }
    // The old capture is closed before the new one opens. The new shortcut must be remembered
    // before its filter goes on: from then on keys can change it, and a cancel relies on what was
    // remembered.
    shortcuts->enableKeyEventFilter(target, static_cast<ShortcutID>(-1), false);
    shortcuts->restoreAllSavedIfUsed();
    _setActiveShortcut(-1);
    shortcuts->remember(static_cast<ShortcutID>(index));
    shortcuts->enableKeyEventFilter(target, static_cast<ShortcutID>(index), true);
    _setActiveShortcut(index);
}

void UserPage::dropShortcutEditing()
{
    Core::Events::Shortcuts::Shortcuts* shortcuts = controller()->shortcuts();
    // Ends a capture from outside the click path. Unlike a cancel it does not call
    // restoreRemebered, so only the check for used keys can put saved shortcuts back.
    shortcuts->enableKeyEventFilter(_captureTarget(), static_cast<ShortcutID>(-1), false);
    shortcuts->restoreAllSavedIfUsed();
    _setActiveShortcut(-1);
}

void UserPage::resetShortcuts()
{
    Controllers::SettingsController* settings = controller()->settingsCtrl();
    settings->resetDefaultShortcuts();
    // Long Esc is part of the defaults where it is allowed, so a reset also undoes the switch-off
    // made by shortcutClicked.
    if (settings->longEscAllowed())
        settings->setUseLongEsc(true);
}

void UserPage::recheckIsUsedShortcuts()
{
    controller()->shortcuts()->restoreAllSavedIfUsed();
}

// Tells whether a key press ends the capture. Return, Enter and Esc do so only without modifiers,
// so Ctrl+Enter gives false and ends nothing. The keypad flag is masked out because the keypad's
// Enter carries it.
bool UserPage::_stopEditing(const QKeyEvent* event, int id)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return false;
    Core::Events::Shortcuts::Shortcuts* shortcuts = controller()->shortcuts();
    // Esc gives up the change, so the remembered keys return before the filter goes off; Return
    // and Enter keep what was captured.
    if (key == Qt::Key_Escape)
        shortcuts->restoreRemebered(id);
    shortcuts->enableKeyEventFilter(_captureTarget(), static_cast<ShortcutID>(id), false);
    shortcuts->restoreAllSavedIfUsed();
    _setActiveShortcut(-1);
    return true;
}

void UserPage::testOutput(int index)
{
    controller()->audioCtrl()->testAudioOutput(static_cast<unsigned>(index), _onTestAnswer());
}

void UserPage::testInput(int in, int out)
{
    controller()->audioCtrl()->testAudioInput(static_cast<unsigned>(in), static_cast<unsigned>(out), _onTestAnswer());
}

Controllers::AudioController::Answer UserPage::_onTestAnswer()
{
    // The answer can come after the page is gone, hence the weak pointer. Only a test that did not
    // start is reported.
    return [page = QPointer<UserPage>(this)](bool started) {
        if (page && !started)
            page->_showSetupFailed();
    };
}

void UserPage::stopAudioTests()
{
    if (Controllers::AudioController* audio = controller()->audioCtrl())
        audio->stopAudioTests();
}

void UserPage::inputSelected(int index)
{
    controller()->audioCtrl()->changeAudioInput(static_cast<unsigned>(index));
}

void UserPage::outputSelected(int index)
{
    controller()->audioCtrl()->changeAudioOutput(static_cast<unsigned>(index));
}

void UserPage::showTutorial()
{
    pageManager()->showPage(Home);
    // The whole walkthrough from its first step, seen before or not; no dialog without one.
    controller()->tutor()->showTutorial(QStringLiteral("HomeScreen"));
}

void UserPage::checkUpdates()
{
    controller()->updateCtrl()->checkUpdates(false);
}

void UserPage::restartRequested()
{
    controller()->restartApp();
}

void UserPage::onSysTrayAction(Controllers::SysTrayAction action)
{
    if (action == Controllers::SysTrayAction::Profile)
        pageManager()->showPage(User);
}

void UserPage::afterCreateImpl()
{
    // This ties the key filter back to the page: without it Return, Enter and Esc would never
    // reach _stopEditing, and a capture could be ended only by a click or by dropShortcutEditing.
    controller()->shortcuts()->setStopFn(
        [this](const QKeyEvent* event, ShortcutID id) { return _stopEditing(event, static_cast<int>(id)); });
}

void UserPage::beforeShowImpl()
{
    // The refresh is only queued here, so showing the page does not wait for the network. An error
    // left from the last visit is cleared at once.
    _startRefresh();
    _setUserError(QString());
    if (Navigation::INavigationController* navigation = controller()->navigationController())
        navigation->selectNavigationWorkMode(1);
}

void UserPage::beforeHideImpl()
{
    stopAudioTests();
}

void UserPage::_startRefresh()
{
    // Signed out (the page shown before a sign-in): asking would only meet a refused session.
    if (controller()->sender()->accessToken().empty())
        return;
    // One spinner covers all three requests. Their results are not looked at, so a failed one does
    // not keep the next from running.
    _pool.start([this] {
        Core::User* user = controller()->theUser();
        user->enablePageSpinner(true);
        controller()->userCtrl()->updateInfo();
        controller()->userCtrl()->updateCloudSessions();
        controller()->paymentsCtrl()->updateSubscriptions();
        user->enablePageSpinner(false);
    });
}

// Work runs on the pool thread and may wait for the network, but must leave properties and dialogs
// alone. It returns a second function, which runs on the page's thread and does that part;
// whatever it needs must be in its captures. In savePass, for example, the work returns a function
// holding saved and message, and that one emits passwordSaved or sets the error.
template <typename Work>
void UserPage::_request(Work&& work)
{
    // The spinner covers the page meanwhile, so the form is not sent twice.
    controller()->theUser()->enablePageSpinner(true);
    _pool.start([this, work = std::forward<Work>(work)]() mutable {
        auto answer = work(this);
        controller()->theUser()->enablePageSpinner(false);
        // The destructor waits for the pool: this page is there when the answer is posted,
        // and an answer still queued when it goes is dropped with it.
        CrossThread::post(this, [this, answer = std::move(answer)] { answer(this); });
    });
}

void UserPage::_closeSession(int id)
{
    _pool.start([this, id] {
        Core::User* user = controller()->theUser();
        user->enablePageSpinner(true);
        controller()->userCtrl()->closeCloudSession(id);
        // The list is fetched again whether or not the closing succeeded, so the page shows the
        // sessions the service still has. An id of -1 comes from closeAllSessionsClicked.
        controller()->userCtrl()->updateCloudSessions();
        user->enablePageSpinner(false);
    });
}

void UserPage::_showError(const QString& message)
{
    modalDialogs()->show(
        text(GTexts::Txt_Global_Error), message, {ok()}, [](int) { return true; }, 0, QStringLiteral("alarm"), 450, 400,
        60, 60, false, true);
}

void UserPage::_showSetupFailed()
{
    modalDialogs()->show(
        text(GTexts::Txt_Cpp_SetupFailed), text(GTexts::Txt_Cpp_CheckYorDeviceNotAcquired), {ok()},
        [](int) { return true; }, 0, QStringLiteral("alarm"), 400, 355, 60, 60, false, true);
}

QString UserPage::_currentAvatar() const
{
    // Read from the account's JSON at each call, so a changed avatar counts at once. JSON that
    // does not parse gives an empty object and with it an empty address.
    const QJsonObject user = QJsonDocument::fromJson(controller()->theUser()->view()->jsonUser().toUtf8()).object();
    const QString avatar = user.value(QStringLiteral("avatar")).toString();
    return avatar.isEmpty() ? QString() : withoutCrop(avatar);
}

void UserPage::_setUserError(const QString& value)
{
    // The value is stored before the signal because QML bindings read the property back while it
    // is handled. The signal goes out even for an equal value, here and in the setters below, so a
    // handler runs again when the same error repeats.
    _userError = value;
    emit userErrorChanged(value);
}

void UserPage::_setPassError(const QString& value)
{
    _passError = value;
    emit passErrorChanged(value);
}

void UserPage::_setUserInfoPanel(int value)
{
    _userInfoPanel = value;
    emit userInfoPanelChanged(value);
}

void UserPage::_setActiveShortcut(int value)
{
    // The value -1 means that no shortcut is being captured; otherwise it is the number of the one
    // that takes the keys.
    _activeShortcut = value;
    emit activeShortcutChanged(value);
}

} // namespace VtrlUI::Pages
