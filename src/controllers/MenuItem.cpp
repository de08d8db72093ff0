/*
 * Holds one recent game's values; fill overwrites all five in place and emits no change signal.
 */
#include "controllers/MenuItem.h"

namespace Controllers {

MenuItem::MenuItem(QObject* parent)
    : QObject(parent)
{
}

void MenuItem::fill(const QString& name, int appId, const QUrl& icon, int platform, bool underEula)
{
    _name = name;
    _appId = appId;
    _icon = icon;
    _platform = platform;
    _underEula = underEula;
}

} // namespace Controllers
