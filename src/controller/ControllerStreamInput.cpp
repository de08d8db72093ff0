/*
 * Decides when mouse and keyboard input goes to the remote stream and when it belongs to the local
 * interface. Signals from the UI model, the stream model, the application and the window are wired
 * up once, and their handlers pass the outcome to the events object and the cursor commander.
 * Opening the overlay saves the cursor state and frees the mouse; closing it restores that state
 * first and then tells the host about the devices and the pointer position.
 */
#include "controller/Controller.h"

#include "controllers/ModalsController.h"
#include "events/Events.h"
#include "net/Client.h"
#include "net/Streamer.h"
#include "platform/Info.h"
#include "video/GLUnderItem.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QClipboard>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Global {

// Input capture, window activity, clipboard and cursor follow what covers the stream.
void Controller::_initStreamInput(VtrlUI::UIModel* model)
{
    VtrlUI::StreamModel* stream = model ? model->streamModel() : nullptr;
    _cursorReassertTimer = new QTimer(this);
    connect(_cursorReassertTimer, &QTimer::timeout, this, [this] { _reassertCursor(false); });
    // The remote machine gets the clipboard only while a stream is shown.
    if (QGuiApplication::clipboard())
        QGuiApplication::clipboard()->blockSignals(true);
    // Without a stream the setup ends here: no handler is connected, the timer is never started
    // from this function and the clipboard signals stay blocked.
    if (!stream)
        return;

    const std::pair<void (VtrlUI::UIModel::*)(bool), const char*> covers[] = {
        {&VtrlUI::UIModel::overlayVisibleChanged, "MAC :overlay visible"},
        {&VtrlUI::UIModel::customDialogVisibleChanged, "MAC :customDialog visible"},
        {&VtrlUI::UIModel::timeoutVisibleChanged, "MAC : timeout visible"},
        {&VtrlUI::UIModel::message_VisibleChanged, "MAC :message visible"},
        {&VtrlUI::UIModel::exit_VisibleChanged, "MAC :exit visible"},
    };
    for (const auto& [changed, line] : covers) {
        // The lambda captures this plain copy because a structured binding cannot be captured
        // before C++20. It points to a string literal, so it outlives the connection.
        const char* text = line;
        connect(model, changed, this, [this, text](bool visible) { _onStreamCovered(text, visible); });
    }
    connect(stream, &VtrlUI::StreamModel::streamStartedChanged, this, [this](bool started) {
        qDebug() << "MAC :streamStarted chnaged" << (started ? "true" : "false");
        _cursorCommander.forgetLastPosition();
        if (_events)
            _events->resetWindowActivity();
        // A stream that starts under an open dialog does not get the input yet. Closing the dialog
        // runs _onStreamCovered, which makes the same test again.
        tellEventsStreamStarted(started && _model->noAnyOverlayVisible());
        if (QGuiApplication::clipboard())
            QGuiApplication::clipboard()->blockSignals(!started);
    });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (_events && _model && _model->isStreamStarted())
                _events->reportWindowActivity(state == Qt::ApplicationActive);
        });
    }

    // The system may put its own cursor back shortly after the pinned image goes.
    connect(stream, &VtrlUI::StreamModel::pinCursorOnChanged, this, [this](bool on) {
        if (on)
            return;
        // Passing true gets past the pin check in _reassertCursor, for this call and for the two
        // delayed ones.
        _reassertCursor(true);
        QTimer::singleShot(_intervals.cursorReassertFirstMs, this, [this] { _reassertCursor(true); });
        QTimer::singleShot(_intervals.cursorReassertSecondMs, this, [this] { _reassertCursor(true); });
    });
    connect(stream, &VtrlUI::StreamModel::streamPageOnChanged, _cursorReassertTimer, [this](bool on) {
        if (on)
            _cursorReassertTimer->start();
        else
            _cursorReassertTimer->stop();
    });
    // The platform refuses raw input while the window is hidden (in the tray): back on screen,
    // the window takes the host's cursor state again at once.
    if (_window) {
        connect(_window, &QWindow::visibleChanged, this, [this](bool shown) {
            if (shown)
                _cursorCommander.reassertActiveCursor(false);
        });
    }
}

// Runs when a cover appears and when it goes. Capture resumes only if no other cover is left: with
// a message still up, closing the overlay gives visible = false, yet noAnyOverlayVisible() is
// false too and capture stays off.
void Controller::_onStreamCovered(const char* line, bool visible)
{
    qDebug() << line << (visible ? "true" : "false");
    const bool shown = _model && _model->isStreamStarted();
    tellEventsStreamStarted(!visible && shown && _model->noAnyOverlayVisible());
    if (shown && _events)
        _events->reportWindowActivity(std::nullopt);
}

void Controller::_reassertCursor(bool afterPin)
{
    // A periodic tick leaves the cursor alone while an image is pinned, since reasserting would
    // compete with that image.
    const VtrlUI::StreamModel* stream = _model ? _model->streamModel() : nullptr;
    if (!afterPin && stream && stream->pinCursorOn())
        return;
    _cursorCommander.reassertActiveCursor(afterPin);
}

void Controller::showStreamingOverlay(bool show)
{
    if (!_modals)
        return;
    Core::Net::Websocket::Client* client = wsClient();
    if (show) {
        // Held keys are released before the dialog opens, as their key-up events may then go to
        // the overlay and the host would go on seeing them pressed.
        if (_model && _model->isStreamStarted())
            client->releasePressedKeys(true);
        _modals->showDialog(ModalsController::Overlay);
    } else if (streamingOverlayVisible()) {
        _modals->dialogClosed(ModalsController::Overlay);
    }
    redirectCursorToOverlay(show);
    client->sendKeyboardLayout(Core::Sys::Info::currentKeyboardLayout());
}

bool Controller::streamingOverlayVisible() const
{
    return _model && _model->overlayVisible();
}

void Controller::redirectCursorToOverlay(bool redirect)
{
    if (redirect) {
        // Visibility and clipping are saved before they are changed; the other way round, the
        // restore on closing would bring back the overlay's own cursor state.
        _cursorCommander.rememberCursorVisibility();
        _cursorCommander.rememberCursorClipping();
        _cursorCommander.setCursorClipping(false);
        _cursorCommander.restoreSystemCursor();
        if (_events)
            _events->enableRealMouse(true);
        return;
    }
    // The cursor state has to be back before _sendPointerPosition runs, because that method sends
    // nothing while the commander says the cursor is not visible.
    _cursorCommander.restoreRemembered();
    _cursorCommander.restoreCursorClipping();
    Core::Net::Websocket::Client* client = wsClient();
    client->sendMouseConnected();
    client->sendKeyboardConnected();
    client->sendCursorMissedDefault();
    if (_sendPointerPosition() && _events)
        _events->updateMouse(false);
    if (_events)
        _events->reportWindowActivity(std::nullopt);
}

// The host learns where the pointer came back, as fractions of the video item.
bool Controller::_sendPointerPosition()
{
    const Core::UI::GLUnderItem* item = eventsTarget();
    if (!item)
        return false;
    const QPointF local = item->mapFromGlobal(QCursor::pos());
    const QPoint position(static_cast<int>(std::lround(local.x())), static_cast<int>(std::lround(local.y())));
    // The commander gets the new position even if the checks below stop it from being sent, so the
    // next delta starts from here.
    const QPoint delta = _cursorCommander.moveTo(position);
    const bool fullScreen = _window && _window->visibility() == QWindow::FullScreen;
    // An item not laid out yet has no position to give: nothing divided by zero reaches the host.
    if (!_cursorCommander.isVisible() || item->width() <= 0 || item->height() <= 0 || (!fullScreen && position.y() < 0))
        return false;
    // Positions outside the item are held at its edge: on a width of 1920, x = 480 gives 0.25, x =
    // 2000 gives 1.0 and x = -5 gives 0.0. In full screen a negative y becomes 0.0 in the same
    // way.
    const double x = std::clamp(position.x() / item->width(), 0.0, 1.0);
    const double y = std::clamp(position.y() / item->height(), 0.0, 1.0);
    streamer()->sendCursorPosition(x, y, delta.x(), delta.y(), true);
    wsClient()->sendCursorPosition(x, y, delta.x(), delta.y(), true);
    return true;
}

} // namespace Global
