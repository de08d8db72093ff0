#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcModalDialogs)

class QUrl;

namespace Global {
class Controller;
}

namespace VtrlUI {

// The one generic modal dialog: QML draws what the properties hold and reports the
// pressed button; the callback decides whether the dialog stays closed.
class ModalDialogs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QStringList btns READ btns NOTIFY btnsChanged)
    Q_PROPERTY(int defaultBtn READ defaultBtn NOTIFY defaultBtnChanged)
    Q_PROPERTY(int dlgWidth READ dlgWidth NOTIFY dlgWidthChanged)
    Q_PROPERTY(int dlgHeight READ dlgHeight NOTIFY dlgHeightChanged)
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(int iconWidth READ iconWidth NOTIFY iconWidthChanged)
    Q_PROPERTY(int iconHeight READ iconHeight NOTIFY iconHeightChanged)
    Q_PROPERTY(bool checkBox READ checkBox NOTIFY checkBoxChanged)
    Q_PROPERTY(QString lastGameIcon READ lastGameIcon WRITE setLastGameIcon NOTIFY lastGameIconChanged)
    Q_PROPERTY(QString lastGameName READ lastGameName WRITE setLastGameName NOTIFY lastGameNameChanged)
    Q_PROPERTY(QString currentGameIcon READ currentGameIcon WRITE setCurrentGameIcon NOTIFY currentGameIconChanged)
    Q_PROPERTY(QString currentGameName READ currentGameName WRITE setCurrentGameName NOTIFY currentGameNameChanged)
    Q_PROPERTY(QString additionalText READ additionalText WRITE setAdditionalText NOTIFY additionalTextChanged)
    Q_PROPERTY(QString launchText READ launchText WRITE setLaunchText NOTIFY launchTextChanged)
public:
    using Callback = std::function<bool(int)>;

    ModalDialogs(Global::Controller* controller, QObject* parent = nullptr);

    // Fills the dialog and shows it in front of every other full-window dialog.
    // reset empties the game boxes and the additional text first; a null launchText
    // hides the launch-limit note.
    void show(const QString& title, const QString& text, const QStringList& btns, Callback callback, int defaultBtn,
              const QString& icon, int dlgWidth, int dlgHeight, int iconWidth, int iconHeight, bool checkBox,
              bool reset, const QString* launchText = nullptr);
    // index -1: the dimmed area outside the dialog was clicked. A callback that returns
    // false reopens the dialog.
    Q_INVOKABLE void buttonClicked(int index);
    // Closes without calling the callback, which goes: this showing gets no answer. So it
    // goes too when another show replaces it, when the dialog queue lets the dialog go
    // (every dialog hidden), and with a show that is dropped: whoever waits for an answer
    // learns of its end from the callback's destruction.
    Q_INVOKABLE void hide();
    // The next show is dropped with its callback: the sign-out after a refused session
    // already says what happened. The refused request's own dialog follows at once; a show
    // after the window has passed is another's and shows.
    static constexpr std::chrono::milliseconds cDropWindow{3000};
    void dropNextDialog(std::chrono::milliseconds window = cDropWindow);
    // Links in dialog texts: only http and https addresses reach the browser.
    Q_INVOKABLE bool openLink(const QString& link) const;
    static bool isWebLink(const QUrl& url);
    // The service's billing plans on its account site, in the browser.
    Q_INVOKABLE bool openBillingPlans() const;

    // The ready-made dialogs.
    void showActivateSubscriptionDialog();
    void showSavingDialog();
    void showUserBlockedDialog();
    void showAlreadyRunningUnknown(Callback callback, const QString& lastGameIcon, const QString& lastGameName);
    void showAlreadyRunningLive(Callback callback, const QString& lastGameIcon, const QString& lastGameName);
    void showSessionLimitDialog(Callback callback, const QString& currentGameIcon, const QString& currentGameName,
                                const QString& lastGameIcon, const QString& lastGameName);
    // Only asks: this client never powers the computer off.
    void showPowerOffDialog();

    QString title() const { return _title; }
    QString text() const { return _text; }
    QString icon() const { return _icon; }
    QStringList btns() const { return _btns; }
    int defaultBtn() const { return _defaultBtn; }
    int dlgWidth() const { return _dlgWidth; }
    int dlgHeight() const { return _dlgHeight; }
    bool visible() const { return _visible; }
    int iconWidth() const { return _iconWidth; }
    int iconHeight() const { return _iconHeight; }
    bool checkBox() const { return _checkBox; }
    QString lastGameIcon() const { return _lastGameIcon; }
    void setLastGameIcon(const QString& value);
    QString lastGameName() const { return _lastGameName; }
    void setLastGameName(const QString& value);
    QString currentGameIcon() const { return _currentGameIcon; }
    void setCurrentGameIcon(const QString& value);
    QString currentGameName() const { return _currentGameName; }
    void setCurrentGameName(const QString& value);
    QString additionalText() const { return _additionalText; }
    void setAdditionalText(const QString& value);
    QString launchText() const { return _launchText; }
    void setLaunchText(const QString& value);

signals:
    void titleChanged(const QString& value);
    void textChanged(const QString& value);
    void iconChanged(const QString& value);
    void btnsChanged(const QStringList& value);
    void defaultBtnChanged(int value);
    void dlgWidthChanged(int value);
    void dlgHeightChanged(int value);
    void visibleChanged(bool value);
    void iconWidthChanged(int value);
    void iconHeightChanged(int value);
    void checkBoxChanged(bool value);
    void lastGameIconChanged(const QString& value);
    void lastGameNameChanged(const QString& value);
    void currentGameIconChanged(const QString& value);
    void currentGameNameChanged(const QString& value);
    void additionalTextChanged(const QString& value);
    void launchTextChanged(const QString& value);

private:
    void _showAlarm(const QString& title, const QString& text, const QStringList& btns, Callback callback,
                    int defaultBtn, int iconSize);
    void _reset();
    void _close();
    void _restore();
    void _onQueueRemoved(int index);
    void _dropCallback();
    void _setTitle(const QString& value);
    void _setText(const QString& value);
    void _setIcon(const QString& value);
    void _setBtns(const QStringList& value);
    void _setDefaultBtn(int value);
    void _setDlgWidth(int value);
    void _setDlgHeight(int value);
    void _setVisible(bool value);
    void _setIconWidth(int value);
    void _setIconHeight(int value);
    void _setCheckBox(bool value);

    Global::Controller* _controller;
    Callback _callback;
    bool _closing = false;
    bool _watchingQueue = false;
    std::optional<std::chrono::steady_clock::time_point> _dropUntil;
    QString _title;
    QString _text;
    QString _icon;
    QStringList _btns{QStringLiteral("OK")};
    int _defaultBtn = 0;
    int _dlgWidth = 400;
    int _dlgHeight = 200;
    bool _visible = false;
    int _iconWidth = 60;
    int _iconHeight = 60;
    bool _checkBox = false;
    QString _lastGameIcon;
    QString _lastGameName;
    QString _currentGameIcon;
    QString _currentGameName;
    QString _additionalText;
    QString _launchText;
};

} // namespace VtrlUI
