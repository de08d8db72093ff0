#pragma once

#include "ui/Page.h"

#include <QLoggingCategory>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcUserPage)

class QKeyEvent;

namespace VtrlUI::Pages {

// The signed-in user's page: the account (profile, password, avatar, subscriptions), the
// devices signed in to it and the client's settings. Every request runs on the page's own
// serial pool; the refresh and the session list only touch the user view, the forms'
// answers come back to the GUI thread (userSaved, passwordSaved, the errors and dialogs).
class UserPage : public Page
{
    Q_OBJECT
    Q_PROPERTY(QString userError READ userError NOTIFY userErrorChanged)
    Q_PROPERTY(QString passError READ passError NOTIFY passErrorChanged)
    Q_PROPERTY(int userInfoPanel READ userInfoPanel NOTIFY userInfoPanelChanged)
    Q_PROPERTY(int activeShortcut READ activeShortcut NOTIFY activeShortcutChanged)
public:
    // Asks the user for a picture file; an empty text when none was chosen.
    using FilePicker = std::function<QString(const QString& caption, const QString& filter)>;

    UserPage(PageManager* manager, const PageData& data);
    ~UserPage() override;

    QString userError() const { return _userError; }
    QString passError() const { return _passError; }
    int userInfoPanel() const { return _userInfoPanel; }
    int activeShortcut() const { return _activeShortcut; }

    // The system's file dialog unless replaced.
    void setFilePicker(FilePicker picker) { _filePicker = std::move(picker); }
    void waitForTasks();

    // Account and devices.
    Q_INVOKABLE void backClicked();
    Q_INVOKABLE void logoutClicked();
    Q_INVOKABLE void editUserClicked();
    Q_INVOKABLE void cancelEditClicked();
    Q_INVOKABLE void saveUser(const QString& name, const QString& email, const QString& gender, int bday, int bmonth,
                              int byear, const QString& fb, const QString& phone);
    Q_INVOKABLE void resetUserErrors();
    Q_INVOKABLE void resetPassErrors();
    Q_INVOKABLE void savePass(const QString& old, const QString& pass1, const QString& pass2);
    Q_INVOKABLE void requestAvatarImage(QQuickItem* receiver);
    Q_INVOKABLE void requestAvatarRandomImage(QQuickItem* receiver);
    Q_INVOKABLE void saveAvatar(const QString& src, int width, int height, int padding_x, int padding_y);
    Q_INVOKABLE void refreshSubs();
    Q_INVOKABLE void refreshSessions();
    Q_INVOKABLE void closeAllSessionsClicked();
    Q_INVOKABLE void closeSessionClicked(int id);
    // The account web site in the browser: 0 its billing plans, 1 its main page.
    Q_INVOKABLE bool openAccountSite(int which) const;

    // Settings.
    Q_INVOKABLE void advancedClicked(int index);
    Q_INVOKABLE void shortcutClicked(int index);
    Q_INVOKABLE void dropShortcutEditing();
    Q_INVOKABLE void resetShortcuts();
    Q_INVOKABLE void recheckIsUsedShortcuts();
    Q_INVOKABLE void testOutput(int index);
    Q_INVOKABLE void testInput(int in, int out);
    Q_INVOKABLE void stopAudioTests();
    Q_INVOKABLE void inputSelected(int index);
    Q_INVOKABLE void outputSelected(int index);
    Q_INVOKABLE void showTutorial();
    Q_INVOKABLE void checkUpdates();
    Q_INVOKABLE void restartRequested();

    void onSysTrayAction(Controllers::SysTrayAction action) override;

signals:
    void userErrorChanged(QString value);
    void passErrorChanged(QString value);
    void userInfoPanelChanged(int value);
    void activeShortcutChanged(int value);
    // The profile was saved and the service had nothing to say about it.
    void userSaved();
    void passwordSaved();

protected:
    void afterCreateImpl() override;
    void beforeShowImpl() override;
    void beforeHideImpl() override;

private:
    void _setUserError(const QString& value);
    void _setPassError(const QString& value);
    void _setUserInfoPanel(int value);
    void _setActiveShortcut(int value);
    void _startRefresh();
    // work(page) runs on the pool under the page spinner and gives back what the GUI
    // thread then runs with the page.
    template <typename Work>
    void _request(Work&& work);
    void _onUserSaved(bool saved, const QString& message);
    void _closeSession(int id);
    void _showError(const QString& text);
    void _showSetupFailed();
    // A device test's answer: the dialog when it could not start.
    std::function<void(bool started)> _onTestAnswer();
    // The capture's stop rule for each key press while a shortcut is edited.
    bool _stopEditing(const QKeyEvent* event, int id);
    // Where the key capture goes: the window of the page's item.
    QObject* _captureTarget() const;
    // The account's own picture without its crop suffix.
    QString _currentAvatar() const;

    QString _userError;
    QString _passError;
    int _userInfoPanel = 0;
    int _activeShortcut = -1;
    FilePicker _filePicker;
    // What an avatar upload may send: files the user picked here, the service's addresses.
    QSet<QString> _pickedFiles;
    QSet<QString> _serviceAvatars;
    QThreadPool _pool;
};

} // namespace VtrlUI::Pages
