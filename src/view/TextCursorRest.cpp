/*
 * Switches the application-wide cursor flash time between the value read at construction and 0.
 * The constructor starts a single-shot timer whose end calls _rest; key, mouse and touch presses,
 * input method events and focus changes call _wake, which puts the saved time back and starts the
 * wait again.
 */
#include "view/TextCursorRest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace VtrlUI {

TextCursorRest::TextCursorRest(std::chrono::milliseconds restAfter, QObject* parent)
    : QObject(parent),
      _flashTime(QGuiApplication::styleHints()->cursorFlashTime())
{
    _timer.setSingleShot(true);
    _timer.setInterval(restAfter);
    connect(&_timer, &QTimer::timeout, this, &TextCursorRest::_rest);
    connect(qApp, &QGuiApplication::focusObjectChanged, this, &TextCursorRest::_wake);
    qApp->installEventFilter(this);
    _timer.start();
}

TextCursorRest::~TextCursorRest()
{
    // The application may be destroyed first; then there is no filter to remove and no style hint
    // to restore.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    app->removeEventFilter(this);
    if (_resting)
        QGuiApplication::styleHints()->setCursorFlashTime(_flashTime);
}

bool TextCursorRest::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::InputMethod:
        _wake();
        break;
    default:
        break;
    }
    // The base filter returns false, so the watched events still reach their receivers.
    return QObject::eventFilter(watched, event);
}

void TextCursorRest::_wake()
{
    if (_resting) {
        _resting = false;
        QGuiApplication::styleHints()->setCursorFlashTime(_flashTime);
    }
    // Starting a running timer restarts it, so the full interval counts from the latest input.
    _timer.start();
}

// A flash time of 0 is a cursor that does not blink.
void TextCursorRest::_rest()
{
    _resting = true;
    QGuiApplication::styleHints()->setCursorFlashTime(0);
}

} // namespace VtrlUI
