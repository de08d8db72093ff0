/*
 * Declares the QObject whose invokable methods hand QML's calls to the controller, platform, model
 * and GUI object given at construction. Those are held as plain pointers and not deleted here, so
 * they must outlive this object. Calls to startMovingWnd and stopMovingWnd belong in pairs, as the
 * second restores what the first changed.
 */
#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QQuickItem;
class QWindow;

namespace Platform {
class IPlatform;
}
namespace VtrlUI {
class UIModel;
}

namespace Global {

class Controller;
class VtrlGui;

// The window, tray, changelog, updater, language and settings operations QML calls
// as "gHelper".
class GlobalHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool splashShown READ splashShown WRITE setSplashShown NOTIFY splashShownChanged)
    // A help centre's address is set: only then is there a help button.
    Q_PROPERTY(bool helpAvailable READ helpAvailable CONSTANT)

public:
    // Only stores the pointers and calls nothing on them.
    GlobalHelper(Platform::IPlatform* platform, Controller* controller, VtrlUI::UIModel* model, VtrlGui* gui,
                 QObject* parent);

    bool splashShown() const { return _splashShown; }
    // Backs a CONSTANT property, so QML bindings are not told if the address changes later.
    bool helpAvailable() const;
    void setSplashShown(bool shown);

    Q_INVOKABLE QString formatCurrency(const QString& currency, double value) const;
    Q_INVOKABLE void setWindow(QWindow* window);
    Q_INVOKABLE void minimizeWindow();
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void chatClicked();
    Q_INVOKABLE void showChangelog();
    Q_INVOKABLE void fetchChangeLog(bool current = true);
    Q_INVOKABLE void closeChangelog();
    Q_INVOKABLE void showNeedUpdate(bool visible, bool force);
    Q_INVOKABLE void startUpdater();
    Q_INVOKABLE void changeLocale(const QString& language);
    Q_INVOKABLE void initTutor(QQuickItem* item);
    Q_INVOKABLE void openSystemPreferences();
    Q_INVOKABLE void setNavigationControllerMode();
    Q_INVOKABLE void setServerControllerMode();
    Q_INVOKABLE void pushPageMode();
    Q_INVOKABLE void pushGlobalMode();
    Q_INVOKABLE void popWorkMode();
    Q_INVOKABLE void showExitDialog();
    Q_INVOKABLE void hideToTray();
    Q_INVOKABLE void restoreFromTray();
    Q_INVOKABLE bool getAdvancedSetting(unsigned word, unsigned bit) const;
    Q_INVOKABLE void openClipRecordingFolder();
    Q_INVOKABLE void loadWindowSettings();
    Q_INVOKABLE void startMovingWnd();
    Q_INVOKABLE void stopMovingWnd();
    Q_INVOKABLE QSize getAvailableSize() const;

    // Returned by getAvailableSize when no window is set or its position lies on no screen.
    static constexpr QSize cFallbackAvailableSize{1366, 768};

signals:
    void splashShownChanged(bool shown);

private:
    bool trayRunning() const;

    bool _splashShown = false;
    Platform::IPlatform* _platform;
    // Null until setWindow is called; the methods that use it check for that.
    QWindow* _window = nullptr;
    Controller* _controller;
    VtrlGui* _gui;
    VtrlUI::UIModel* _model;
    // Cursor clipping as startMovingWnd found it, kept for stopMovingWnd.
    bool _clippedBeforeMove = false;
};

} // namespace Global
