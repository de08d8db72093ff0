/*
 * Swaps the quit key press for a close event posted to the stream window and swallows the press.
 * The constructor connects only the full-screen reaction; key presses arrive once the guard is
 * installed as an event filter.
 */
#include "events/QuitKeyGuard.h"

#include "platform/mac/os/Application.h"
#include "view/UIModel.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace Core::Events {

namespace {

// Dock and menu bar hidden, Apple menu, hiding and cursor assistance off, full screen.
constexpr unsigned long cFullScreenStreamPresentation = 0x151A;

} // namespace

QuitKeyGuard::QuitKeyGuard(QWindow* window, VtrlUI::UIModel* model, QObject* parent)
    : QObject(parent),
      _window(window),
      _model(model)
{
    // Without a window there is nothing to watch, and eventFilter passes key presses on.
    if (!_window)
        return;
    connect(_window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        if (visibility == QWindow::FullScreen && _streamPageOn())
            Platform::Mac::Os::Application::setPresentationOptions(cFullScreenStreamPresentation);
    });
}

bool QuitKeyGuard::_streamPageOn() const
{
    return _model && _model->isStreamPageOn();
}

bool QuitKeyGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !_window || !_streamPageOn())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Q || !key->modifiers().testFlag(Qt::MetaModifier))
        return QObject::eventFilter(watched, event);
    // Posted, not sent: the close is handled after this key press has returned, and the event
    // queue owns the event.
    QCoreApplication::postEvent(_window, new QCloseEvent());
    return true;
}

} // namespace Core::Events
