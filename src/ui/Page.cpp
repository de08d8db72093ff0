/*
 * Runs the C++ half of a page's life. The QML item calls the after and before methods; they update
 * the page's state, emit a signal where there is one, then hand over to a virtual hook for
 * subclasses. In the other direction, navigation actions and property access go to the item held
 * in _qmlPage, and have no effect without one.
 */
#include "ui/Page.h"

#include "base/Settings.h"
#include "controller/Controller.h"
#include "ui/ModalDialogs.h"
#include "ui/PageManager.h"

#include <QQmlEngine>
#include <QQmlProperty>

Q_LOGGING_CATEGORY(lcPage, "UI.Page")

namespace VtrlUI {

namespace {

const char* const cDocumentPaths[] = {"/media/privacy_policy.pdf", "/media/terms_of_use.pdf"};

} // namespace

Page::Page(PageManager* manager, const PageData& data, const PageDescriptor& descriptor)
    : _manager(manager),
      _data(data),
      _descriptor(descriptor)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // The descriptor is a member, not a heap object of its own, so the QML engine must not try to
    // delete it.
    QQmlEngine::setObjectOwnership(&_descriptor, QQmlEngine::CppOwnership);
    if (_data.controller)
        connect(this, &Page::showStreamingPage, _data.controller, &Global::Controller::showWindowFullScreen);
}

Page::~Page()
{
    if (_manager)
        _manager->destroyQmlPage(this);
}

void Page::setQmlPage(QQuickItem* item)
{
    if (item)
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // Held in a QPointer: once the item is destroyed it reads as null, and calls into QML become
    // no-ops.
    _qmlPage = item;
    emit qmlPageChanged();
}

void Page::afterCreate()
{
    _connectStartRequests();
    // The factory's slot runs inside this emit, so the progress step, and for the last page the
    // client's loaded call, come before afterCreateImpl.
    emit created();
    afterCreateImpl();
}

void Page::beforeShow()
{
    beforeShowImpl();
}

void Page::afterShow()
{
    // Set before the signal and the hook, so both see isVisible() as true; afterHide does the same
    // with false.
    _setVisible(true);
    emit showed();
    afterShowImpl();
}

void Page::beforeHide()
{
    beforeHideImpl();
}

void Page::afterHide()
{
    _setVisible(false);
    emit hided();
    afterHideImpl();
}

void Page::linkClicked(uint index)
{
    if (index >= std::size(cDocumentPaths) || !_data.controller || !_data.modalDialogs)
        return;
    const QString host = _data.controller->settings()->mediaAddress();
    if (host.isEmpty()) {
        qCWarning(lcPage) << "No media address is set to open the documents from";
        return;
    }
    // Index 1 appends /media/terms_of_use.pdf to the address as it stands, so the address must
    // bring its own http or https scheme for openLink to accept it.
    _data.modalDialogs->openLink(host + QLatin1String(cDocumentPaths[index]));
}

void Page::createQmlPage()
{
    if (_manager)
        _manager->createQmlPage(this);
}

bool Page::_invokeQml(const char* function, const QVariant& argument)
{
    QQuickItem* item = _qmlPage.data();
    if (!item)
        return false;
    // QML functions with untyped parameters take QVariant, so the argument goes as one; an invalid
    // argument stands for a call without any.
    if (argument.isValid())
        return QMetaObject::invokeMethod(item, function, Q_ARG(QVariant, argument));
    return QMetaObject::invokeMethod(item, function);
}

bool Page::navigationAction(const Navigation::Action& action)
{
    using Navigation::ActionType;
    using Navigation::Command;
    const auto type = static_cast<ActionType>(action.code);
    if (action.command == Command::Move) {
        // A plain number: QML compares it with the Navigation enumerators.
        _invokeQml("navMove", QVariant(action.code));
    } else if (action.command == Command::Press) {
        // LT and RT pass action.value and have a matching call on release; the other buttons act
        // on the press alone, and unlisted codes do nothing.
        switch (type) {
        case ActionType::ButtonA:
            _invokeQml("activateCurrentNavItem");
            break;
        case ActionType::ButtonB:
            _invokeQml("bClicked");
            break;
        case ActionType::ButtonX:
            _invokeQml("xClicked");
            break;
        case ActionType::ButtonY:
            _invokeQml("yClicked");
            break;
        case ActionType::ButtonLB:
            _invokeQml("lbClicked");
            break;
        case ActionType::ButtonRB:
            _invokeQml("rbClicked");
            break;
        case ActionType::ButtonLT:
            _invokeQml("ltPressed", QVariant::fromValue<qint16>(action.value));
            break;
        case ActionType::ButtonRT:
            _invokeQml("rtPressed", QVariant::fromValue<qint16>(action.value));
            break;
        default:
            break;
        }
    } else if (action.command == Command::Release) {
        if (type == ActionType::ButtonLT)
            _invokeQml("ltReleased");
        else if (type == ActionType::ButtonRT)
            _invokeQml("rtReleased");
    }
    return true;
}

void Page::onSysTrayAction(Controllers::SysTrayAction)
{
}

QVariant Page::readQmlProperty(const char* name) const
{
    QQuickItem* item = _qmlPage.data();
    return item ? QQmlProperty::read(item, QString::fromLatin1(name)) : QVariant();
}

bool Page::writeQmlProperty(const QString& name, const QVariant& value)
{
    QQuickItem* item = _qmlPage.data();
    return item && QQmlProperty::write(item, name, value);
}

} // namespace VtrlUI
