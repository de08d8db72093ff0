#pragma once

#include "base/Conf.h"

#include <QObject>

namespace Platform {
class IPlatform;
}

namespace Global {

class Controller;
class VtrlApp;
class VtrlGui;

// Owns the configuration object; the controller is its child and the GUI object the
// controller's, so the application object's deletion takes them all.
class VtrlAppPrivate : public QObject
{
    Q_OBJECT
public:
    VtrlAppPrivate(VtrlApp* app, int& argc, char** argv, Platform::IPlatform* platform);

    Conf conf;
    Controller* controller;
    VtrlGui* gui;
    VtrlApp* app;
};

} // namespace Global
