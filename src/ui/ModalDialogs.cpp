#include "ui/ModalDialogs.h"

#include "controller/Controller.h"
#include "controllers/ModalsController.h"
#include "view/INavigationController.h"

#include <utility>

namespace VtrlUI {

ModalDialogs::ModalDialogs(Global::Controller* controller, QObject* parent)
    : QObject(parent),
      _controller(controller)
{
}

void ModalDialogs::show(const QString& title, const QString& text, const QStringList& btns, Callback callback,
                        int defaultBtn, const QString& icon, int dlgWidth, int dlgHeight, int iconWidth, int iconHeight,
                        bool checkBox, bool reset, const QString* launchText)
{
    if (reset)
        _reset();
    setLaunchText(launchText ? *launchText : QString());
    _setTitle(title);
    _setText(text);
    _setIcon(icon);
    _setBtns(btns);
    _setDefaultBtn(defaultBtn);
    _setDlgWidth(dlgWidth);
    _setDlgHeight(dlgHeight);
    _callback = std::move(callback);
    _setIconWidth(iconWidth);
    _setIconHeight(iconHeight);
    _setCheckBox(checkBox);
    _restore();
}

void ModalDialogs::buttonClicked(int index)
{
    _close();
    if (_callback && !_callback(index))
        _restore();
}

void ModalDialogs::hide()
{
    _close();
}

void ModalDialogs::_close()
{
    _setVisible(false);
    if (!_controller)
        return;
    if (Global::ModalsController* modals = _controller->modalsCtrl())
        modals->dialogClosed();
    if (Navigation::INavigationController* navigation = _controller->navigationController())
        navigation->popWorkMode();
}

void ModalDialogs::_restore()
{
    _setVisible(true);
    if (_controller) {
        if (Global::ModalsController* modals = _controller->modalsCtrl())
            modals->showDialogNow(Global::ModalsController::CustomDialog);
    }
}

void ModalDialogs::_reset()
{
    setLastGameIcon({});
    setCurrentGameIcon({});
    setLastGameName({});
    setCurrentGameName({});
    setAdditionalText({});
}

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

void ModalDialogs::setLaunchText(const QString& value)
{
    _launchText = value;
    emit launchTextChanged(value);
}

} // namespace VtrlUI
