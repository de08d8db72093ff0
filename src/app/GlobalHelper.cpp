/*
 * Passes calls on to the controllers, the platform, the model and the GUI object, and keeps little
 * state of its own: the splash flag, the window, and whether the cursor was clipped before a
 * window move. Closing takes one of three ways, by stream and tray state: ask, hide or quit. The
 * window must be handed in through setWindow first; until then minimizing and maximizing do
 * nothing and the available size is a fixed fallback.
 */
#include "app/GlobalHelper.h"

#include "app/VtrlGui.h"
#include "base/Currency.h"
#include "base/Settings.h"
#include "controller/Controller.h"
#include "controllers/ChangelogController.h"
#include "controllers/ModalsController.h"
#include "controllers/SettingsController.h"
#include "controllers/SysTrayController.h"
#include "controllers/Tutor.h"
#include "controllers/UpdateController.h"
#include "controllers/VideoRecorderController.h"
#include "events/CursorCommander.h"
#include "events/OperateMode.h"
#include "platform/IPlatform.h"
#include "view/INavigationController.h"
#include "view/StreamModel.h"
#include "view/UIModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QWindow>

namespace Global {

namespace {

constexpr int cPagesWorkMode = 1;
constexpr int cGlobalWorkMode = 0;

} // namespace

GlobalHelper::GlobalHelper(Platform::IPlatform* platform, Controller* controller, VtrlUI::UIModel* model, VtrlGui* gui,
                           QObject* parent)
    : QObject(parent),
      _platform(platform),
      _controller(controller),
      _gui(gui),
      _model(model)
{
}

void GlobalHelper::setSplashShown(bool shown)
{
    // The signal goes out on every call, even when the value stays the same.
    _splashShown = shown;
    emit splashShownChanged(shown);
}

QString GlobalHelper::formatCurrency(const QString& currency, double value) const
{
    // The leading :: picks the free function; without it the name would find this method and call
    // itself.
    return ::formatCurrency(currency, value);
}

void GlobalHelper::setWindow(QWindow* window)
{
    _window = window;
}

void GlobalHelper::minimizeWindow()
{
    // Adds the minimized flag and keeps the others, so a maximized window does not lose that
    // state.
    if (_window)
        _window->setWindowStates(_window->windowStates() | Qt::WindowMinimized);
}

void GlobalHelper::toggleMaximize()
{
    // Flips the maximized flag alone: set becomes clear, clear becomes set, and other states stay.
    if (_window)
        _window->setWindowStates(_window->windowStates() ^ Qt::WindowMaximized);
}

bool GlobalHelper::helpAvailable() const
{
    return !_controller->settings()->helpCenterAddress().isEmpty();
}

void GlobalHelper::chatClicked()
{
    const QString address = _controller->settings()->helpCenterAddress();
    if (address.isEmpty()) {
        qInfo() << "No help centre address is set";
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

void GlobalHelper::showChangelog()
{
    _controller->changelogCtrl()->showChangelog(false);
}

void GlobalHelper::fetchChangeLog(bool current)
{
    // The dialog opens with the lines it fetched, not before them.
    _controller->changelogCtrl()->fetchChangeLog(current, true, true);
}

void GlobalHelper::closeChangelog()
{
    _controller->changelogCtrl()->closeChangelog();
}

void GlobalHelper::showNeedUpdate(bool visible, bool force)
{
    _controller->updateCtrl()->showNeedUpdate(visible, force);
}

void GlobalHelper::startUpdater()
{
    _controller->updateCtrl()->startUpdater(false);
}

void GlobalHelper::changeLocale(const QString& language)
{
    _gui->changeTranslation(language);
}

void GlobalHelper::initTutor(QQuickItem* item)
{
    _controller->tutor()->init(item);
}

void GlobalHelper::openSystemPreferences()
{
    _platform->openPreferences();
}

void GlobalHelper::setNavigationControllerMode()
{
    _controller->setControllersOperateMode(static_cast<Core::Events::Controllers::OperateMode>(1));
}

void GlobalHelper::setServerControllerMode()
{
    _controller->setControllersOperateMode(static_cast<Core::Events::Controllers::OperateMode>(0));
}

void GlobalHelper::pushPageMode()
{
    // Without a navigation controller the push is skipped; a pushed mode is taken back with
    // popWorkMode.
    if (auto* navigation = _controller->navigationController())
        navigation->pushWorkMode(cPagesWorkMode);
}

void GlobalHelper::pushGlobalMode()
{
    if (auto* navigation = _controller->navigationController())
        navigation->pushWorkMode(cGlobalWorkMode);
}

void GlobalHelper::popWorkMode()
{
    if (_controller && _controller->navigationController())
        _controller->navigationController()->popWorkMode();
}

bool GlobalHelper::trayRunning() const
{
    // Both conditions count: with no tray controller, or one that cannot restore the window,
    // callers quit instead of hiding it.
    return _controller->sysTrayCtrl() && _controller->sysTrayCtrl()->canRestore();
}

void GlobalHelper::showExitDialog()
{
    qInfo() << "Close app caught";
    // Saved first, since the last branch below ends the application.
    _controller->settingsCtrl()->saveWindowSettings(_model);
    if (_model->streamModel() && _model->streamModel()->streamStarted()) {
        // A running stream is not stopped here: the cursor goes to the overlay and the exit dialog
        // is shown instead.
        _controller->redirectCursorToOverlay(true);
        _controller->modalsCtrl()->showDialogNow(ModalsController::ExitDialog);
    } else if (trayRunning()) {
        emit _gui->hideVtrl();
    } else {
        QCoreApplication::quit();
    }
}

// Unlike showExitDialog, this neither saves the window settings nor looks at a running stream.
void GlobalHelper::hideToTray()
{
    if (trayRunning())
        emit _gui->hideVtrl();
    else
        QCoreApplication::quit();
}

void GlobalHelper::restoreFromTray()
{
    emit _gui->restoreVtrl();
}

bool GlobalHelper::getAdvancedSetting(unsigned word, unsigned bit) const
{
    return _controller->settingsCtrl()->getAdvancedSetting(word, bit);
}

void GlobalHelper::openClipRecordingFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(_controller->videoRecorderCtrl()->getRecordPath()));
}

void GlobalHelper::loadWindowSettings()
{
    _controller->settingsCtrl()->loadWindowSettings(_model);
}

void GlobalHelper::startMovingWnd()
{
    _model->setMainWndMoving(true);
    auto* cursor = _controller->cursorCommander();
    // Has to be read before the clipping is lifted, or stopMovingWnd could not tell what to put
    // back.
    _clippedBeforeMove = cursor && cursor->isCursorClipped();
    if (cursor)
        cursor->setCursorClipping(false);
}

void GlobalHelper::stopMovingWnd()
{
    // A cursor that was free before the move stays free. The flag can be true only if there was a
    // cursor commander when the move began.
    if (_clippedBeforeMove)
        _controller->cursorCommander()->setCursorClipping(true);
    _model->setMainWndMoving(false);
}

QSize GlobalHelper::getAvailableSize() const
{
    if (_window) {
        // The screen is chosen by the window's position, so a window across two screens gets the
        // size of the one holding that point. A position on no screen gives null and leads to the
        // fallback.
        if (const QScreen* screen = QGuiApplication::screenAt(_window->position()))
            return screen->availableSize();
    }
    return cFallbackAvailableSize;
}

} // namespace Global
