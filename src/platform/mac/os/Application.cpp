/*
 * Records presentation options and menu-bar visibility in process-wide atomics that the getters
 * read back, and asks Qt for the space above the usable screen area and for the windows to hide.
 * The Qt queries need a QGuiApplication and otherwise return 0 or do nothing.
 */
#include "platform/mac/os/Application.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <atomic>

namespace Platform::Mac::Os {

namespace {

std::atomic<unsigned long> gPresentation{0};
std::atomic<bool> gMenuBarVisible{true};

void noteNoMeaning()
{
    // A local static is initialised once even with concurrent callers, so the message appears at
    // most once per process.
    static const bool cLogged = [] {
        qInfo() << "Dock and menu-bar presentation has no meaning on this desktop; it is only recorded";
        return true;
    }();
    (void)cLogged;
}

} // namespace

void Application::setPresentationOptions(unsigned long options)
{
    noteNoMeaning();
    gPresentation = options;
}

unsigned long Application::presentationOptions()
{
    return gPresentation;
}

void Application::setMenuBarVisible(bool visible)
{
    noteNoMeaning();
    gMenuBarVisible = visible;
}

bool Application::menuBarVisible()
{
    return gMenuBarVisible;
}

int Application::menuBarHeight()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A screen starting at 0 whose usable area starts at 27 gives 27.
    return screen ? std::max(0, screen->availableGeometry().top() - screen->geometry().top()) : 0;
}

void Application::hide(QWindow* main)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (main)
        main->hide();
    // By class name: the platform does not link Qt Quick.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->inherits("QQuickWindow"))
            window->hide();
    }
}

} // namespace Platform::Mac::Os
