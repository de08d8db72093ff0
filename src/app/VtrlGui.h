#pragma once

#include "ui/IPageManagerClient.h"

#include <QMetaObject>
#include <QObject>
#include <QRect>
#include <QSize>

class GTexts;
class QApplication;
class QQmlApplicationEngine;
class QScreen;
class QTranslator;
class QWindow;

namespace Platform {
class IPlatform;
}
namespace Controllers {
class SysTrayController;
}
namespace VtrlUI {
class AlertModel;
class AudioModel;
class ChangelogModel;
class ModalDialogs;
class NavigationManager;
class PageManager;
class QueueModel;
class SettingsModel;
class SpeedtestModel;
class StreamModel;
class TERMController;
class TextCursorRest;
class UIModel;
class UpdaterModel;
class VideoRecordingModel;
} // namespace VtrlUI

namespace Global {

class Conf;
class Controller;
class GlobalHelper;
class NACacheFactory;

// Builds the QML side, runs the event loop and takes it all down again.
class VtrlGui : public QObject, public VtrlUI::IPageManagerClient
{
    Q_OBJECT
public:
    VtrlGui(int& argc, char** argv, Conf* conf, Controller* controller, Platform::IPlatform* platform, QObject* parent);
    ~VtrlGui() override;

    // False when the main window could not be made; the start ends there.
    bool start();
    int go();
    void shutdown();

    VtrlUI::PageManager* pageManager() const { return _pageManager; }
    QQmlApplicationEngine* engine() const { return _engine; }
    QWindow* mainWindow() const { return _window; }

    void changeTranslation(const QString& language);
    void onPMLoaded() override;
    void onPageLoaded(VtrlUI::PageID page) override;
    void hideWindowMac(QWindow* window);

    // Quitting waits this long, at most, for work in flight; tests shorten the wait.
    static constexpr int cQuitStepMs = 10;
    static constexpr int cQuitSteps = 1000;
    void setQuitWaitSteps(int steps) { _quitSteps = steps; }

signals:
    void hideVtrl();
    void restoreVtrl();

private:
    // The saved or the system's language, loaded before the first page is made.
    void _loadStartTranslation();
    // Its language in the dash form, handed to the controller once that is made.
    QString _startLanguage;
    void _onQuit();
    bool busy() const;
    // The size is the screen's, or the new one its geometry change reports.
    void publishScreen(QScreen* screen, const QSize& size, bool refreshFirst);
    void connectScreenGeometry(QScreen* screen, bool withGeometryLine);
    void onScreenChanged(QScreen* screen);
    bool loadTranslator(const QString& code);
    bool _installTranslator(bool install);
    void setTranslatedLocale();
    void retranslate();

    Conf* _conf;
    Platform::IPlatform* _platform;
    QApplication* _app = nullptr;
    // Made with the application, gone before it.
    VtrlUI::TextCursorRest* _cursorRest = nullptr;
    QWindow* _window = nullptr;
    QQmlApplicationEngine* _engine = nullptr;
    VtrlUI::ModalDialogs* _modals;
    VtrlUI::PageManager* _pageManager;
    VtrlUI::UIModel* _uiModel;
    Controller* _controller;
    VtrlUI::TERMController* _termController;
    VtrlUI::UpdaterModel* _updModel;
    VtrlUI::SpeedtestModel* _speedtestModel;
    VtrlUI::AudioModel* _audioModel;
    VtrlUI::SettingsModel* _settingsModel;
    VtrlUI::ChangelogModel* _changelogModel;
    VtrlUI::StreamModel* _streamModel;
    VtrlUI::QueueModel* _queueModel;
    VtrlUI::AlertModel* _alertModel;
    VtrlUI::VideoRecordingModel* _videoRecordingModel;
    GlobalHelper* _helper;
    QTranslator* _translator = nullptr;
    VtrlUI::NavigationManager* _navigationManager;
    QMetaObject::Connection _refreshRateConnection;
    QMetaObject::Connection _geometryConnection;
    GTexts* _texts;
    NACacheFactory* _naFactory;
    Controllers::SysTrayController* _tray;
    int _quitSteps = cQuitSteps;
};

} // namespace Global
