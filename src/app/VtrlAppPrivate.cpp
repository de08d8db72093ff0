/*
 * Makes the controller before the GUI object that takes it; the parent is set last because the
 * application object exists only after the GUI object's constructor.
 */
#include "app/VtrlAppPrivate.h"

#include "app/VtrlGui.h"
#include "controller/Controller.h"

#include <QCoreApplication>

namespace Global {

VtrlAppPrivate::VtrlAppPrivate(VtrlApp* application, int& argc, char** argv, Platform::IPlatform* platform)
    : QObject(nullptr),
      controller(new Controller(this, &conf, platform)),
      gui(new VtrlGui(argc, argv, &conf, controller, platform, controller)),
      app(application)
{
    setParent(QCoreApplication::instance());
}

} // namespace Global
